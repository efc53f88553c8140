/*
 * Decides whether a fetched text may stay in its remote field. Write checks the length first, lets
 * the caller's function store the value, then tests the stored value against the key's rule and
 * puts the old one back if it fails. Lengths are counted in UTF-8 characters, and a refused key is
 * warned about through WarnOnce.
 */
#include "sdk/core/remote_config/remote_value_bounds.h"

#include "engine/core/log.h"

#include <cctype>

namespace Tovarin::MarketingSDK::Core::RemoteConfig {
namespace {

constexpr std::size_t QuotedCharacters = 64;

// UTF-8 continuation bytes have the top bits 10, so a character counts once, at its first byte:
// "é" is the bytes C3 A9 and counts as 1.
bool StartsCharacter(char byte) {
    constexpr unsigned char ContinuationMask = 0xC0;
    constexpr unsigned char ContinuationBits = 0x80;
    return (static_cast<unsigned char>(byte) & ContinuationMask) != ContinuationBits;
}

} // namespace

bool RemoteValueBounds::Write(const Engine::Field& field, std::string_view text, const std::function<bool()>& write) {
    const std::string& key = field.Name();
    if (!FitsLength(key, text)) {
        WarnOnce(key, text);
        // Nothing was written, but true keeps the caller from taking the refusal for a type
        // mismatch.
        return true;
    }

    const auto rule = _rules.find(key);
    if (rule == _rules.end()) {
        return write();
    }

    // Must come before write(), which overwrites the only other copy of the old value.
    rule->second->Remember();
    const bool fitsItsType = write();
    if (!rule->second->Accepts()) {
        rule->second->Restore();
        WarnOnce(key, text);
    }
    return fitsItsType;
}

bool RemoteValueBounds::FitsLength(std::string_view key, std::string_view text) {
    const auto allowed = _longestTexts.find(key);
    // A key with its own allowance ignores white space: a factor list of up to 100 reals gets 100
    // * 16 = 1600 visible characters. Other keys count every character against LongestText.
    return allowed != _longestTexts.end() ? VisibleCharacterCount(text) <= allowed->second
                                          : CharacterCount(text) <= LongestText;
}

bool RemoteValueBounds::Accepts(const std::string& key) {
    const auto rule = _rules.find(key);
    return rule == _rules.end() || rule->second->Accepts();
}

std::size_t RemoteValueBounds::CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, StartsCharacter));
}

std::size_t RemoteValueBounds::VisibleCharacterCount(std::string_view text) {
    // The cast matters because std::isspace is undefined for negative values, which a plain char
    // may hold.
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char byte) { return StartsCharacter(byte) && std::isspace(static_cast<unsigned char>(byte)) == 0; }));
}

std::string RemoteValueBounds::Quotable(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The count is compared before it grows, so the cut falls where the 65th character starts.
        // A text of exactly 64 is returned whole, and no character is split.
        if (StartsCharacter(text[at]) && characters++ == QuotedCharacters) {
            return fmt::format("{}... ({} characters)", text.substr(0, at), CharacterCount(text));
        }
    }
    return std::string(text);
}

void RemoteValueBounds::WarnOnce(const std::string& key, std::string_view text) {
    // A launch applies its values twice, the last launch's and then the fetched ones.
    if (_told.First(key)) {
        Engine::Log::Warning("The remote value \"{}\" = \"{}\" lies outside what the game can play with, and is not "
                             "taken.",
                             key, Quotable(text));
    }
}

} // namespace Tovarin::MarketingSDK::Core::RemoteConfig
