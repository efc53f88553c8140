#include "engine/platform/save_node.h"

#include "engine/core/reflection.h"

#include <algorithm>
#include <memory>

namespace Engine {
namespace {

constexpr std::string_view Space = " \t\r\n";
constexpr std::string_view WordEnds = " \t\r\n,:[]{}\"";

constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t EndOfSurrogates = 0xE000;
constexpr char32_t FirstPairedCode = 0x10000;

void AppendUtf8(char32_t code, std::string& text) {
    const int tailCount = code < 0x80 ? 0 : code < 0x800 ? 1 : code < FirstPairedCode ? 2 : 3;
    constexpr unsigned LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};

    text += static_cast<char>(LeadMarks[tailCount] | (code >> (6 * tailCount)));
    for (int tail = tailCount - 1; tail >= 0; --tail) {
        text += static_cast<char>(0x80U | ((code >> (6 * tail)) & 0x3FU));
    }
}

/// A place in a save text, and the steps over white space and marks that its readers share.
class TextCursor {
protected:
    explicit TextCursor(std::string_view text) : _text(text) {}

    void SkipSpace() { _position = std::min(_text.find_first_not_of(Space, _position), _text.size()); }

    bool Accept(char mark) {
        SkipSpace();
        const bool isNext = _position < _text.size() && _text[_position] == mark;
        _position += isNext ? 1 : 0;
        return isNext;
    }

    std::string_view _text;
    std::size_t _position = 0;
};

class Parser : TextCursor {
public:
    explicit Parser(std::string_view text) : TextCursor(text) {}

    SaveNode ReadDocument() {
        SaveNode root = ReadValue(0);
        SkipSpace();
        if (_position < _text.size()) {
            Fail("text after the end");
        }
        return root;
    }

private:
    SaveNode ReadValue(int depth) {
        // A container opened here is the one more than `depth` around the value.
        const bool isDeeper = depth >= Engine::MostJsonDepth;
        if (Accept('{')) {
            if (isDeeper) {
                Fail("nested too deeply");
            }
            return ReadChildren(SaveNode::Kind::Object, '}', depth);
        }
        if (Accept('[')) {
            if (isDeeper) {
                Fail("nested too deeply");
            }
            return ReadChildren(SaveNode::Kind::Array, ']', depth);
        }
        if (Accept('"')) {
            return {.kind = SaveNode::Kind::String, .text = ReadQuoted()};
        }
        return ReadWord();
    }

    SaveNode ReadChildren(SaveNode::Kind kind, char closer, int depth) {
        SaveNode node{.kind = kind};
        if (Accept(closer)) {
            return node;
        }

        do {
            std::string key = kind == SaveNode::Kind::Object ? ReadKey() : std::string();
            node.children.push_back(ReadValue(depth + 1));
            node.children.back().key = std::move(key);
        } while (Accept(','));

        Expect(closer);
        return node;
    }

    std::string ReadKey() {
        Expect('"');
        std::string key = ReadQuoted();
        Expect(':');
        return key;
    }

    SaveNode ReadWord() {
        const std::size_t end = std::min(_text.find_first_of(WordEnds, _position), _text.size());
        const std::string_view word = _text.substr(_position, end - _position);
        if (word.empty()) {
            Fail("expected a value");
        }
        _position = end;

        for (const char* boolean : {"true", "false"}) {
            if (Engine::EqualsIgnoringCase(word, boolean)) {
                return {.kind = SaveNode::Kind::Boolean, .text = boolean};
            }
        }
        if (word == "null") {
            return {};
        }

        const bool isNumber = ParseSavedReal<double>(word).has_value();
        return {.kind = isNumber ? SaveNode::Kind::Number : SaveNode::Kind::String, .text = std::string(word)};
    }

    /// Reads from behind the opening quote.
    std::string ReadQuoted() {
        std::string text;
        for (char next = Take(); next != '"'; next = Take()) {
            if (next == '\\') {
                ReadEscape(text);
            } else {
                text += next;
            }
        }
        return text;
    }

    void ReadEscape(std::string& text) {
        const char letter = Take();
        switch (letter) {
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'u': AppendUtf8(ReadCodePoint(), text); break;
        default: text += letter; break;
        }
    }

