#include "utilities/save/save_manager.h"

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/platform/config.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/scene.h"
#include "utilities/save/save_file.h"
#include "utilities/save/save_node.h"

#include <fmt/ranges.h>

namespace Tovarin::Utility::GenericUtilities {
namespace {

namespace Log = Engine::Log;
namespace StoredSettings = Engine::StoredSettings;

std::string Hash() {
    return Engine::Config::Text("storage.json", "storagePassPhrase");
}

SaveManager::SaveMethodType OtherMethod(SaveManager::SaveMethodType method) {
    using enum SaveManager::SaveMethodType;
    return method == File ? StoredSettings : File;
}

/// The text of an exception that ended something, for a message.
std::string ReasonOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown failure";
    }
}

Engine::Path StampFileOf(const std::string& saveKey) {
    return Engine::Path(SaveFile::PathOf(saveKey)).replace_extension(".stamp");
}

/// Whether any class has something stored by the method, readable or not.
bool HoldsSaves(SaveManager::SaveMethodType method) {
    const auto isStored = [method](const SaveClassType& saved) {
        return method == SaveManager::SaveMethodType::File ? SaveFile::Exists(saved.SaveKey())
                                                           : StoredSettings::HasKey(saved.SaveKey());
    };
    return std::ranges::any_of(SaveManager::SaveClassList(), isStored);
}

} // namespace

void SaveManager::Register(SaveClassType saveClass) {
    if (Find(saveClass.type) != nullptr) {
        return;
    }

    const std::string& key = saveClass.customKeyName;
    if (!key.empty() && std::ranges::count(_saveClassList, key, &SaveClassType::customKeyName) > 0) {
        Log::Error("Duplicated CustomKeyName at SaveDefinitionClassAttribute is : {}", key);
    }
    _saveClassList.push_back(std::move(saveClass));
}

void SaveManager::CheckAndCreateSaveManager() {
    if (!Engine::Scene::FindFirst<SaveManager>()) {
        Engine::SceneObject::Create("SaveManager")->Add<SaveManager>();
    }
}

SaveManager::SaveMethodType SaveManager::GetLastSaveMethodType() {
    // A record that names no method is reported once, when the save manager wakes.
    return Engine::EnumFromValue<SaveMethodType>(StoredSettings::GetInt(LastSaveMethodTypePrefsKey))
        .value_or(SaveMethodType::StoredSettings);
}

void SaveManager::SetLastSaveMethodType(SaveMethodType method) {
    StoredSettings::SetInt(LastSaveMethodTypePrefsKey, static_cast<int>(method));
}

bool SaveManager::SaveClass(std::type_index saveClassType, bool isAutoSave) {
    const SaveClassType* saveClass = Find(saveClassType);
    if (saveClass == nullptr) {
        Log::Error("{} class is can not be saved this type.", Engine::FullTypeName(saveClassType));
        return false;
    }

    if (_unreadSaveKeys.contains(saveClass->SaveKey())) {
        return false;
    }

    OnBeforeSaveClass.Raise(saveClassType);
    const std::string text = saveClass->serialize();
    if (!Save(saveClass->SaveKey(), text)) {
        return false;
    }

    if (_isShowDebugLog) {
        Log::Info("{}", text);
        Log::Info("{} class has been saved successfully.", saveClass->fullName);
    }
    OnSaveClassSaved.Raise(saveClassType, isAutoSave);
    return true;
}

