#include "utilities/save/save_manager.h"

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/platform/config.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/scene.h"
#include "utilities/save/save_file.h"
#include "utilities/save/save_node.h"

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

/// Whether any class has something stored by the method, readable or not.
bool HoldsSaves(SaveManager::SaveMethodType method) {
    const auto isStored = [method](const SaveClassType& saved) {
        return method == SaveManager::SaveMethodType::File
                   ? Engine::FileSystem::Exists(SaveFile::PathOf(saved.SaveKey()))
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
    return static_cast<SaveMethodType>(StoredSettings::GetInt(LastSaveMethodTypePrefsKey));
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

    const std::string text = Load(saveClass->SaveKey());
    if (text.empty()) {
        return;
    }

    try {
        saveClass->deserialize(text);
    } catch (const SaveFormatError& error) {
        ResetSaveClass(saveClassType);
        KeepAside(saveClass->SaveKey(), error.what());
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

std::string SaveManager::Load(const std::string& saveKey) {
    try {
        switch (GetLastSaveMethodType()) {
        case SaveMethodType::StoredSettings:
            if (StoredSettings::HasKey(saveKey) && !StoredSettings::HasString(saveKey)) {
                throw SaveFormatError("It is stored as a number, not as a text.");
            }
            return StoredSettings::GetString(saveKey);
        case SaveMethodType::File: return ReadSaveFile(saveKey);
        }
    } catch (const std::runtime_error& error) {
        KeepAside(saveKey, error.what());
    }
    return {};
}

bool SaveManager::DeleteSaveClass(std::type_index saveClassType) {
    const SaveClassType* saveClass = Find(saveClassType);
    if (saveClass == nullptr || !Save(saveClass->SaveKey(), "")) {
        return false;
    }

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

void SaveManager::Write(const std::string& saveKey, const std::string& text) {
    if (_saveMethod == SaveMethodType::StoredSettings) {
        StoredSettings::SetString(saveKey, text);
    } else if (text.empty()) {
        DeleteSaveFile(saveKey);
    } else {
        SaveSaveFile(saveKey, text);
    }
}

/// Loads follow the setting, so it changes only once the new place holds every class, and it reaches the disk before
/// anything newer is put there. The old copies stay.
void SaveManager::MoveStoredTexts() {
    for (const SaveClassType& saveClass : _saveClassList) {
        // A class that the old place lacks keeps what the new place has.
        if (const std::string text = Load(saveClass.SaveKey()); !text.empty()) {
            Write(saveClass.SaveKey(), text);
        }
    }
    SetLastSaveMethodType(_saveMethod);
    StoredSettings::FlushIfChanged();
}

void SaveManager::KeepAside(const std::string& saveKey, std::string_view reason) {
    bool isKept = true;
    if (GetLastSaveMethodType() == SaveMethodType::File) {
        isKept = Engine::FileSystem::KeepAside(SaveFile::PathOf(saveKey));
    } else {
        StoredSettings::RenameKey(saveKey, saveKey + ".corrupt");
    }
    Log::Error("The save {} is unreadable{}. {}", saveKey, isKept ? " and was kept aside" : "", reason);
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
