#pragma once

#include "engine/application.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/core/tell_once.h"
#include "engine/platform/guarded_file.h"
#include "engine/scene/component.h"
#include "utilities/save/save_node.h"

#include <map>
#include <set>
#include <span>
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
    /// Fills the fields member by member; what the text cannot give comes from the last good copy's text, which the
    /// function gives where there is one. Throws a SaveFormatError when neither text is an object.
    std::function<SaveReadReport(std::string_view text, const std::function<std::optional<std::string>()>& lastGood)>
        deserialize;
    /// Holds what was loaded to what the program can work with. It runs after every load, whatever became of it.
    std::function<void()> onLoaded;
    std::function<std::vector<FieldValue>()> captureValues;
    std::vector<FieldValue> defaults;
};

/// Keeps the game's progress on the device. Each save class is stored whole, as one text, in the stored settings or in
/// an enciphered file. All are loaded before any other object wakes, and stored whenever the player may not come
/// back. No failure leaves an operation here, and none costs more than it must:
/// - a value that is damaged or missing costs only its own field, or its own dictionary entry, which come from the last
///   good copy where it holds them; the text as found is kept aside, and the last good copy stays as it is;
/// - a text that is no object at all comes from the last good copy, else costs its class, and is kept aside;
/// - a class whose loading failed otherwise goes on with its defaults, and is not stored over until the next start;
/// - where both places hold a class, as after a change of method, the copy written last is loaded, whatever the
///   record of the last method says, and only older copies are written over.
class SaveManager : public Engine::Component {
public:
    enum class SaveMethodType { StoredSettings, File };
    BOOST_DESCRIBE_NESTED_ENUM(SaveMethodType, StoredSettings, File)

    /// Flags.
    enum AutoSaveMode { None = 0, Pause = 1, Focus = 2, Quit = 4 };

    static constexpr std::string_view LastSaveMethodTypePrefsKey = "SaveManager_LastSaveMethodType";
    /// Followed by the save key: the stamp of the class's copy in the stored settings. The copy in a file has its
    /// stamp in "<save key>.stamp" beside it, so that an older settings file brought back does not hide it. A stamp
    /// names, by their digests, the copies that a copy in the other place outdated, and counts them; both places name
    /// them: each is older than anything written since. While the newest copy is in the settings, the file's stamp
    /// also names it as the newest, before the settings file holds it, and while the newest copy is in a file, the
    /// settings' stamp names it so, before the file holds it. A place whose stamp lags the other's is from before it,
    /// as a file brought back is; otherwise a copy named as outdated is the older; otherwise the record of the last
    /// method decides, as it does in every build. The stamps are believed only as far as the copies themselves bear
    /// them out, so no stored value (a number, a text, the top of a range) makes an older copy win. What they cannot
    /// tell: a save file from before any stamp brought back without a stamp file is, on disk, one that an earlier build
    /// wrote later, and the record decides for it.
    static constexpr std::string_view StampPrefsKeyPrefix = "SaveManager_Stamp_";
    /// How many damaged texts of a class are kept aside among the settings, as "<save key>.corrupt.<n>" numbered on
    /// from the newest, as kept files are.
    static constexpr int MostKeptAside = Engine::FileSystem::KeptCopyCount;
    /// In the data folder, under the `File` method: the texts of classes that are stored together, written before any
    /// of their files and removed once all are, so that a store cut short between two files is finished at the next
    /// start. It names, for each class, the text its file held before, and is finished only while every file still
    /// holds that text or the new one: a journal that the files have moved past is out of date, and is dropped.
    static constexpr std::string_view JournalName = "saves.journal";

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
    /// Forgets every class registered, as a new process starts. For tests, which run many programs in one process.
    static void ForgetSaveClasses() { _saveClassList.clear(); }
    static const std::vector<SaveClassType>& SaveClassList() { return _saveClassList; }
    /// The files that the save system keeps directly in the data folder, by name, each with the names that writing it
    /// gives beside it: the file of each class registered, with the stamp beside it, and the journal.
    static std::vector<std::pair<std::string, Engine::FileSystem::Beside>> FileNames();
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
    /// Stores the classes as one: whatever ends the program, the disk holds all of their new texts or none. A class
    /// that cannot be stored in this run holds back the others, which are not stored again in this run either; a store
    /// of them that did not complete goes with every later store until one completes. Says whether every one was
    /// stored.
    static bool SaveClasses(std::span<const std::type_index> saveClassTypes, bool isAutoSave);
    /// Stores the class as the frame ends, once however often it is asked for, so that everything that one frame
    /// changes reaches the disk together, as one store (SaveClasses); a pause, a loss of focus or a quit stores it at
    /// once. Classes are written in the order in which they were last asked for. Outside a frame, or without a running
    /// save manager, the class is stored at once.
    static void SaveClassAtFrameEnd(std::type_index saveClassType);
    /// Sends what reports a stored change once the disk holds the change: `send` runs as a frame ends in which a store
    /// of each of the classes, made after this call, has succeeded and the stored settings have been written. The
    /// classes are stored as this frame ends. A kill before then sends nothing, and the next launch finds the state
    /// from before the change; a class that is held back, or whose store fails and is never made again, keeps it
    /// unsent, since the disk does not hold what it reports. Reports are sent in the order in which they became
    /// stored. What waits belongs to the running save manager and goes with it, as a new process starts without it.
    /// Without a running save manager, the classes are stored at once and `send` runs if they were.
    static void SendOnceStored(std::span<const std::type_index> saveClassTypes, std::function<void()> send);
    /// Whether the class is kept from being stored in this run, as one that could not be loaded is.
    static bool IsHeldBack(std::type_index saveClassType);
    /// Keeps the classes from being stored in this run, until one of them is loaded again.
    static void HoldBack(std::span<const std::type_index> saveClassTypes, std::string_view reason);
    static void LoadClass(std::type_index saveClassType, bool isAutoLoad);
    static void SaveAllClasses(bool isAutoSave);
    static void LoadAllClasses(bool isAutoLoad);