void SaveManager::LoadClass(std::type_index saveClassType, bool isAutoLoad) {
    const SaveClassType* saveClass = Find(saveClassType);
    if (saveClass == nullptr) {
        Log::Error("{} class is can not be loaded this type.", Engine::FullTypeName(saveClassType));
        return;
    }

    const std::string& saveKey = saveClass->SaveKey();
    bool wasFilled = false;
    std::string text;
    try {
        SaveMethodType place = _saveMethod;
        text = Load(saveKey, place);
        wasFilled = Fill(*saveClass, text, place);
        _unreadSaveKeys.erase(saveKey);
    } catch (...) {
        // Not a damaged text, but a failure to read it at all: what is stored may well be sound, so it stays as it is
        // and nothing is stored over it in this run.
        wasFilled = false;
        RestoreAllFields(*saveClass);
        _unreadSaveKeys.insert(saveKey);
        Log::Error("The save {} could not be loaded: {}. The game goes on with its defaults, and leaves the save as it "
                   "is stored.",
                   saveKey, ReasonOf(std::current_exception()));
    }
    if (saveClass->onLoaded) {
        saveClass->onLoaded();
    }
    if (!wasFilled) {
        return;
    }

    if (_isShowDebugLog) {
        Log::Info("{}", text);
        Log::Info("{} class has been loaded successfully.", saveClass->fullName);
    }
    OnSaveClassLoaded.Raise(saveClassType, isAutoLoad);
}

void SaveManager::SaveAllClasses(bool isAutoSave) {
    if (!HasSaveClasses()) {
        return;
    }

    bool areAllStored = true;
    for (const SaveClassType& saveClass : _saveClassList) {
        areAllStored &= SaveClass(saveClass.type, isAutoSave);
    }
    if (areAllStored) {
        OnAllSaveClassesSaved.Raise(isAutoSave);
    }
}

void SaveManager::LoadAllClasses(bool isAutoLoad) {
    if (!HasSaveClasses()) {
        return;
    }

    for (const SaveClassType& saveClass : _saveClassList) {
        LoadClass(saveClass.type, isAutoLoad);
    }
    OnAllSaveClassesLoaded.Raise(isAutoLoad);
}

bool SaveManager::Save(const std::string& saveKey, const std::string& text) {
    if (_saveMethod != SaveMethodType::StoredSettings && _saveMethod != SaveMethodType::File) {
        Log::Error("Invalid SaveMethodType");
        return false;
    }

    try {
        if (GetLastSaveMethodType() != _saveMethod) {
            MoveStoredTexts();
        }
        Write(saveKey, text);
        StampAsNewest(saveKey);
    } catch (const Engine::FileError& error) {
        // A full or read-only disk fails every store alike: one error for each cause until the class is stored again.
        const auto [failure, isNew] = _storeFailures.try_emplace(saveKey, error.what());
        if (isNew || std::exchange(failure->second, error.what()) != error.what()) {
            Log::Error("The save {} could not be stored. {}", saveKey, error.what());
        }
        return false;
    }

    _storeFailures.erase(saveKey);
    SetLastSaveMethodType(_saveMethod);
    return true;
}

/// A copy that cannot be read is kept aside, and the copy in the other place, if there is one, is read instead.
std::string SaveManager::Load(const std::string& saveKey) {
    SaveMethodType place = _saveMethod;
    return Load(saveKey, place);
}

std::string SaveManager::Load(const std::string& saveKey, SaveMethodType& place) {
    std::optional<SaveMethodType> damaged;
    for (std::optional<SaveMethodType> newest = NewestPlaceOf(saveKey); newest && newest != damaged;
         newest = NewestPlaceOf(saveKey)) {
        try {
            place = *newest;
            return Read(saveKey, place);
        } catch (const std::runtime_error& error) {
            KeepAside(saveKey, place, error.what());
            damaged = newest;
        }
    }
    return {};
}

bool SaveManager::DeleteSaveClass(std::type_index saveClassType) {
    const SaveClassType* saveClass = Find(saveClassType);
    if (saveClass == nullptr || !Save(saveClass->SaveKey(), "")) {
        return false;
    }
    _unreadSaveKeys.erase(saveClass->SaveKey());

    ResetSaveClass(saveClassType);
    if (_isShowDebugLog) {
        Log::Info("{} save data has been deleted successfully.", saveClass->fullName);
    }
    OnSaveClassDeleted.Raise(saveClassType);
    return true;
}