    char32_t ReadCodePoint() {
        const char32_t first = ReadCodeUnit();
        if (first < FirstHighSurrogate || first >= EndOfSurrogates) {
            return first;
        }

        const bool isPair = first < FirstLowSurrogate && Take() == '\\' && Take() == 'u';
        const char32_t second = isPair ? ReadCodeUnit() : 0;
        if (second < FirstLowSurrogate || second >= EndOfSurrogates) {
            Fail("half a surrogate pair");
        }
        return FirstPairedCode + ((first - FirstHighSurrogate) << 10U) + (second - FirstLowSurrogate);
    }

    char32_t ReadCodeUnit() {
        const char digits[] = {Take(), Take(), Take(), Take()};
        unsigned unit = 0;
        if (std::from_chars(std::begin(digits), std::end(digits), unit, 16).ptr != std::end(digits)) {
            Fail("expected four hexadecimal digits");
        }
        return unit;
    }

    void Expect(char mark) {
        if (!Accept(mark)) {
            Fail(fmt::format("expected '{}'", mark));
        }
    }

    char Take() {
        if (_position >= _text.size()) {
            Fail("the text ends inside a string");
        }
        return _text[_position++];
    }

    [[noreturn]] void Fail(std::string_view problem) const {
        throw SaveFormatError("Malformed text at byte {}: {}.", _position, problem);
    }
};

/// Finds where each member of an object begins and ends without building the values, however damaged they are.
///
/// Damage costs only the member it lies in, at whatever depth. Where a member does not read, as where a string lost
/// its closing quote and took what follows, reading goes on at the nearest place after it from which the next member
/// of the same object reads whole, or where that object closes; whatever breaks later is met in its own turn. A
/// member of an object nested in it that breaks so marks that member broken, while its span is still known.
class Splitter : TextCursor {
public:
    explicit Splitter(std::string_view text)
        : TextCursor(text), _workLeft(std::make_shared<std::size_t>(MostPasses * std::max(text.size(), ShortestWork))) {
    }

    std::optional<SaveNode::Members> Split() {
        if (_text.size() > Engine::MostJsonBytes || !Accept('{')) {
            return std::nullopt;
        }

        SaveNode::Members found;
        if (ReadContainer('}', 1, &found) != Ending::Lost) {
            SkipSpace();
            if (_position < _text.size()) {
                found.brokenAt = _position;
            }
        }
        return found;
    }

private:
    /// How a value or container ends: read whole, read with damage passed over inside it, or cut off by the end of the
    /// text.
    enum class Ending { Sound, Broken, Lost };

    /// How many times the text may be gone over in looking for places to go on after breaks, so that a text broken
    /// everywhere costs no more than a few passes; a short text is given the room of a longer one.
    static constexpr std::size_t MostPasses = 8;
    static constexpr std::size_t ShortestWork = 4096;

    Splitter(const Splitter& from, std::size_t position) : TextCursor(from._text), _workLeft(from._workLeft) {
        _position = position;
    }