    /// Stores by `SaveMethod`. If the stored texts are still kept by another method, they move along.
    static bool Save(const std::string& saveKey, const std::string& text);
    /// The newest copy. Empty when there is none, or when it is damaged.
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
    /// Gives every field of every class, the marked ones too, the value that resets return to, as a new process has
    /// it.
    static void RestoreDefaults();

    // Save files: "<save key>.bin" in the data folder. These throw when a file cannot be written, read or deciphered.

    static void SaveSaveFile(const std::string& saveKey, std::string_view text);
    static std::string ReadSaveFile(const std::string& saveKey);
    static void DeleteSaveFile(const std::string& saveKey);
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view cipherText);

    int ExecutionOrder() const override { return BeforeEverythingElse; }

private:
    static constexpr int BeforeEverythingElse = -200;

    /// What the save system knows of its stored texts in one run: the files and what their readers found in them,
    /// the stamps, the journal, and the classes held back. It belongs to the run of the engine, not to a save manager:
    /// it outlives the one that the scene's teardown removes first, so that a store made later still meets every hold,
    /// and each run, and each test, starts knowing nothing. Everything that reads or writes a stored text goes through
    /// it, and an operation that calls another shares it.
    class Files {
    public:
        bool SaveClasses(std::span<const std::type_index> saveClassTypes, bool isAutoSave);
        bool IsHeldBack(const SaveClassType& saveClass) const;
        /// Keeps the classes of a store that did not complete from being stored in this run at all.
        void HoldBack(const std::vector<const SaveClassType*>& classes, std::string_view reason);
        void LoadClass(const SaveClassType& saveClass, bool isAutoLoad);
        void SaveAllClasses(bool isAutoSave);
        void LoadAllClasses(bool isAutoLoad);
        bool Save(const std::string& saveKey, const std::string& text);
        std::string Load(const std::string& saveKey);
        bool DeleteSaveClass(const SaveClassType& saveClass);
        void SaveSaveFile(const std::string& saveKey, std::string_view text);
        std::string ReadSaveFile(const std::string& saveKey);
        void DeleteSaveFile(const std::string& saveKey);
        /// Finishes the store that a journal left at the last run names, where the files bear it out, and removes it.
        void FinishJournal();
        void LocateStoredTexts();

    private:
        /// Writes the journal of the texts about to be stored, by save key; says whether the store may go on.
        bool WriteJournal(const std::vector<std::pair<std::string, std::string>>& texts);
        /// A store whose journal would pass the bound of a stored file goes on without one; says whether it may.
        bool WithoutJournal(const std::vector<std::pair<std::string, std::string>>& texts,
                            const Engine::FileTooLargeError& bound);
        /// The newest copy, and where it was found.
        std::string Load(const std::string& saveKey, SaveMethodType& place);
        /// Says whether the class took anything from the text.
        bool Fill(const SaveClassType& saveClass, const std::string& text, SaveMethodType place);
        void Write(const std::string& saveKey, const std::string& text);
        std::string Read(const std::string& saveKey, SaveMethodType place);
        /// Where the newest copy of a class is, if anywhere.
        std::optional<SaveMethodType> NewestPlaceOf(const std::string& saveKey);
        bool Holds(SaveMethodType place, const std::string& saveKey);
        /// Whether any class has something stored by the method, readable or not.
        bool HoldsSavesIn(SaveMethodType method);
        /// Nothing for a copy without a stamp, or one that cannot be read; such a stamp file is kept aside.
        std::optional<std::string> StampOf(SaveMethodType place, const std::string& saveKey);
        void SetStamp(SaveMethodType place, const std::string& saveKey, const std::optional<std::string>& stamp);
        /// Names the other place's copy as outdated by the one in the place, where the other place holds one.
        void StampAsNewest(const std::string& saveKey, SaveMethodType place, std::string_view text);
        /// Stamps each text as the newest by `SaveMethod`, moving the stored texts first where the method changed.
        /// False, with the failure reported, where a stamp could not be written.
        bool StampAll(std::span<const std::pair<std::string, std::string>> texts);
        void ReportStoreFailure(const std::string& saveKey, const Engine::FileError& error);
        Engine::GuardedFile& FileOf(const std::string& saveKey);
        Engine::GuardedFile& FileWithoutCopy(const Engine::Path& file);
        /// The text of the class's last good copy in the place, if there is one.
        std::optional<std::string> LastGoodText(const std::string& saveKey, SaveMethodType place);
        /// What the class's reader made of the copy in the place, which keeps it: only a copy read whole may become a
        /// last good copy.
        void MarkPlace(const std::string& saveKey, SaveMethodType place, bool isWhole);
        void MoveStoredTexts();
        /// The stored text, touching nothing; nothing when it cannot be read. A held file gives what this run plays
        /// from, its last good copy.
        std::optional<std::string> Peek(SaveMethodType place, const std::string& saveKey);
        /// Keeps the copy as found beside itself, but never a held file's; says whether a copy was kept.
        bool KeepFoundCopy(const std::string& saveKey, const std::string& text, SaveMethodType place);
        void KeepAside(const std::string& saveKey, SaveMethodType place, std::string_view reason);

        /// The last failure of each save key that could not be stored, until it is stored again.
        Engine::TellOnce _storeFailures;
        /// The classes whose loading failed, or whose store of several classes did not complete: their stored texts
        /// stay as they are until a load succeeds.
        std::set<std::string, std::less<>> _unreadSaveKeys;
        /// The stamps of the files, as read or written in this run.
        std::map<std::string, std::optional<std::string>, std::less<>> _fileStamps;
        /// The save files and their stamps, and what this run knows of them, by path.
        std::map<Engine::Path, Engine::GuardedFile> _files;
        /// The classes that a journal left at the last run may name, while it cannot be finished: none is loaded or
        /// stored in this run, and the next start tries it again.
        std::set<std::string, std::less<>> _unfinishedSaveKeys;
        /// The classes of the last store of several that did not complete: every store takes them along until one
        /// does.
        std::vector<std::type_index> _owedClasses;
        Engine::TellOnce _journalFailures;
    };

    /// Runs `use` with this run's Files. Without a running engine there is no data folder, and nothing to read or
    /// write: the operation is refused, said once, and gives nothing.
    template <class Use>
    static decltype(auto) WithFiles(Use&& use) {
        if (Files* const files = Engine::Application::RunState<Files>()) {
            return use(*files);
        }
        RefuseWithoutEngine();
        using Result = std::invoke_result_t<Use, Files&>;
        if constexpr (std::is_void_v<Result>) {
            return;
        } else {
            return Result{};
        }
    }
    static void RefuseWithoutEngine();

    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void AutoSave(AutoSaveMode occasion, const Engine::Event<>& onBeforeSave);
    /// Stores the classes asked for in this frame.
    void SaveDueClasses();
    /// A store of the class has succeeded: the reports that waited for it alone are ready to go once the disk has it.
    static void MarkStored(std::type_index saveClassType);
    static Engine::Path JournalPath();

    static const SaveClassType* Find(std::type_index type);
    static bool HasSaveClasses();
    static void RestoreAllFields(const SaveClassType& saveClass);
    /// The key the text was kept under.
    static std::string KeepTextAside(const std::string& saveKey, std::optional<std::string_view> text);
    /// Writes the settings, and says whether the disk now holds the text kept under the key.
    static bool IsOnDisk(const std::string& keptKey);
    static void SaveUnlessPlaying(std::type_index saveClassType);

    static inline SaveMethodType _saveMethod = SaveMethodType::StoredSettings;
    static inline bool _isShowDebugLog = false;
    static inline Engine::Ref<SaveManager> _instance;
    static inline std::vector<SaveClassType> _saveClassList;

    /// The classes to store as the frame ends, in the order in which they were last asked for.
    std::vector<std::type_index> _dueClasses;

    struct UnsentReport {
        /// The classes still to be stored.
        std::vector<std::type_index> classes;
        std::function<void()> send;
    };
    std::vector<UnsentReport> _unstoredReports;
};

} // namespace Tovarin::Utility::GenericUtilities