void SaveManager::DeleteAllSaveClasses() {
    bool areAllDeleted = true;
    for (const SaveClassType& saveClass : _saveClassList) {
        areAllDeleted &= DeleteSaveClass(saveClass.type);
    }
    if (!areAllDeleted) {
        return;
    }

    if (_isShowDebugLog) {
        Log::Info("All classes save data have been deleted successfully.");
    }
    OnAllSaveClassesDeleted.Raise();
}

void SaveManager::ResetSaveClass(std::type_index saveClassType) {
    if (const SaveClassType* saveClass = Find(saveClassType)) {
        for (const SaveClassType::FieldValue& value : saveClass->defaults) {
            if (value.isPublic) {
                value.restore();
            }
        }
    }
}

void SaveManager::ResetField(std::string_view field, std::type_index saveClassType, bool instantSave) {
    if (const SaveClassType* saveClass = Find(saveClassType)) {
        const auto value = std::ranges::find(saveClass->defaults, field, &SaveClassType::FieldValue::field);
        if (value != saveClass->defaults.end()) {
            value->restore();
        }
    }

    if (instantSave) {
        SaveUnlessPlaying(saveClassType);
    }
}

void SaveManager::CacheSaveClassDefaults() {
    for (SaveClassType& saveClass : _saveClassList) {
        saveClass.defaults = saveClass.captureValues();
    }
}

void SaveManager::SaveSaveFile(const std::string& saveKey, std::string_view text) {
    SaveFile::Write(saveKey, text, Hash());
}

std::string SaveManager::ReadSaveFile(const std::string& saveKey) {
    return SaveFile::Read(saveKey, Hash());
}

void SaveManager::DeleteSaveFile(const std::string& saveKey) {
    SaveFile::Remove(saveKey);
}

std::string SaveManager::Encrypt(std::string_view text) {
    return SaveFile::Encipher(text, Hash());
}

std::string SaveManager::Decrypt(std::string_view cipherText) {
    return SaveFile::Decipher(cipherText, Hash());
}

void SaveManager::OnCreate() {
    if (_instance) {
        Log::Error("There is already another instance of SaveManager. You should avoid having two instances of "
                   "SaveManager at the same time. Destroying second instance that is attached to : {}",
                   Object()->name);
        Engine::DestroyImmediate(Engine::Ref<Component>(this));
        return;
    }

    _instance = this;
    _saveMethod = saveMethod;
    _isShowDebugLog = isShowDebugLog;
    _unreadSaveKeys.clear();
    _fileStamps.clear();

    LocateStoredTexts();
    if (isAutoLoadAtAwake) {
        LoadAllClasses(true);
        if (GetLastSaveMethodType() != _saveMethod) {
            SaveAllClasses(true);
        }
    }
}

void SaveManager::OnApplicationPause(bool isPaused) {
    if (isPaused) {
        AutoSave(Pause, OnBeforeSaveWhenPause);
    }
}

void SaveManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        AutoSave(Focus, OnBeforeSaveWhenLosingFocus);
    }
}

void SaveManager::OnApplicationQuit() {
    AutoSave(Quit, OnBeforeSaveWhenQuit);
}

void SaveManager::AutoSave(AutoSaveMode occasion, const Engine::Event<>& onBeforeSave) const {
    if ((autoSaveMode & occasion) != 0) {
        onBeforeSave.Raise();
        SaveAllClasses(true);
    }
}

const SaveClassType* SaveManager::Find(std::type_index type) {
    const auto found = std::ranges::find(_saveClassList, type, &SaveClassType::type);
    return found != _saveClassList.end() ? &*found : nullptr;
}

bool SaveManager::HasSaveClasses() {
    if (_saveClassList.empty()) {
        Log::Info("Could not find any class with SaveDefinitionClass attribute.");
    }
    return !_saveClassList.empty();
}