    /// From behind the opening mark of a container `depth` deep to behind its closing one. Of the outermost object,
    /// the members go into `found`, with where the text is lost when it ends before the object closes.
    Ending ReadContainer(char closer, int depth, SaveNode::Members* found) {
        const bool isObject = closer == '}';
        bool isBroken = false;
        if (Accept(closer)) {
            return Ending::Sound;
        }

        // Whether the last item read is a bare word, which may be the head of a string that lost its opening quote.
        bool isAfterWord = false;
        const auto take = [&](SaveNode::Members::Member&& member) {
            isAfterWord = IsWord(member.value);
            if (found != nullptr) {
                found->members.push_back(std::move(member));
            }
        };
        while (true) {
            SkipSpace();
            const std::size_t start = _position;
            SaveNode::Members::Member member;
            std::size_t resumeFrom = start;
            const std::optional<Ending> ending = ReadItem(isObject, depth, found != nullptr, member, resumeFrom);
            std::optional<Resumption> next;
            if (ending == Ending::Lost) {
                // A container that never closes, as one nested too deeply may, costs its member: the outermost object
                // goes on behind its opening mark, trusting none of its brackets. The containers inside give up at
                // once, so that the look is made once.
                if (found == nullptr || !IsContainer(member.value)) {
                    if (found != nullptr) {
                        found->brokenAt = start;
                    }
                    return Ending::Lost;
                }
                next =
                    Resume(static_cast<std::size_t>(member.value.data() - _text.data()) + 1, closer, depth, true, true);
            } else if (ending) {
                const bool isNext = Accept(',');
                const bool isClosed = !isNext && Accept(closer);
                if (isNext || isClosed || _position == _text.size()) {
                    member.isBroken = *ending == Ending::Broken;
                    isBroken = isBroken || member.isBroken;
                    take(std::move(member));
                    if (isNext) {
                        continue;
                    }
                    if (isClosed) {
                        return isBroken ? Ending::Broken : Ending::Sound;
                    }
                    // A cut text keeps every member before the cut.
                    if (found != nullptr) {
                        found->brokenAt = _position;
                    }
                    return Ending::Lost;
                }
            }

            if (_isWholeOnly) {
                return Ending::Lost;
            }
            // The member costs itself, and reading goes on behind it.
            if (ending != Ending::Lost) {
                next = Resume(resumeFrom, closer, depth, found != nullptr, false);
            }
            if (!next) {
                if (found != nullptr) {
                    found->brokenAt = start;
                }
                return Ending::Lost;
            }
            if (isAfterWord && IsStringTail(start)) {
                // A word and then what ends in a quote, with no quote of its own before it: the rest of a string that
                // lost its opening quote, which the word began. That member is broken, and this is no member.
                if (found != nullptr) {
                    found->members.back().isBroken = true;
                    found->members.back().value = {};
                }
            } else if (found != nullptr) {
                found->members.push_back({.key = KeyAt(start), .isBroken = true});
            }
            isBroken = true;
            isAfterWord = false;
            _position = next->position;
            if (next->item) {
                // The item the look read is taken as it was read, so that no item is read twice.
                next->item->isBroken = next->itemEnding == Ending::Broken;
                take(std::move(*next->item));
            }
            if (next->isClosed) {
                return Ending::Broken;
            }
        }
    }

    /// One member of an object, or one element of an array. Nothing when it does not read; `resumeFrom` then tells
    /// from where to look for the next, and so it does when what follows the item does not fit: from inside its last
    /// string or word, which may have taken what follows, or from behind a container that ended.
    std::optional<Ending> ReadItem(bool isObject, int depth, bool isKeyWanted, SaveNode::Members::Member& member,
                                   std::size_t& resumeFrom) {
        const std::size_t keyStart = _position;
        if (isObject) {
            if (!Accept('"')) {
                return std::nullopt;
            }
            resumeFrom = keyStart + 1;
            if (!SkipQuoted() || !Accept(':')) {
                return std::nullopt;
            }
            if (isKeyWanted) {
                const std::string_view quotedKey = Engine::TrimSpace(_text.substr(keyStart, _position - 1 - keyStart));
                member.quotedKey = quotedKey;
                try {
                    member.key = SaveNode::Parse(quotedKey).text;
                } catch (const SaveFormatError&) {
                    member.key = quotedKey.substr(1, quotedKey.size() - 2);
                    member.isKeyDamaged = true;
                }
            }
        }

        SkipSpace();
        const std::size_t valueStart = _position;
        const std::optional<Ending> ending = SkipValue(depth, resumeFrom);
        member.value = _text.substr(valueStart, _position - valueStart);
        return ending;
    }

    std::optional<Ending> SkipValue(int depth, std::size_t& resumeFrom) {
        const std::size_t start = _position;
        if (Accept('"')) {
            resumeFrom = start + 1;
            return SkipQuoted() ? std::optional(Ending::Sound) : std::nullopt;
        }
        if (_position < _text.size() && (_text[_position] == '{' || _text[_position] == '[')) {
            const char closer = _text[_position] == '{' ? '}' : ']';
            if (depth >= Engine::MostJsonDepth) {
                // Deeper than any reader takes: passed over whole, and the value costs its member.
                return SkipNested() ? Ending::Sound : Ending::Lost;
            }
            ++_position;
            const Ending ending = ReadContainer(closer, depth + 1, nullptr);
            resumeFrom = _position;
            return ending;
        }

        resumeFrom = start;
        const std::size_t end = std::min(_text.find_first_of(WordEnds, _position), _text.size());
        if (end == _position) {
            return std::nullopt;
        }
        _position = end;
        return Ending::Sound;
    }

