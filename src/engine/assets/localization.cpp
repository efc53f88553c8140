/*
 * Looks up texts in the current language, loading the tables of all languages at the first use. A
 * lookup goes from Translate through CurrentTable to CurrentCode and Tables, which fill the two
 * shared variables when they are empty, so no call has to come first. SetLanguage replaces the
 * code, and Reset empties both.
 */
#include "engine/assets/localization.h"

#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"

#include <algorithm>

namespace Engine::Localization {
namespace {

constexpr std::string_view LanguageSetting = "Language";

std::map<std::string, Table, std::less<>> tables;
std::string currentCode;

const std::map<std::string, Table, std::less<>>& Tables() {
    if (tables.empty()) {
        // All or nothing: a malformed file must not leave some of the languages behind as if they were all.
        decltype(tables) loaded;
        for (const auto& folder : std::filesystem::directory_iterator(Paths::Content() / "translations")) {
            loaded[folder.path().filename()] = ReadTable(folder);
        }
        tables = std::move(loaded);
    }
    return tables;
}

const Table& CurrentTable() {
    return Tables().at(CurrentCode());
}

} // namespace

std::vector<Language> Languages() {
    std::vector<Language> languages;
    for (const auto& [code, table] : Tables()) {
        const auto name = table.find(NameTerm);
        // The map runs by code, so de, en, fr comes out as en, de, fr. A language without a name
        // shows its code.
        languages.insert(code == FallbackCode ? languages.begin() : languages.end(),
                         {code, name != table.end() ? name->second : code});
    }
    return languages;
}

const std::string& CurrentCode() {
    if (currentCode.empty()) {
        const std::string wanted = StoredSettings::GetString(LanguageSetting, DeviceInfo::Current().language);
        // The fallback is not checked here: without an "en" folder, the lookup in CurrentTable
        // throws.
        currentCode = Tables().contains(wanted) ? wanted : FallbackCode;
    }
    return currentCode;
}

void SetLanguage(std::string_view code) {
    if (!Tables().contains(code)) {
        throw Error("There are no translations for the language '{}'", code);
    }

    // Compared before the assignment, and through CurrentCode, so that the very first choice is
    // measured against the language that would have been used anyway.
    const bool isChange = code != CurrentCode();
    currentCode = code;
    // Stored even without a change: from then on the choice holds, whatever the device's language
    // becomes.
    StoredSettings::SetString(LanguageSetting, code);
    if (isChange) {
        // Raised last, so a listener that translates already gets the new language.
        OnLanguageChanged.Raise();
    }
}

std::string Translate(std::string_view term) {
    const auto found = CurrentTable().find(term);
    if (found == CurrentTable().end()) {
        Log::Error("translations/{} has no term '{}'", CurrentCode(), term);
        return std::string(term);
    }
    return found->second;
}

Table ReadTable(const std::filesystem::path& folder) {
    Table table;
    for (const FileEntry& file : FileSystem::List(folder)) {
        if (file.path.extension() != ".json") {
            continue;
        }

        const Json json = ReadJsonFile(file.path);
        for (const auto& [term, text] : JsonReader(json, file.path.string()).Members()) {
            // emplace keeps the first text and reports a repeat as false, so no text silently
            // replaces another.
            if (!table.emplace(term, text.As<std::string>()).second) {
                throw Error("{}: the term '{}' is also in another file", file.path.string(), term);
            }
        }
    }
    return table;
}

void Reset() {
    // The stored choice and the listeners of OnLanguageChanged are left alone.
    tables.clear();
    currentCode.clear();
}

} // namespace Engine::Localization