/// Only a text that is no object at all costs the whole class; any other damage costs what it touches.
bool SaveManager::Fill(const SaveClassType& saveClass, const std::string& text, SaveMethodType place) {
    if (text.empty()) {
        return false;
    }

    const std::string& saveKey = saveClass.SaveKey();
    SaveReadReport report;
    try {
        report = saveClass.deserialize(text);
    } catch (const SaveFormatError& error) {
        RestoreAllFields(saveClass);
        KeepAside(saveKey, place, error.what());
        return false;
    }
    if (report.IsWhole()) {
        return true;
    }

    for (const std::string& field : report.untakenFields) {
        const auto value = std::ranges::find(saveClass.defaults, field, &SaveClassType::FieldValue::field);
        if (value != saveClass.defaults.end()) {
            value->restore();
        }
    }
    const bool isKept = KeepFoundCopy(saveKey, text, place);
    Log::Warning("The save {} held values that could not be read, and they were passed over: {}. Everything else "
                 "was loaded{}.",
                 saveKey, fmt::join(report.passedOver, ", "), isKept ? ", and the text as found was kept aside" : "");
    return true;
}

/// A save file is kept as it was found, enciphered, beside itself: its text never goes into the settings in the
/// clear. Says whether a copy was kept.
bool SaveManager::KeepFoundCopy(const std::string& saveKey, const std::string& text, SaveMethodType place) {
    if (place == SaveMethodType::StoredSettings) {
        KeepTextAside(saveKey, text);
        return true;
    }
    const Engine::Path file = SaveFile::PathOf(saveKey);
    try {
        if (const std::optional<std::string> bytes = Engine::FileSystem::Read(file)) {
            Engine::FileSystem::KeepCopy(file, *bytes);
            return true;
        }
    } catch (const Engine::FileError& error) {
        Log::Error("A copy of the save {} could not be kept aside. {}", saveKey, error.what());
    }
    return false;
}

/// Unlike a reset of the class, this restores the marked fields too: what was left of a text that could not be read
/// must not mix with the defaults.
void SaveManager::RestoreAllFields(const SaveClassType& saveClass) {
    for (const SaveClassType::FieldValue& value : saveClass.defaults) {
        value.restore();
    }
}

void SaveManager::Write(const std::string& saveKey, const std::string& text) {
    if (_saveMethod == SaveMethodType::StoredSettings) {
        StoredSettings::SetString(saveKey, text);
    } else if (text.empty()) {
        DeleteSaveFile(saveKey);
    } else {
        SaveSaveFile(saveKey, text);
    }
}

std::string SaveManager::Read(const std::string& saveKey, SaveMethodType place) {
    if (place == SaveMethodType::File) {
        return ReadSaveFile(saveKey);
    }
    if (StoredSettings::HasKey(saveKey) && !StoredSettings::HasString(saveKey)) {
        throw SaveFormatError("It is stored as a number, not as a text.");
    }
    return StoredSettings::GetString(saveKey);
}

/// The stamps decide where they differ, even for a place whose copy was deleted since. Copies that have no stamps
/// were written by earlier builds, which moved every class at a change of method and then put it on record.
std::optional<SaveManager::SaveMethodType> SaveManager::NewestPlaceOf(const std::string& saveKey) {
    using enum SaveMethodType;
    const int settingsStamp = StampOf(StoredSettings, saveKey);
    const int fileStamp = StampOf(File, saveKey);
    if (settingsStamp != fileStamp) {
        return settingsStamp > fileStamp ? StoredSettings : File;
    }

    const bool isInSettings = Holds(StoredSettings, saveKey);
    const bool isInFile = Holds(File, saveKey);
    if (isInSettings && isInFile) {
        return GetLastSaveMethodType();
    }
    return isInSettings ? std::optional(StoredSettings) : isInFile ? std::optional(File) : std::nullopt;
}