    /// Where reading goes on after a break: at the next item, or where the container closes.
    struct Resumption {
        std::size_t position;
        bool isClosed;
        /// The item read at the place found, with how it ended; `position` is then behind what follows it.
        std::optional<SaveNode::Members::Member> item{};
        Ending itemEnding = Ending::Sound;
    };

    /// Whether a bracket at `at` is one of the text's structure, not one a broken string holds: an opening one stands
    /// where a value begins, a closing one is followed by what may follow a value.
    bool IsStructural(std::size_t at) const {
        if (_text[at] == '{' || _text[at] == '[') {
            const std::size_t before = _text.find_last_not_of(Space, at == 0 ? 0 : at - 1);
            return at > 0 && before != std::string_view::npos &&
                   std::string_view(":,[{").find(_text[before]) != std::string_view::npos;
        }
        const std::size_t after = _text.find_first_not_of(Space, at + 1);
        return after == std::string_view::npos || std::string_view(",}]").find(_text[after]) != std::string_view::npos;
    }

    /// Behind the first comma from `from` on after which an item of the container reads whole and is followed by the
    /// next or by the close, or behind the first closing mark that something sensible follows: whichever comes first.
    /// Quotes are not trusted here, since a lost one is what led here; brackets are where they stand as structure, so
    /// that what lies in a container opened after `from` is neither an item nor a close of this one, while a bracket
    /// inside the broken string is passed over; one after a comma or a colon, where a broken string may hold one as
    /// well as a value begin with it, counts only where its container reads whole. A closing mark of another kind
    /// closes this container where its own would have been lost, and is left to the container around it. The
    /// outermost object closes only at the end of the text. Behind a value that never closes (`isUnclosed`), no
    /// bracket counts but this container's own close.
    std::optional<Resumption> Resume(std::size_t from, char closer, int depth, bool isKeyWanted,
                                     bool isUnclosed) const {
        std::size_t opened = 0;
        for (std::size_t at = from; at < _text.size() && *_workLeft > 0; ++at) {
            --*_workLeft;
            const char mark = _text[at];
            const bool isOpener = mark == '{' || mark == '[';
            const bool isCloser = mark == '}' || mark == ']';
            if ((isOpener || isCloser) && !IsStructural(at)) {
                continue;
            }
            if (isUnclosed && (isOpener || (isCloser && mark != closer))) {
                // Behind a value that never closes, no bracket but this container's own close can be trusted.
                continue;
            }
            if (isOpener && IsAfterSeparator(at) && depth + 1 < Engine::MostJsonDepth) {
                // A bracket where a value may begin opens a container only where one reads whole from it; otherwise
                // it lies in the broken string, or in what the break took, and is passed over.
                Splitter container(*this, at + 1);
                container._isWholeOnly = true;
                const Ending ending = container.ReadContainer(mark == '{' ? '}' : ']', depth + 1, nullptr);
                const std::size_t end = container._position;
                *_workLeft -= std::min(*_workLeft, end - at);
                if (ending == Ending::Sound) {
                    at = end - 1;
                }
                continue;
            }
            if (isOpener) {
                ++opened;
                continue;
            }
            if (isCloser && opened > 0) {
                --opened;
                continue;
            }
            if (isCloser && mark != closer) {
                if (depth == 1) {
                    continue;
                }
                return Resumption{.position = at, .isClosed = true};
            }
            if (isCloser) {
                Splitter after(*this, at + 1);
                after.SkipSpace();
                const bool isEnd = after._position == _text.size();
                if (isEnd || depth > 1) {
                    return Resumption{.position = at + 1, .isClosed = true};
                }
                continue;
            }
            if (mark != ',' || opened > 0) {
                continue;
            }
            Splitter trial(*this, at + 1);
            trial.SkipSpace();
            SaveNode::Members::Member item;
            std::size_t ignoredFrom = 0;
            const std::optional<Ending> ending = trial.ReadItem(closer == '}', depth, isKeyWanted, item, ignoredFrom);
            if (ending && ending != Ending::Lost) {
                const bool isNext = trial.Accept(',');
                bool isClosed = !isNext && trial.Accept(closer);
                if (isClosed && depth == 1) {
                    Splitter end(trial, trial._position);
                    end.SkipSpace();
                    isClosed = end._position == _text.size();
                }
                // A cut text keeps every member before the cut, this one too.
                Splitter after(trial, trial._position);
                after.SkipSpace();
                const bool isCut = !isNext && !isClosed && after._position == _text.size();
                if (isNext || isClosed || isCut) {
                    return Resumption{.position = trial._position,
                                      .isClosed = isClosed,
                                      .item = std::move(item),
                                      .itemEnding = *ending};
                }
            }
            // What a trial that failed went over counts; one that led on is taken as it was read.
            *_workLeft -= std::min(*_workLeft, trial._position - at);
        }
        return std::nullopt;
    }

