/*
 * Walks a text once from left to right and copies it without its secrets. Mask cuts off one word
 * at a time and takes the UUIDs out of it; when the word names a secret, FindValue locates the
 * value behind it, and the walk goes on after that value.
 */
#include "sdk/core/log_masking.h"

#include "engine/core/text.h"
#include "sdk/core/utilities/utils.h"

#include <algorithm>
#include <cctype>

namespace Tovarin::MarketingSDK::Core::SDKLog {
namespace {

/// Compared in lower case and without separators.
constexpr std::string_view SecretKeyWords[] = {"token", "secret", "password", "apikey", "userid",  "advertis",
                                               "adid",  "gaid",   "idfa",     "idfv",   "deviceid"};

// The parameter is unsigned because std::isalnum is undefined for the negative values that a plain
// char may give for non-ASCII bytes. The hyphen counts as a letter so that a UUID stays within one
// word.
bool IsWordLetter(unsigned char letter) {
    return std::isalnum(letter) != 0 || letter == '_' || letter == '-';
}

/// A UUID may be glued to other letters, as in "user_<id>" or the escaped quotes of "%22<id>%22".
std::string WithoutUuids(std::string_view word) {
    constexpr std::size_t UuidLength = 36;

    std::string kept;
    while (!word.empty()) {
        const bool isUuid = Utilities::Utils::IsUUID(word.substr(0, UuidLength));
        kept += isUuid ? Masked : word.substr(0, 1);
        word.remove_prefix(isUuid ? UuidLength : 1);
    }
    return kept;
}

struct Span {
    std::size_t start = 0;
    std::size_t end = 0;
};

std::size_t EndOfQuotedText(std::string_view text, std::size_t position) {
    while (position < text.size() && text[position] != '"') {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // value. At the very end of the text this steps one too far, which the min below corrects.
        position += text[position] == '\\' ? 2 : 1;
    }
    return std::min(position, text.size());
}

/// Where the value lies in what follows a key: `=value`, `":"value"` or `":value`. Empty when the word was no key.
/// A value without quotes ends at white space too, where a message goes on after it.
Span FindValue(std::string_view rest) {
    constexpr std::string_view QueryValueEnds = "&\" \t\r\n";
    constexpr std::string_view BareValueEnds = ",}]{[ \t\r\n";
    const auto endAt = [rest](std::string_view stops, std::size_t from) {
        return std::min(rest.find_first_of(stops, from), rest.size());
    };
    if (rest.starts_with('=')) {
        return {1, endAt(QueryValueEnds, 1)};
    }

    const std::size_t colon = rest.find_first_not_of(' ', 1);
    if (!rest.starts_with('"') || colon == std::string_view::npos || rest[colon] != ':') {
        return {};
    }

    const std::size_t start = std::min(rest.find_first_not_of(' ', colon + 1), rest.size());
    if (rest.substr(start).starts_with('"')) {
        return {start + 1, EndOfQuotedText(rest, start + 1)};
    }
    // An opening brace or bracket ends a bare value at once: the span is empty, and Mask walks on
    // into the object or array.
    return {start, endAt(BareValueEnds, start)};
}

} // namespace

bool IsSecretKey(std::string_view key) {
    std::string letters = Engine::ToLower(key);
    std::erase_if(letters, [](char letter) { return letter == '_' || letter == '-'; });
    // "uid" must match as a whole, or "fluid" would count. The other words match inside a longer
    // name: "My_User-ID" becomes "myuserid" and holds "userid".
    return letters == "uid" || std::ranges::any_of(SecretKeyWords, [&](std::string_view word) {
               return letters.find(word) != std::string::npos;
           });
}

std::string MaskValue(std::string_view key, std::string_view value) {
    return IsSecretKey(key) ? std::string(Masked) : Mask(value);
}

std::string Mask(std::string_view text) {
    std::string masked;
    while (!text.empty()) {
        const auto wordLength = static_cast<std::size_t>(std::ranges::find_if_not(text, IsWordLetter) - text.begin());
        // A separator is taken as a word of one character, so each pass shortens the text and the
        // loop ends.
        const std::string_view word = text.substr(0, std::max<std::size_t>(wordLength, 1));
        masked += WithoutUuids(word);
        text.remove_prefix(word.size());

        // In "token=abc&x=1" the word is "token" and the span runs from 1 to 4 in "=abc&x=1":
        // "=***" is added and the walk resumes at "&x=1".
        const Span value = IsSecretKey(word) ? FindValue(text) : Span();
        if (value.end > value.start) {
            masked += text.substr(0, value.start);
            masked += Masked;
            text.remove_prefix(value.end);
        }
    }
    return masked;
}

} // namespace Tovarin::MarketingSDK::Core::SDKLog