bool SaveManager::Holds(SaveMethodType place, const std::string& saveKey) {
    return place == SaveMethodType::File ? SaveFile::Exists(saveKey) : StoredSettings::HasKey(saveKey);
}

/// 0 for a copy without a stamp. A stamp file that cannot be read throws, since guessing could load an old copy.
int SaveManager::StampOf(SaveMethodType place, const std::string& saveKey) {
    if (place == SaveMethodType::StoredSettings) {
        return std::max(StoredSettings::GetInt(fmt::format("{}{}", StampPrefsKeyPrefix, saveKey)), 0);
    }

    if (const auto cached = _fileStamps.find(saveKey); cached != _fileStamps.end()) {
        return cached->second;
    }
    const std::optional<std::string> text = Engine::FileSystem::Read(StampFileOf(saveKey));
    const int stamp = std::max(Engine::ParseText<int>(text.value_or("0")).value_or(0), 0);
    _fileStamps[saveKey] = stamp;
    return stamp;
}

void SaveManager::SetStamp(SaveMethodType place, const std::string& saveKey, int stamp) {
    const std::string prefsKey = fmt::format("{}{}", StampPrefsKeyPrefix, saveKey);
    if (place == SaveMethodType::StoredSettings) {
        if (stamp > 0) {
            StoredSettings::SetInt(prefsKey, stamp);
        } else {
            StoredSettings::DeleteKey(prefsKey);
        }
        return;
    }

    _fileStamps.erase(saveKey);
    if (stamp > 0) {
        Engine::FileSystem::Replace(StampFileOf(saveKey), std::to_string(stamp));
    } else {
        Engine::FileSystem::Remove(StampFileOf(saveKey));
    }
    _fileStamps[saveKey] = stamp;
}

/// Stamps change only when the newest copy changes place, so that stores in one place write nothing more. The stamp
/// follows the copy: should it not be written, the older place still counts as the newer, which loses nothing when,
/// as at a change of method, the copy just written is the same text.
void SaveManager::StampAsNewest(const std::string& saveKey) {
    const SaveMethodType other = OtherMethod(_saveMethod);
    const int own = StampOf(_saveMethod, saveKey);
    const int theirs = StampOf(other, saveKey);
    if (own > theirs || (theirs == 0 && !Holds(other, saveKey))) {
        return;
    }
    SetStamp(_saveMethod, saveKey, theirs + 1);
}

/// Loads take the newest copy wherever it is, but earlier builds follow the record, so it changes only once the new
/// place holds every class that can be read, and it reaches the disk before anything newer is put there. Only a copy
/// older than the one it replaces is written over, and the old copies stay.
void SaveManager::MoveStoredTexts() {
    for (const SaveClassType& saveClass : _saveClassList) {
        const std::string& saveKey = saveClass.SaveKey();
        if (_unreadSaveKeys.contains(saveKey)) {
            continue;
        }

        std::string text;
        try {
            if (NewestPlaceOf(saveKey) != _saveMethod) {
                text = Load(saveKey);
            }
        } catch (const std::exception&) {
            // It stays the newest where it is.
            continue;
        }
        if (!text.empty()) {
            Write(saveKey, text);
            StampAsNewest(saveKey);
        }
    }
    SetLastSaveMethodType(_saveMethod);
    StoredSettings::FlushIfChanged();
}

/// The copy leaves its place, and so does its stamp, so that a copy in the other place counts again.
void SaveManager::KeepAside(const std::string& saveKey, SaveMethodType place, std::string_view reason) {
    bool isKept = false;
    if (place == SaveMethodType::File) {
        isKept = Engine::FileSystem::KeepAside(SaveFile::PathOf(saveKey));
    } else if (StoredSettings::HasKey(saveKey)) {
        KeepTextAside(saveKey, std::nullopt);
        isKept = true;
    }

    if (isKept) {
        try {
            SetStamp(place, saveKey, 0);
        } catch (const Engine::FileError&) {
            // The copy in the other place, if any, stays the older.
        }
    }
    Log::Error("The save {} is unreadable{}. {}", saveKey, isKept ? " and was kept aside" : "", reason);
}