    /// The key of a member that begins at `start`, as far as it can be read: up to its closing quote, or to the colon
    /// where that quote was lost, since no key holds one. Empty when none can be read.
    std::string KeyAt(std::size_t start) const {
        if (start >= _text.size() || _text[start] != '"') {
            return {};
        }
        const std::size_t end = std::min(_text.find_first_of("\":", start + 1), _text.size());
        const std::string quoted = fmt::format("\"{}\"", _text.substr(start + 1, end - start - 1));
        try {
            return SaveNode::Parse(quoted).text;
        } catch (const SaveFormatError&) {
            return quoted.substr(1, quoted.size() - 2);
        }
    }

    /// Whether a mark follows a comma or a colon, as a member's value or the next item does.
    bool IsAfterSeparator(std::size_t at) const {
        const std::size_t before = at == 0 ? std::string_view::npos : _text.find_last_not_of(Space, at - 1);
        return before != std::string_view::npos && (_text[before] == ',' || _text[before] == ':');
    }

    static bool IsContainer(std::string_view value) { return value.starts_with('{') || value.starts_with('['); }

    /// A value written as a bare word: neither a string nor a container.
    static bool IsWord(std::string_view value) {
        return !value.empty() && std::string_view("\"{[").find(value.front()) == std::string_view::npos;
    }

    /// Whether what begins at `start` is a word that a quote ends: the rest of a string whose opening quote was lost.
    bool IsStringTail(std::size_t start) const {
        const std::size_t end = _text.find_first_of(WordEnds, start);
        return end != std::string_view::npos && end > start && _text[end] == '"';
    }

    /// Counts brackets only, so that any depth is passed over without recursion.
    bool SkipNested() {
        std::size_t depth = 0;
        while (_position < _text.size()) {
            const char next = _text[_position++];
            if (next == '"' && !SkipQuoted()) {
                return false;
            }
            depth += next == '{' || next == '[' ? 1 : 0;
            depth -= next == '}' || next == ']' ? 1 : 0;
            if (depth == 0) {
                return true;
            }
        }
        return false;
    }

    /// From behind the opening quote to behind the closing one.
    bool SkipQuoted() {
        while (_position < _text.size()) {
            const char next = _text[_position++];
            if (next == '"') {
                return true;
            }
            _position += next == '\\' ? 1 : 0;
        }
        return false;
    }

    /// In bytes gone over, shared by the trials of one text, which read with cursors of their own.
    std::shared_ptr<std::size_t> _workLeft;
    /// Gives up at the first item that does not read, rather than look behind it: a container that is read to tell
    /// whether it reads whole stops where it does not, so that the look costs no more than the sound part.
    bool _isWholeOnly = false;
};

} // namespace

std::optional<SaveNode::Members> SaveNode::SplitObject(std::string_view text) {
    return Splitter(text).Split();
}

SaveNode SaveNode::Parse(std::string_view text) {
    if (text.size() > Engine::MostJsonBytes) {
        throw SaveFormatError("The text is longer than {} bytes.", Engine::MostJsonBytes);
    }
    return Parser(text).ReadDocument();
}

const SaveNode* SaveNode::Find(std::string_view memberKey) const {
    // Of a key found twice, the first member counts, as in every reader of stored text.
    const auto first = std::ranges::find(children, memberKey, &SaveNode::key);
    return kind == Kind::Object && first != children.end() ? &*first : nullptr;
}

} // namespace Engine
