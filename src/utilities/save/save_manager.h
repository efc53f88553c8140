#pragma once

#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"

#include <map>
#include <typeindex>

namespace Tovarin::Utility::GenericUtilities {

/// What the save system knows of one save class. `RegisterSaveClass` in save_class.h makes it.
struct SaveClassType {
    /// The value that a field once had.
    struct FieldValue {
        std::string field;
        std::function<void()> restore;
        /// A reset of the whole class restores only these.
        bool isPublic = true;
    };

    const std::string& SaveKey() const { return customKeyName.empty() ? fullName : customKeyName; }

    std::type_index type;
    std::string fullName;
    std::string customKeyName;
    std::function<std::string()> serialize;
    std::function<void(std::string_view text)> deserialize;
    std::function<std::vector<FieldValue>()> captureValues;
    std::vector<FieldValue> defaults;
};

/// Keeps the game's progress on the device. Each save class is stored whole, as one text, in the stored settings or in
/// an enciphered file. All are loaded before any other object wakes, and stored whenever the player may not come
/// back. A save that is damaged is kept aside and costs only its own class; no failure leaves an operation here.
class SaveManager : public Engine::Component {
public:
    enum class SaveMethodType { StoredSettings, File };
    BOOST_DESCRIBE_NESTED_ENUM(SaveMethodType, StoredSettings, File)

    /// Flags.
    enum AutoSaveMode { None = 0, Pause = 1, Focus = 2, Quit = 4 };

    static constexpr std::string_view LastSaveMethodTypePrefsKey = "SaveManager_LastSaveMethodType";

    SaveMethodType saveMethod = SaveMethodType::StoredSettings;
    int autoSaveMode = Pause | Focus | Quit;
    bool isAutoLoadAtAwake = true;
    /// For an editor's view of the fields; nothing reads it at run time.
    bool isFoldoutVariablesWhenLoad = true;
    bool isShowDebugLog = false;

    static inline Engine::Event<std::type_index> OnBeforeSaveClass;
    static inline Engine::Event<std::type_index, bool /*isAutoSave*/> OnSaveClassSaved;
    static inline Engine::Event<std::type_index, bool /*isAutoLoad*/> OnSaveClassLoaded;
    static inline Engine::Event<std::type_index> OnSaveClassDeleted;
    static inline Engine::Event<bool /*isAutoSave*/> OnAllSaveClassesSaved;
    static inline Engine::Event<bool /*isAutoLoad*/> OnAllSaveClassesLoaded;
    static inline Engine::Event<> OnAllSaveClassesDeleted;
    static inline Engine::Event<> OnBeforeSaveWhenPause;
    static inline Engine::Event<> OnBeforeSaveWhenLosingFocus;
    static inline Engine::Event<> OnBeforeSaveWhenQuit;

    /// A class that is in the list already is left as it is.
    static void Register(SaveClassType saveClass);
    static const std::vector<SaveClassType>& SaveClassList() { return _saveClassList; }
    /// Gives a scene that was built without a save manager one with the default settings. Call it before the scene
    /// wakes.
    static void CheckAndCreateSaveManager();

    /// Where stores go.
    static SaveMethodType SaveMethod() { return _saveMethod; }
    /// Where the stored texts are, and so where loads come from.
    static SaveMethodType GetLastSaveMethodType();
    static void SetLastSaveMethodType(SaveMethodType method);
    static bool IsShowDebugLog() { return _isShowDebugLog; }

    /// `SaveManager::SaveClass(typeid(GlobalSaveData), false)`. Says whether the class was stored.
    static bool SaveClass(std::type_index saveClassType, bool isAutoSave);
    static void LoadClass(std::type_index saveClassType, bool isAutoLoad);
    static void SaveAllClasses(bool isAutoSave);
    static void LoadAllClasses(bool isAutoLoad);

    /// Stores by `SaveMethod`. If the stored texts are still kept by another method, they move along.
    static bool Save(const std::string& saveKey, const std::string& text);
    /// Empty when there is none, or when it is damaged.
    static std::string Load(const std::string& saveKey);

    // Maintenance. Changes are stored at once only while no save manager is running, as in a tool.

    static bool DeleteSaveClass(std::type_index saveClassType);
    static void DeleteAllSaveClasses();
    /// Resets the public fields; those marked with `SaveFieldAttribute` keep their values.
    static void ResetSaveClass(std::type_index saveClassType);
    static void ResetField(std::string_view field, std::type_index saveClassType, bool instantSave);
    template <class T>
    static void ChangeFieldValue(T& field, T value, std::optional<std::type_index> saveClassType) {
        field = std::move(value);
        if (saveClassType) {
            SaveUnlessPlaying(*saveClassType);
        }
    }
    /// Makes the present values the ones that resets return to.
    static void CacheSaveClassDefaults();

    // Save files: "<save key>.bin" in the data folder. These throw when a file cannot be written, read or deciphered.

    static void SaveSaveFile(const std::string& saveKey, std::string_view text);
    static std::string ReadSaveFile(const std::string& saveKey);
    static void DeleteSaveFile(const std::string& saveKey);
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view cipherText);

    int ExecutionOrder() const override { return BeforeEverythingElse; }

private:
    static constexpr int BeforeEverythingElse = -200;

    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void AutoSave(AutoSaveMode occasion, const Engine::Event<>& onBeforeSave) const;

    static const SaveClassType* Find(std::type_index type);
    static bool HasSaveClasses();
    static void Write(const std::string& saveKey, const std::string& text);
    static void LocateStoredTexts();
    static void MoveStoredTexts();
    static void KeepAside(const std::string& saveKey, std::string_view reason);
    static void SaveUnlessPlaying(std::type_index saveClassType);

    static inline SaveMethodType _saveMethod = SaveMethodType::StoredSettings;
    static inline bool _isShowDebugLog = false;
    static inline Engine::Ref<SaveManager> _instance;
    static inline std::vector<SaveClassType> _saveClassList;
    /// The last failure of each save key that could not be stored, until it is stored again.
    static inline std::map<std::string, std::string, std::less<>> _storeFailures;
};

} // namespace Tovarin::Utility::GenericUtilities