/// Keeps a damaged text in the stored settings as "<save key>.corrupt.<n>", numbered on from the newest kept one, and
/// drops all but the newest MostKeptAside; the unnumbered "<save key>.corrupt" of earlier versions counts as the
/// oldest. Without a text, the stored one is moved there.
void SaveManager::KeepTextAside(const std::string& saveKey, std::optional<std::string_view> text) {
    const std::string earlierVersions = saveKey + ".corrupt";
    const std::string prefix = earlierVersions + ".";
    // By number, oldest first; the copy of earlier versions counts as number 0.
    std::vector<std::pair<std::uint64_t, std::string>> kept;
    if (StoredSettings::HasKey(earlierVersions)) {
        kept.emplace_back(0, earlierVersions);
    }
    for (const std::string& key : StoredSettings::KeysStartingWith(prefix)) {
        if (const auto number = Engine::FileSystem::ParseNameNumber(std::string_view(key).substr(prefix.size()))) {
            kept.emplace_back(*number, key);
        }
    }
    std::ranges::sort(kept);

    const std::uint64_t next = kept.empty() ? 1 : std::max<std::uint64_t>(kept.back().first + 1, 1);
    const std::string key = prefix + std::to_string(next);
    if (text) {
        StoredSettings::SetString(key, *text);
    } else {
        StoredSettings::RenameKey(saveKey, key);
    }
    kept.emplace_back(next, key);
    for (std::size_t drop = 0; drop + MostKeptAside < kept.size(); ++drop) {
        StoredSettings::DeleteKey(kept[drop].second);
    }
}

/// Loads go by the record of the last method. A record that names no method is damaged, and one that names a place
/// without saves while the other place has some is out of date, as after the loss of the settings: going by either
/// would load nothing and then store defaults over the saves. Where both places hold saves, the present method's are
/// the newer, since a change of method copies everything to the new place and leaves the old copies.
void SaveManager::LocateStoredTexts() {
    constexpr int Unreadable = std::numeric_limits<int>::min();
    const int record = StoredSettings::GetInt(LastSaveMethodTypePrefsKey, Unreadable);
    const bool isDamaged = StoredSettings::HasKey(LastSaveMethodTypePrefsKey) &&
                           record != static_cast<int>(SaveMethodType::StoredSettings) &&
                           record != static_cast<int>(SaveMethodType::File);

    SaveMethodType found = GetLastSaveMethodType();
    if (isDamaged) {
        // A scene's method outside the enumeration stores nothing, and is never put on record.
        const SaveMethodType present =
            _saveMethod == SaveMethodType::File ? _saveMethod : SaveMethodType::StoredSettings;
        found = HoldsSaves(present) || !HoldsSaves(OtherMethod(present)) ? present : OtherMethod(present);
        Log::Error("The setting {} names no save method{}; the saves are read from {}.", LastSaveMethodTypePrefsKey,
                   record != Unreadable ? fmt::format(" ({})", record) : "", Engine::EnumName(found));
    } else if (!HoldsSaves(found) && HoldsSaves(OtherMethod(found))) {
        found = OtherMethod(found);
        Log::Warning("The saves are kept by {}, not where the setting {} says; they are read from there.",
                     Engine::EnumName(found), LastSaveMethodTypePrefsKey);
    } else {
        return;
    }
    SetLastSaveMethodType(found);
}

void SaveManager::SaveUnlessPlaying(std::type_index saveClassType) {
    if (!_instance) {
        SaveClass(saveClassType, false);
    }
}

} // namespace Tovarin::Utility::GenericUtilities
