#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovarin::Ventrix::Utilities {

/// A device's language, by the numbers that phones report.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

namespace LanguageHelper {

/// In upper case, as the service spells it. A value that names no language is English.
constexpr std::string_view Get2LetterISOCode(SystemLanguage language) {
    constexpr std::string_view Codes[] = {"AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN",
                                          "ET", "FO", "FI", "FR", "DE", "EL", "IW", "HU", "IS", "IN", "IT",
                                          "JA", "KO", "LV", "LT", "NO", "PL", "PT", "RO", "RU", "SH", "SK",
                                          "SL", "ES", "SV", "TH", "TR", "UK", "VI", "CN", "TW", "EN"};
    static_assert(std::size(Codes) == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

    const auto index = static_cast<std::size_t>(language);
    return index < std::size(Codes) ? Codes[index] : "EN";
}

} // namespace LanguageHelper

/// Between texts and their UTF-8 bytes. Nothing gives nothing.
namespace TextConversionExtensions {

using Bytes = std::vector<std::uint8_t>;

inline std::optional<std::string> ConvertByteToString(const std::optional<Bytes>& bytes) {
    return bytes ? std::optional(std::string(bytes->begin(), bytes->end())) : std::nullopt;
}

inline std::optional<Bytes> StringToBytes(const std::optional<std::string>& text) {
    return text ? std::optional(Bytes(text->begin(), text->end())) : std::nullopt;
}

} // namespace TextConversionExtensions

} // namespace Tovarin::Ventrix::Utilities
