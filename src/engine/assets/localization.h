#pragma once

#include "engine/core/event.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// Texts in the player's language. A language is a folder "translations/<code>" of the content whose JSON files map
/// terms to texts. The first launch takes the device's language if there is such a folder, and English otherwise.
namespace Engine::Localization {

using Table = std::map<std::string, std::string, std::less<>>;

inline constexpr std::string_view FallbackCode = "en";
/// The term under which each language gives its own name.
inline constexpr std::string_view NameTerm = "Language/Name";

struct Language {
    std::string code;
    std::string name;
};

inline Event<> OnLanguageChanged;

/// English first, then by code.
std::vector<Language> Languages();
const std::string& CurrentCode();
/// Remembers the choice for later launches. Choosing the current language raises nothing; an unknown code is an error.
void SetLanguage(std::string_view code);

/// A term that the language lacks is logged as an error and stands for itself.
std::string Translate(std::string_view term);

/// The translation with its placeholders ("{0}", "{1}") filled in.
template <class... Args>
std::string Format(std::string_view term, const Args&... args) {
    return fmt::vformat(Translate(term), fmt::make_format_args(args...));
}

/// All files of one language's folder. Throws an error that names a malformed file or a repeated term.
Table ReadTable(const std::filesystem::path& folder);

/// Forgets what has been loaded; the language is chosen again on the next use.
void Reset();

} // namespace Engine::Localization
