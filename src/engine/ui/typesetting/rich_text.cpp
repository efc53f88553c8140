/*
 * Turns UTF-8 bytes into code points and, for rich text, strips the markup and stamps its effect
 * on each character. Both public functions consume a shrinking view from the front, and both
 * decode through `TakeCharacter`. `ParseRichText` offers each bracketed piece to an `OpenTags`,
 * which either changes its state or refuses the piece, and a refused piece is then read as plain
 * characters.
 */
#include "engine/ui/typesetting/rich_text.h"

#include "engine/core/reflection.h"

#include <bit>
#include <cstdint>

namespace Engine {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Takes one character off the front of `text`, which is not empty.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    // The count of leading one bits gives the sequence length: 0 for ASCII, 2 to 4 for a lead byte
    // (0xE2 is 1110 0010, so 3), and 1 for a continuation byte, which cannot start a character.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    // The lead goes before any check, so a failure below uses up exactly one byte and the callers'
    // loops still advance.
    text.remove_prefix(1);
    if (length == 0) {
        return lead;
    }
    // `text` no longer holds the lead here, hence `length - 1` for the bytes that must follow.
    if (length == 1 || length > 4 || length - 1 > text.size()) {
        return ReplacementCharacter;
    }

    // Keeps the payload bits of the lead: for length 3 the mask is 0x0F, so E2 82 AC starts at
    // 0x2, grows to 0x82 and ends as 0x20AC.
    char32_t character = lead & (0x7FU >> length);
    for (const char next : text.substr(0, length - 1)) {
        const auto byte = static_cast<std::uint8_t>(next);
        if (std::countl_one(byte) != 1) {
            // The bytes looked at so far stay in `text` and are read again as characters of their
            // own.
            return ReplacementCharacter;
        }
        character = character << 6U | (byte & 0x3FU);
    }
    text.remove_prefix(length - 1);
    return character;
}

/// The tags that are open at some point of a text.
class OpenTags {
public:
    /// False when `tag`, given without its brackets, is none of ours.
    bool Apply(std::string_view tag) {
        constexpr std::string_view ColorTag = "color=";
        constexpr std::string_view SizeTag = "size=";

        // Bold is a flag and not a stack: one `/b` ends it however many `b` came before, and a
        // `/b` with nothing open is still accepted.
        if (tag == "b" || tag == "/b") {
            _isBold = tag == "b";
            return true;
        }
        if (tag.starts_with(ColorTag)) {
            return Open(_colors, Color::Parse(tag.substr(ColorTag.size())));
        }
        if (tag.starts_with(SizeTag) && tag.ends_with('%')) {
            // Cuts off the prefix and the percent sign: `size=120%` has 9 characters, 9 - 5 - 1
            // leaves the 3 of `120`.
            return Open(_percents,
                        ParseText<std::uint32_t>(tag.substr(SizeTag.size(), tag.size() - SizeTag.size() - 1)));
        }
        // A closing tag with nothing to close is refused, and so stays visible in the text.
        return (tag == "/color" && Close(_colors)) || (tag == "/size" && Close(_percents));
    }

    RichCharacter Dress(char32_t character) const {
        // The innermost tag wins and sizes do not multiply: 50% inside 200% gives 0.5.
        return {.character = character,
                .color = _colors.empty() ? std::nullopt : std::optional(_colors.back()),
                .scale = _percents.empty() ? 1.0F : static_cast<float>(_percents.back()) / 100.0F,
                .isBold = _isBold};
    }

private:
    template <typename T>
    static bool Open(std::vector<T>& stack, const std::optional<T>& value) {
        if (value) {
            stack.push_back(*value);
        }
        return value.has_value();
    }

    template <typename T>
    static bool Close(std::vector<T>& stack) {
        if (stack.empty()) {
            return false;
        }
        stack.pop_back();
        return true;
    }

    std::vector<Color> _colors;
    std::vector<std::uint32_t> _percents;
    bool _isBold = false;
};

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        characters.push_back(TakeCharacter(text));
    }
    return characters;
}

std::vector<RichCharacter> ParseRichText(std::string_view text) {
    std::vector<RichCharacter> characters;
    // A character takes at least one byte, so the byte count is enough room for the whole result.
    characters.reserve(text.size());

    OpenTags tags;
    while (!text.empty()) {
        const std::size_t tagEnd = text.front() == '<' ? text.find('>') : std::string_view::npos;
        if (tagEnd != std::string_view::npos && tags.Apply(text.substr(1, tagEnd - 1))) {
            text.remove_prefix(tagEnd + 1);
        } else {
            // Only the `<` of a refused tag is taken here, so in `a < b <b>` the real tag further
            // on is still found.
            characters.push_back(tags.Dress(TakeCharacter(text)));
        }
    }
    return characters;
}

} // namespace Engine
