#include "utilities/save/save_manager.h"

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/platform/config.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/scene.h"
#include "utilities/save/save_file.h"
#include "utilities/save/save_node.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <ranges>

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

std::string DigestOf(std::string_view text) {
    return Engine::Crypto::ToHex(Engine::Crypto::Sha1(text));
}

/// How many outdated copies a stamp names at most, the latest: 41 bytes each, so at most about 2.6 kB, and as many
/// newest copies, 48 bytes each. Further back, the count of names tells which of two stamps is the later.
constexpr std::size_t MostNamed = 64;
/// The count stops here, as far as a stamp's digits reach: no player changes method so often, so a count there was
/// set by hand, and it tells nothing more.
constexpr std::uint64_t MostCounted = 999'999'999'999'999'999;
/// Marks the digest of a copy in the other place that a stamp names as the newest.
constexpr std::string_view NewestMark = "newest=";
/// How many copies of the other place a stamp names as the newest: those written there since the last store in its own
/// place, the latest last, as many as it names outdated. The one before the latest is what the settings file still
/// holds where the program ended between the two writes, and each of them is what a save file brought back alone may
/// be.
constexpr std::size_t MostNewest = MostNamed;
/// Marks how many copies the stamp has named in all.
constexpr std::string_view CountMark = "named=";

/// What a stamp says: the digests of the copies outdated, oldest first, how many it named in all, and the digests of
/// the newest copies where that is in the other place. Whatever else it holds says nothing.
struct StampText {
    std::vector<std::string> outdated;
    std::optional<std::uint64_t> named;
    std::vector<std::string> newest;

    bool operator==(const StampText&) const = default;
};

bool IsDigest(std::string_view word) {
    constexpr std::size_t DigestLength = 40;
    return word.size() == DigestLength && word.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

StampText Parse(std::string_view stamp) {
    StampText parsed;
    for (const auto piece : std::views::split(stamp, ' ')) {
        const std::string_view word(piece.begin(), piece.end());
        if (IsDigest(word)) {
            parsed.outdated.emplace_back(word);
        } else if (word.starts_with(NewestMark) && IsDigest(word.substr(NewestMark.size()))) {
            parsed.newest.emplace_back(word.substr(NewestMark.size()));
        } else if (word.starts_with(CountMark)) {
            parsed.named = Engine::FileSystem::ParseNameNumber(word.substr(CountMark.size()));
        }
    }
    // A count below the names listed was not written by this program.
    if (parsed.named && *parsed.named < parsed.outdated.size()) {
        parsed.named.reset();
    }
    return parsed;
}

std::string Format(const StampText& stamp) {
    std::vector<std::string> words = stamp.outdated;
    if (stamp.named) {
        words.push_back(fmt::format("{}{}", CountMark, *stamp.named));
    }
    for (const std::string& newest : stamp.newest) {
        words.push_back(fmt::format("{}{}", NewestMark, newest));
    }
    return fmt::format("{}", fmt::join(words, " "));
}

bool Names(const std::vector<std::string>& digests, std::string_view digest) {
    return !digest.empty() && std::ranges::find(digests, digest) != digests.end();
}

/// Whether a stamp is from before another, and what tells it.
enum class Lag {
    None,
    /// The other has named a copy since the last one this names.
    ByNames,
    /// The other's list is full and no longer holds the last one this names, and it has named more in all.
    ByCount,
};

/// A stamp that names nothing tells nothing. The counts are compared only where the other list can have dropped the
/// name: one that is not full still holds every name it gave, so a stamp whose last name it lacks was not from before.
Lag LagOf(const StampText& stamp, const StampText& other) {
    if (stamp.outdated.empty()) {
        return Lag::None;
    }
    const auto last = std::ranges::find(other.outdated, stamp.outdated.back());
    if (last != other.outdated.end()) {
        return last + 1 != other.outdated.end() ? Lag::ByNames : Lag::None;
    }
    const bool isCountedBefore =
        other.outdated.size() >= MostNamed && stamp.named && other.named && *stamp.named < *other.named;
    return isCountedBefore ? Lag::ByCount : Lag::None;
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
    return SaveClasses(std::span(&saveClassType, 1), isAutoSave);
}

bool SaveManager::SaveClasses(std::span<const std::type_index> saveClassTypes, bool isAutoSave) {
    return WithFiles([&](Files& files) { return files.SaveClasses(saveClassTypes, isAutoSave); });
}

bool SaveManager::Files::SaveClasses(std::span<const std::type_index> saveClassTypes, bool isAutoSave) {
    // A store of several classes that did not complete goes with every later one, so that no class of it is stored
    // without the others.
    std::vector<std::type_index> wanted(saveClassTypes.begin(), saveClassTypes.end());
    for (const std::type_index owed : _owedClasses) {
        if (std::ranges::find(wanted, owed) == wanted.end()) {
            wanted.push_back(owed);
        }
    }
    bool areAllStored = true;
    std::vector<const SaveClassType*> classes;
    for (const std::type_index saveClassType : wanted) {
        const SaveClassType* saveClass = Find(saveClassType);
        if (saveClass == nullptr) {
            Log::Error("{} class is can not be saved this type.", Engine::FullTypeName(saveClassType));
            areAllStored = false;
            continue;
        }
        if (std::ranges::find(classes, saveClass) == classes.end()) {
            classes.push_back(saveClass);
        }
    }
    const auto isHeld = [this](const SaveClassType* saveClass) {
        return _unreadSaveKeys.contains(saveClass->SaveKey());
    };
    if (classes.size() > 1 && std::ranges::any_of(classes, isHeld)) {
        // What is stored together is one payment: without the class that cannot be stored, the others would carry
        // half of it.
        HoldBack(classes, "a class of it could not be loaded in this run");
        return false;
    }
    if (std::erase_if(classes, isHeld) > 0) {
        areAllStored = false;
    }

    // In the settings, all that a frame stores is one write already; as files, two classes are two writes, and the
    // journal names both texts before either file is written, so every class is made ready before the first write.
    const bool isJournaled = _saveMethod == SaveMethodType::File && classes.size() > 1;
    std::vector<std::pair<std::string, std::string>> texts;
    const auto prepare = [&](const SaveClassType& saveClass) {
        OnBeforeSaveClass.Raise(saveClass.type);
        texts.emplace_back(saveClass.SaveKey(), saveClass.serialize());
    };
    const auto write = [&](std::size_t index) {
        const auto& [saveKey, text] = texts[index];
        if (!Save(saveKey, text)) {
            areAllStored = false;
            return;
        }
        if (_isShowDebugLog) {
            Log::Info("{}", text);
            Log::Info("{} class has been saved successfully.", classes[index]->fullName);
        }
        MarkStored(classes[index]->type);
        OnSaveClassSaved.Raise(classes[index]->type, isAutoSave);
    };
    if (!isJournaled && classes.size() > 1) {
        // Each copy's stamp is written before the copy: all of them before the first copy, so that a stamp that
        // cannot be written stores none of the classes, as a file that cannot be written would.
        for (const SaveClassType* saveClass : classes) {
            prepare(*saveClass);
        }
        if (!StampAll(texts)) {
            return false;
        }
        for (std::size_t index = 0; index < classes.size(); ++index) {
            write(index);
        }
        return areAllStored;
    }
    if (!isJournaled) {
        for (std::size_t index = 0; index < classes.size(); ++index) {
            prepare(*classes[index]);
            write(index);
        }
        return areAllStored;
    }

    for (const SaveClassType* saveClass : classes) {
        prepare(*saveClass);
    }
    if (GetLastSaveMethodType() != _saveMethod) {
        // The move writes files too: it goes before the journal names what the files hold.
        MoveStoredTexts();
    }
    if (!StampAll(texts)) {
        return false;
    }
    _owedClasses.clear();
    for (const SaveClassType* saveClass : classes) {
        _owedClasses.push_back(saveClass->type);
    }
    if (!WriteJournal(texts)) {
        return false;
    }
    for (std::size_t index = 0; index < classes.size(); ++index) {
        write(index);
    }
    if (!areAllStored) {
        // The journal finishes it at the next start, unless a later store completes it first.
        return false;
    }
    _owedClasses.clear();
    try {
        FileWithoutCopy(JournalPath()).Remove();
    } catch (const Engine::FileError& error) {
        Log::Error("The save journal could not be removed; the next start finds it out of date. {}", error.what());
    }
    return true;
}

bool SaveManager::IsHeldBack(std::type_index saveClassType) {
    const SaveClassType* saveClass = Find(saveClassType);
    return saveClass != nullptr && WithFiles([&](const Files& files) { return files.IsHeldBack(*saveClass); });
}

bool SaveManager::Files::IsHeldBack(const SaveClassType& saveClass) const {
    return _unreadSaveKeys.contains(saveClass.SaveKey());
}

void SaveManager::HoldBack(std::span<const std::type_index> saveClassTypes, std::string_view reason) {
    std::vector<const SaveClassType*> classes;
    for (const std::type_index saveClassType : saveClassTypes) {
        if (const SaveClassType* saveClass = Find(saveClassType)) {
            classes.push_back(saveClass);
        }
    }
    WithFiles([&](Files& files) { files.HoldBack(classes, reason); });
}

void SaveManager::Files::HoldBack(const std::vector<const SaveClassType*>& classes, std::string_view reason) {
    std::vector<std::string> saveKeys;
    for (const SaveClassType* saveClass : classes) {
        saveKeys.push_back(saveClass->SaveKey());
        _unreadSaveKeys.insert(saveClass->SaveKey());
    }
    // Held back for the rest of the run, so each time it is tried again: said once for each payment and reason.
    if (!_storeFailures.Changed(fmt::format("held back: {}", fmt::join(saveKeys, ", ")), reason)) {
        return;
    }
    Log::Error("The store of {} was held back, since {}; none of them is stored again in this run.",
               fmt::join(saveKeys, ", "), reason);
}

Engine::Path SaveManager::JournalPath() {
    return Engine::Paths::Data() / JournalName;
}

std::vector<std::pair<std::string, Engine::FileSystem::Beside>> SaveManager::FileNames() {
    // A save file is kept as a GuardedFile, and a copy of it as found beside it; the stamps and the journal are kept
    // as GuardedFiles without a last good copy.
    constexpr Engine::FileSystem::Beside SaveFileBeside =
        Engine::GuardedFile::NamesBeside(Engine::GuardedFile::Copy::LastGood) | Engine::FileSystem::CopyKept;
    constexpr Engine::FileSystem::Beside WithoutCopyBeside =
        Engine::GuardedFile::NamesBeside(Engine::GuardedFile::Copy::None);
    std::vector<std::pair<std::string, Engine::FileSystem::Beside>> names{
        {std::string(JournalName), WithoutCopyBeside}};
    for (const SaveClassType& saveClass : _saveClassList) {
        names.emplace_back(SaveFile::PathOf(saveClass.SaveKey()).filename().string(), SaveFileBeside);
        names.emplace_back(StampFileOf(saveClass.SaveKey()).filename().string(), WithoutCopyBeside);
    }
    return names;
}

bool SaveManager::Files::WriteJournal(const std::vector<std::pair<std::string, std::string>>& texts) {
    Engine::Json stores = Engine::Json::array();
    for (const auto& [saveKey, text] : texts) {
        const std::optional<std::string> before = Peek(SaveMethodType::File, saveKey);
        stores.push_back({{"key", saveKey}, {"before", before ? DigestOf(*before) : ""}, {"text", text}});
    }
    Engine::GuardedFile& journal = FileWithoutCopy(JournalPath());
    try {
        journal.Write(SaveFile::Encipher(Engine::ToJsonText({{"stores", stores}}), Hash()));
    } catch (const Engine::FileTooLargeError& error) {
        // What gives way is only that the classes land together: each is stored in its own file, one after another, as
        // a store of one class is, and a stop between two leaves some of them at the store before. An older journal
        // would finish a store that this one outdates, so it goes first.
        return WithoutJournal(texts, error);
    } catch (const Engine::FileError& error) {
        if (_journalFailures.Changed("write", error.what())) {
            std::vector<std::string_view> saveKeys;
            for (const auto& [saveKey, text] : texts) {
                saveKeys.push_back(saveKey);
            }
            Log::Error("The save journal could not be written, so nothing of the store of {} was written; it goes with "
                       "the next store. {}",
                       fmt::join(saveKeys, ", "), error.what());
        }
        return false;
    }
    _journalFailures.Forget("write");
    _journalFailures.Forget("too large");
    return true;
}

bool SaveManager::Files::WithoutJournal(const std::vector<std::pair<std::string, std::string>>& texts,
                                        const Engine::FileTooLargeError& bound) {
    std::vector<std::string_view> saveKeys;
    for (const auto& [saveKey, text] : texts) {
        saveKeys.push_back(saveKey);
    }
    try {
        FileWithoutCopy(JournalPath()).Remove();
    } catch (const Engine::FileError& error) {
        if (_journalFailures.Changed("write", error.what())) {
            Log::Error("The save journal could not be written, so nothing of the store of {} was written; it goes with "
                       "the next store. {}",
                       fmt::join(saveKeys, ", "), error.what());
        }
        return false;
    }
    _journalFailures.Forget("write");
    if (_journalFailures.Changed("too large", fmt::format("{}", fmt::join(saveKeys, ", ")))) {
        Log::Warning("The store of {} is too large for the save journal, so its files are written one after another "
                     "without it; a stop between two leaves the later ones at the store before. {}",
                     fmt::join(saveKeys, ", "), bound.what());
    }
    return true;
}

void SaveManager::Files::FinishJournal() {
    struct Store {
        std::string saveKey;
        std::string before;
        std::string text;
    };
    const Engine::Path journal = JournalPath();
    const auto holdUntilNextStart = [this](const std::vector<std::string>& saveKeys, std::string_view reason) {
        _unfinishedSaveKeys.insert(saveKeys.begin(), saveKeys.end());
        Log::Error("The store that the last run left unfinished {}; it is tried again at the next start, and until "
                   "then {} go on with their defaults and are not stored.",
                   reason, fmt::join(saveKeys, ", "));
    };
    std::vector<std::string> registeredKeys;
    for (const SaveClassType& saveClass : _saveClassList) {
        registeredKeys.push_back(saveClass.SaveKey());
    }

    // Read as every stored file is: a read the disk fails is tried again, then the journal is held.
    Engine::GuardedFile& guarded = FileWithoutCopy(journal);
    std::optional<std::string> bytes;
    try {
        if (std::optional<Engine::GuardedFile::Content> content = guarded.Read()) {
            bytes = std::move(content->bytes);
        }
    } catch (const Engine::FileError&) {
        // Damage, as below.
        bytes = std::string();
    }
    if (guarded.IsHeld()) {
        // It may well be sound: which classes it names is not known, so none is stored over.
        holdUntilNextStart(registeredKeys, "could not be read");
        return;
    }
    if (!bytes) {
        return;
    }
    std::vector<Store> stores;
    try {
        const Engine::Json json = Engine::ParseJson(SaveFile::Decipher(*bytes, Hash()), journal.filename().string());
        for (const Engine::Json& store : json.at("stores")) {
            Store read{store.at("key").get<std::string>(), store.at("before").get<std::string>(),
                       store.at("text").get<std::string>()};
            if (std::ranges::find(registeredKeys, read.saveKey) == registeredKeys.end() ||
                std::ranges::find(stores, read.saveKey, &Store::saveKey) != stores.end()) {
                throw std::runtime_error(fmt::format("it names {} as no store of this game does", read.saveKey));
            }
            stores.push_back(std::move(read));
        }
    } catch (const std::exception& error) {
        // Written whole or not at all, so this is damage: the files hold what they hold.
        Log::Warning("The save journal is unreadable and was removed; the saves are loaded as they are. {}",
                     error.what());
        guarded.Remove();
        return;
    }

    const auto digestInFile = [this](const std::string& saveKey) {
        const std::optional<std::string> text = Peek(SaveMethodType::File, saveKey);
        return text ? DigestOf(*text) : std::string();
    };
    const bool isBorneOut = std::ranges::all_of(stores, [&](const Store& store) {
        const std::string found = digestInFile(store.saveKey);
        return found == store.before || found == DigestOf(store.text);
    });
    if (!isBorneOut) {
        // Something stored since, as a build without the journal does: the files are newer than it.
        Log::Warning("The save journal is older than the saves and was removed.");
        guarded.Remove();
        return;
    }

    std::vector<std::string> finished;
    try {
        for (const Store& store : stores) {
            if (digestInFile(store.saveKey) != DigestOf(store.text)) {
                StampAsNewest(store.saveKey, SaveMethodType::File, store.text);
                SaveSaveFile(store.saveKey, store.text);
                finished.push_back(store.saveKey);
            }
        }
    } catch (const std::exception& error) {
        std::vector<std::string> saveKeys;
        for (const Store& store : stores) {
            saveKeys.push_back(store.saveKey);
        }
        holdUntilNextStart(saveKeys, fmt::format("could not be finished ({})", error.what()));
        return;
    }
    guarded.Remove();
    if (!finished.empty()) {
        Log::Warning("The last run ended while it stored {}; the store was finished.", fmt::join(finished, ", "));
    }
}

void SaveManager::SaveClassAtFrameEnd(std::type_index saveClassType) {
    if (!_instance || !Engine::Application::IsInFrame()) {
        SaveClass(saveClassType, false);
        return;
    }
    std::erase(_instance->_dueClasses, saveClassType);
    _instance->_dueClasses.push_back(saveClassType);
}

void SaveManager::SendOnceStored(std::span<const std::type_index> saveClassTypes, std::function<void()> send) {
    if (!_instance) {
        // Stored now; told once the settings that name it are on the disk too.
        if (SaveClasses(saveClassTypes, false)) {
            Engine::Application::SendOnceStored(std::move(send));
            Engine::Application::Store();
        }
        return;
    }
    // Waiting before the store is asked for: outside a frame, the store is made at once.
    _instance->_unstoredReports.push_back({{saveClassTypes.begin(), saveClassTypes.end()}, std::move(send)});
    for (const std::type_index saveClassType : saveClassTypes) {
        SaveClassAtFrameEnd(saveClassType);
    }
}

void SaveManager::MarkStored(std::type_index saveClassType) {
    if (!_instance) {
        // Reports wait only for a running save manager's stores.
        return;
    }
    std::erase_if(_instance->_unstoredReports, [saveClassType](UnsentReport& report) {
        std::erase(report.classes, saveClassType);
        if (!report.classes.empty()) {
            return false;
        }
        Engine::Application::SendOnceStored(std::move(report.send));
        return true;
    });
}

void SaveManager::SaveDueClasses() {
    const std::vector<std::type_index> due = std::exchange(_dueClasses, {});
    if (!due.empty()) {
        WithFiles([&](Files& files) { files.SaveClasses(due, false); });
    }
}

void SaveManager::LoadClass(std::type_index saveClassType, bool isAutoLoad) {
    const SaveClassType* saveClass = Find(saveClassType);
    if (saveClass == nullptr) {
        Log::Error("{} class is can not be loaded this type.", Engine::FullTypeName(saveClassType));
        return;
    }
    WithFiles([&](Files& files) { files.LoadClass(*saveClass, isAutoLoad); });
}

void SaveManager::Files::LoadClass(const SaveClassType& saveClass, bool isAutoLoad) {
    const std::string& saveKey = saveClass.SaveKey();
    bool wasFilled = false;
    std::string text;
    const auto holdUnread = [&] {
        _unreadSaveKeys.insert(saveKey);
        // What the settings hold was told of the save as it is stored, and this run plays an older one or none: they
        // are held with it, so that nothing that is told once is told again of what it replays.
        StoredSettings::Hold();
    };
    try {
        if (_unfinishedSaveKeys.contains(saveKey)) {
            throw Engine::FileError("the store that the last run left of it is unfinished");
        }
        SaveMethodType place = _saveMethod;
        text = Load(saveKey, place);
        wasFilled = Fill(saveClass, text, place);
        _unreadSaveKeys.erase(saveKey);
        if (place == SaveMethodType::StoredSettings ? StoredSettings::IsHeld() : FileOf(saveKey).IsHeld()) {
            // Filled from the last good copy of a file that the disk failed to give: the newer text may well be in
            // it, and is not stored over in this run.
            holdUnread();
        }
    } catch (...) {
        // Not a damaged text, but a failure to read it at all: what is stored may well be sound, so it stays as it is
        // and nothing is stored over it in this run.
        wasFilled = false;
        RestoreAllFields(saveClass);
        holdUnread();
        Log::Error("The save {} could not be loaded: {}. The game goes on with its defaults, and leaves the save as it "
                   "is stored.",
                   saveKey, ReasonOf(std::current_exception()));
    }
    if (saveClass.onLoaded) {
        saveClass.onLoaded();
    }
    if (!wasFilled) {
        return;
    }

    if (_isShowDebugLog) {
        Log::Info("{}", text);
        Log::Info("{} class has been loaded successfully.", saveClass.fullName);
    }
    OnSaveClassLoaded.Raise(saveClass.type, isAutoLoad);
}

void SaveManager::SaveAllClasses(bool isAutoSave) {
    WithFiles([&](Files& files) { files.SaveAllClasses(isAutoSave); });
}

void SaveManager::LoadAllClasses(bool isAutoLoad) {
    WithFiles([&](Files& files) { files.LoadAllClasses(isAutoLoad); });
}

void SaveManager::Files::SaveAllClasses(bool isAutoSave) {
    if (!HasSaveClasses()) {
        return;
    }

    // Each class on its own, not a payment: one that cannot be stored holds back no other.
    std::vector<std::type_index> types;
    for (const SaveClassType& saveClass : _saveClassList) {
        if (!_unreadSaveKeys.contains(saveClass.SaveKey())) {
            types.push_back(saveClass.type);
        }
    }
    if (SaveClasses(types, isAutoSave)) {
        OnAllSaveClassesSaved.Raise(isAutoSave);
    }
}

void SaveManager::Files::LoadAllClasses(bool isAutoLoad) {
    if (!HasSaveClasses()) {
        return;
    }

    for (const SaveClassType& saveClass : _saveClassList) {
        LoadClass(saveClass, isAutoLoad);
    }
    OnAllSaveClassesLoaded.Raise(isAutoLoad);
}

bool SaveManager::Save(const std::string& saveKey, const std::string& text) {
    return WithFiles([&](Files& files) { return files.Save(saveKey, text); });
}

std::string SaveManager::Load(const std::string& saveKey) {
    return WithFiles([&](Files& files) { return files.Load(saveKey); });
}

bool SaveManager::Files::Save(const std::string& saveKey, const std::string& text) {
    const std::pair<std::string, std::string> texts[] = {{saveKey, text}};
    if (!StampAll(texts)) {
        return false;
    }
    try {
        Write(saveKey, text);
    } catch (const Engine::FileError& error) {
        ReportStoreFailure(saveKey, error);
        return false;
    }

    _storeFailures.Forget(saveKey);
    SetLastSaveMethodType(_saveMethod);
    return true;
}

/// The stamp goes first: a copy is never on disk before what vouches for it, and a stamp that cannot be written fails
/// the store before anything is.
bool SaveManager::Files::StampAll(std::span<const std::pair<std::string, std::string>> texts) {
    if (_saveMethod != SaveMethodType::StoredSettings && _saveMethod != SaveMethodType::File) {
        Log::Error("Invalid SaveMethodType");
        return false;
    }
    for (const auto& [saveKey, text] : texts) {
        try {
            if (GetLastSaveMethodType() != _saveMethod) {
                MoveStoredTexts();
            }
            StampAsNewest(saveKey, _saveMethod, text);
        } catch (const Engine::FileError& error) {
            ReportStoreFailure(saveKey, error);
            return false;
        }
    }
    return true;
}

/// A full or read-only disk fails every store alike: one error for each cause until the class is stored again.
void SaveManager::Files::ReportStoreFailure(const std::string& saveKey, const Engine::FileError& error) {
    if (_storeFailures.Changed(saveKey, error.what())) {
        Log::Error("The save {} could not be stored. {}", saveKey, error.what());
    }
}

/// A copy that cannot be read is kept aside, and the copy in the other place, if there is one, is read instead.
std::string SaveManager::Files::Load(const std::string& saveKey) {
    SaveMethodType place = _saveMethod;
    return Load(saveKey, place);
}

std::string SaveManager::Files::Load(const std::string& saveKey, SaveMethodType& place) {
    // A value in the settings that is no save text at all, not a text or a text that holds no object, is no copy of
    // the class: where a save file stands beside it, the file and the stamps decide as though the settings held none,
    // and the value is kept aside. Without a file, the settings' last good copy gives the class (see Fill).
    if (StoredSettings::HasKey(saveKey) && Holds(SaveMethodType::File, saveKey)) {
        const bool isText = StoredSettings::HasString(saveKey);
        if (!isText || !SaveNode::SplitObject(StoredSettings::GetString(saveKey))) {
            KeepAside(saveKey, SaveMethodType::StoredSettings,
                      isText ? "Its text holds no object." : "It is stored as a number, not as a text.");
        }
    }
    std::optional<SaveMethodType> damaged;
    for (std::optional<SaveMethodType> newest = NewestPlaceOf(saveKey); newest && newest != damaged;
         newest = NewestPlaceOf(saveKey)) {
        try {
            place = *newest;
            return Read(saveKey, place);
        } catch (const std::runtime_error& error) {
            if (Engine::GuardedFile::IsPassingFailure(error)) {
                throw;
            }
            KeepAside(saveKey, place, error.what());
            damaged = newest;
        }
    }
    return {};
}

bool SaveManager::DeleteSaveClass(std::type_index saveClassType) {
    const SaveClassType* saveClass = Find(saveClassType);
    return saveClass != nullptr && WithFiles([&](Files& files) { return files.DeleteSaveClass(*saveClass); });
}

bool SaveManager::Files::DeleteSaveClass(const SaveClassType& saveClass) {
    if (!Save(saveClass.SaveKey(), "")) {
        return false;
    }
    _unreadSaveKeys.erase(saveClass.SaveKey());

    ResetSaveClass(saveClass.type);
    if (_isShowDebugLog) {
        Log::Info("{} save data has been deleted successfully.", saveClass.fullName);
    }
    OnSaveClassDeleted.Raise(saveClass.type);
    return true;
}

void SaveManager::DeleteAllSaveClasses() {
    bool areAllDeleted = true;
    WithFiles([&](Files& files) {
        for (const SaveClassType& saveClass : _saveClassList) {
            areAllDeleted &= files.DeleteSaveClass(saveClass);
        }
    });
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

void SaveManager::RestoreDefaults() {
    for (const SaveClassType& saveClass : _saveClassList) {
        RestoreAllFields(saveClass);
    }
}

void SaveManager::CacheSaveClassDefaults() {
    for (SaveClassType& saveClass : _saveClassList) {
        saveClass.defaults = saveClass.captureValues();
    }
}

void SaveManager::SaveSaveFile(const std::string& saveKey, std::string_view text) {
    WithFiles([&](Files& files) { files.SaveSaveFile(saveKey, text); });
}

std::string SaveManager::ReadSaveFile(const std::string& saveKey) {
    return WithFiles([&](Files& files) { return files.ReadSaveFile(saveKey); });
}

void SaveManager::DeleteSaveFile(const std::string& saveKey) {
    WithFiles([&](Files& files) { files.DeleteSaveFile(saveKey); });
}

void SaveManager::Files::SaveSaveFile(const std::string& saveKey, std::string_view text) {
    SaveFile::Write(FileOf(saveKey), text, Hash());
}

std::string SaveManager::Files::ReadSaveFile(const std::string& saveKey) {
    return SaveFile::Read(FileOf(saveKey), Hash());
}

void SaveManager::Files::DeleteSaveFile(const std::string& saveKey) {
    FileOf(saveKey).Remove();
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
    Engine::Application::OnFrameEnd.Subscribe(this, &SaveManager::SaveDueClasses);
    _saveMethod = saveMethod;
    _isShowDebugLog = isShowDebugLog;

    WithFiles([&](Files& files) {
        try {
            files.FinishJournal();
        } catch (const std::exception& error) {
            // Only the removal of a journal that is done with can fail here: the next start finds it out of date.
            Log::Error("The save journal could not be removed. {}", error.what());
        }
        files.LocateStoredTexts();
        if (isAutoLoadAtAwake) {
            files.LoadAllClasses(true);
            if (GetLastSaveMethodType() != _saveMethod) {
                files.SaveAllClasses(true);
            }
        }
    });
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

void SaveManager::AutoSave(AutoSaveMode occasion, const Engine::Event<>& onBeforeSave) {
    SaveDueClasses();
    if ((autoSaveMode & occasion) != 0) {
        onBeforeSave.Raise();
        WithFiles([](Files& files) { files.SaveAllClasses(true); });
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

/// Only a text that is no object at all, without a last good copy, costs the whole class; any other damage costs what
/// it touches, and what the last good copy holds of that comes from there.
bool SaveManager::Files::Fill(const SaveClassType& saveClass, const std::string& text, SaveMethodType place) {
    if (text.empty()) {
        return false;
    }

    const std::string& saveKey = saveClass.SaveKey();
    SaveReadReport report;
    try {
        report = saveClass.deserialize(text, [&] { return LastGoodText(saveKey, place); });
    } catch (const SaveFormatError& error) {
        RestoreAllFields(saveClass);
        MarkPlace(saveKey, place, false);
        KeepAside(saveKey, place, error.what());
        return false;
    }
    const bool isWhole = report.IsWhole() && report.fromLastGood.empty();
    MarkPlace(saveKey, place, isWhole);
    if (isWhole) {
        return true;
    }

    for (const std::string& field : report.untakenFields) {
        const auto value = std::ranges::find(saveClass.defaults, field, &SaveClassType::FieldValue::field);
        if (value != saveClass.defaults.end()) {
            value->restore();
        }
    }
    std::vector<std::string> damage;
    if (!report.passedOver.empty()) {
        damage.push_back(fmt::format("The save {} held values that could not be read, and they were passed over: {}.",
                                     saveKey, fmt::join(report.passedOver, ", ")));
    }
    if (!report.repeatedKeys.empty()) {
        damage.push_back(fmt::format("The save {} held keys more than once, of which the first value counts: {}.",
                                     saveKey, fmt::join(report.repeatedKeys, ", ")));
    }
    if (!report.fromLastGood.empty()) {
        damage.push_back(fmt::format("{} lacked, or could not give, {}, which came from its last good copy.",
                                     report.passedOver.empty() && report.repeatedKeys.empty()
                                         ? fmt::format("The save {}", saveKey)
                                         : std::string("It"),
                                     fmt::join(report.fromLastGood, ", ")));
    }
    const bool isKept = KeepFoundCopy(saveKey, text, place);
    Log::Warning("{} Everything else was loaded{}.", fmt::join(damage, " "),
                 isKept ? ", and the text as found was kept aside" : "");
    return true;
}

void SaveManager::Files::MarkPlace(const std::string& saveKey, SaveMethodType place, bool isWhole) {
    if (place == SaveMethodType::File) {
        if (isWhole) {
            FileOf(saveKey).MarkWhole();
        } else {
            FileOf(saveKey).MarkDamaged();
        }
    } else if (!isWhole) {
        StoredSettings::MarkDamaged(saveKey);
    }
}

std::optional<std::string> SaveManager::Files::LastGoodText(const std::string& saveKey, SaveMethodType place) {
    return place == SaveMethodType::File ? SaveFile::ReadLastGood(FileOf(saveKey), Hash())
                                         : StoredSettings::LastGoodString(saveKey);
}

Engine::GuardedFile& SaveManager::Files::FileOf(const std::string& saveKey) {
    const Engine::Path file = SaveFile::PathOf(saveKey);
    return _files.try_emplace(file, file).first->second;
}

/// A stamp or the journal: an older one brought back would name less, or finish a store that was done since.
Engine::GuardedFile& SaveManager::Files::FileWithoutCopy(const Engine::Path& file) {
    return _files.try_emplace(file, file, Engine::GuardedFile::Copy::None).first->second;
}

/// A save file is kept as it was found, enciphered, beside itself: its text never goes into the settings in the
/// clear. Says whether a copy was kept.
bool SaveManager::Files::KeepFoundCopy(const std::string& saveKey, const std::string& text, SaveMethodType place) {
    if (place == SaveMethodType::StoredSettings) {
        return IsOnDisk(KeepTextAside(saveKey, text));
    }
    const Engine::GuardedFile& guarded = FileOf(saveKey);
    if (guarded.IsHeld()) {
        return false;
    }
    try {
        if (const std::optional<std::string> bytes = Engine::GuardedFile::ReadBounded(guarded.File())) {
            Engine::FileSystem::KeepCopy(guarded.File(), *bytes);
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

/// Whatever is written from a read that found damage, wherever it goes, never becomes a last good copy there. The
/// place read from keeps what its reader found: the save file's guarded file, or the stored settings by key.
void SaveManager::Files::Write(const std::string& saveKey, const std::string& text) {
    if (FileOf(saveKey).IsDamaged() || StoredSettings::IsDamaged(saveKey)) {
        MarkPlace(saveKey, _saveMethod, false);
    }
    if (_saveMethod == SaveMethodType::StoredSettings) {
        StoredSettings::SetString(saveKey, text);
    } else if (text.empty()) {
        DeleteSaveFile(saveKey);
    } else {
        SaveSaveFile(saveKey, text);
    }
}

std::string SaveManager::Files::Read(const std::string& saveKey, SaveMethodType place) {
    if (place == SaveMethodType::File) {
        return ReadSaveFile(saveKey);
    }
    // A value stored as a number is read as the text that is no object which it is, so that the class comes from its
    // last good copy as from any such text, and the value is kept aside as found.
    return StoredSettings::GetAsText(saveKey).value_or("");
}

/// Where both places hold a copy, the copies themselves decide, as far as the stamps know them:
/// - a place whose stamp lags the other's is from before it, as a settings file or a save file brought back with its
///   stamp is, and its copy is the older unless that was named as outdated too. Settings without a stamp lag a file's
///   stamp that names any copy. A copy that the other place's stamp names as the newest never lags: a stamp key lost
///   beside the newest settings copy changes nothing, nor does a stamp file lost beside the newest file copy, and a
///   copy never vouches for itself;
/// - otherwise a copy named as outdated is the older, and of two, the one named later is the newer;
/// - otherwise, as after a build without stamps wrote a copy (which no stamp knows), the record of the last method
///   decides, as it does in every build.
std::optional<SaveManager::SaveMethodType> SaveManager::Files::NewestPlaceOf(const std::string& saveKey) {
    using enum SaveMethodType;
    const bool isInSettings = Holds(StoredSettings, saveKey);
    const bool isInFile = Holds(File, saveKey);
    if (!isInSettings || !isInFile) {
        return isInSettings ? std::optional(StoredSettings) : isInFile ? std::optional(File) : std::nullopt;
    }

    const std::optional<std::string> settingsStamp = StampOf(StoredSettings, saveKey);
    const std::optional<std::string> fileStamp = StampOf(File, saveKey);
    const StampText stamps[] = {Parse(settingsStamp.value_or("")), Parse(fileStamp.value_or(""))};
    const StampText& ofSettings = stamps[0];
    const StampText& ofFile = stamps[1];
    const auto digestIn = [&](SaveMethodType place) {
        const std::optional<std::string> text = Peek(place, saveKey);
        return text ? DigestOf(*text) : std::string();
    };
    const std::string inSettings = digestIn(StoredSettings);
    const std::string inFile = digestIn(File);
    if (inFile.empty()) {
        // Neither the save file nor its last good copy can be read, so no stamp can vouch for the other copy: the file
        // is read, and its damage is kept aside before the other copy is read, or the disk that fails holds it.
        return File;
    }
    const auto isNamed = [&](const std::string& digest) {
        return std::ranges::any_of(stamps, [&](const StampText& stamp) { return Names(stamp.outdated, digest); });
    };
    const bool isSettingsOutdated = isNamed(inSettings);
    const bool isFileOutdated = isNamed(inFile);

    // A stamp key that names no copy, as the counter stamps of an earlier build, says nothing of when the settings
    // were written. A missing stamp file says nothing of the save file: the settings' stamp names the file copies this
    // build wrote beside them, and an unnamed one may be what an earlier build wrote later.
    const Lag settingsLag = settingsStamp             ? LagOf(ofSettings, ofFile)
                            : ofFile.outdated.empty() ? Lag::None
                                                      : Lag::ByNames;
    const Lag fileLag = fileStamp ? LagOf(ofFile, ofSettings) : Lag::None;
    // A count is a number that anything can have set: it never makes a copy named as outdated the newer.
    const auto isBehind = [](Lag lag, bool isOtherOutdated) {
        return lag == Lag::ByNames || (lag == Lag::ByCount && !isOtherOutdated);
    };
    const bool isSettingsBehind =
        !isSettingsOutdated && !Names(ofFile.newest, inSettings) && isBehind(settingsLag, isFileOutdated);
    const bool isFileBehind =
        !isFileOutdated && !Names(ofSettings.newest, inFile) && isBehind(fileLag, isSettingsOutdated);
    if (isSettingsBehind != isFileBehind) {
        return isSettingsBehind ? File : StoredSettings;
    }
    if (isSettingsOutdated != isFileOutdated) {
        return isSettingsOutdated ? File : StoredSettings;
    }
    if (isSettingsOutdated) {
        for (const StampText& stamp : stamps) {
            const auto settingsAt = std::ranges::find(stamp.outdated, inSettings);
            const auto fileAt = std::ranges::find(stamp.outdated, inFile);
            if (settingsAt != stamp.outdated.end() && fileAt != stamp.outdated.end() && settingsAt != fileAt) {
                return settingsAt > fileAt ? StoredSettings : File;
            }
        }
    }
    return GetLastSaveMethodType();
}

bool SaveManager::Files::Holds(SaveMethodType place, const std::string& saveKey) {
    return place == SaveMethodType::File ? FileOf(saveKey).Exists() : StoredSettings::HasKey(saveKey);
}

std::optional<std::string> SaveManager::Files::Peek(SaveMethodType place, const std::string& saveKey) {
    if (place == SaveMethodType::StoredSettings) {
        return StoredSettings::HasString(saveKey) ? std::optional(StoredSettings::GetString(saveKey)) : std::nullopt;
    }
    const Engine::GuardedFile& guarded = FileOf(saveKey);
    std::optional<std::string> text = guarded.IsHeld() ? std::nullopt : SaveFile::Peek(guarded.File(), Hash());
    return text ? text : SaveFile::ReadLastGood(guarded, Hash());
}

std::optional<std::string> SaveManager::Files::StampOf(SaveMethodType place, const std::string& saveKey) {
    if (place == SaveMethodType::StoredSettings) {
        const std::string key = fmt::format("{}{}", StampPrefsKeyPrefix, saveKey);
        // An earlier build counted its stores in a number; no build writes any other kind.
        StoredSettings::Expect(key, {StoredSettings::Kind::String, StoredSettings::Kind::Int});
        if (!StoredSettings::HasKey(key)) {
            return std::nullopt;
        }
        // A counter is there, and names nothing.
        return StoredSettings::HasString(key) ? StoredSettings::GetString(key) : std::string();
    }

    if (const auto cached = _fileStamps.find(saveKey); cached != _fileStamps.end()) {
        return cached->second;
    }
    std::optional<std::string> stamp;
    const Engine::Path file = StampFileOf(saveKey);
    // A read that the disk fails follows the rule of every guarded file: tried again, then held, neither set aside nor
    // written over in this run, and telling nothing. A stamp keeps no last good copy: an older one names less.
    Engine::GuardedFile& guarded = FileWithoutCopy(file);
    try {
        if (std::optional<Engine::GuardedFile::Content> content = guarded.Read(); content && !content->isHeld) {
            stamp = std::move(content->bytes);
        }
    } catch (const Engine::FileError& error) {
        // Whatever stands there proves nothing, and is put out of the way of the next stamp.
        const std::optional<Engine::Path> kept = guarded.KeepAside();
        Log::Warning("The stamp of the save {} is unreadable{}, and tells nothing of which copy is newer. {}", saveKey,
                     kept ? fmt::format(" and was kept aside as {}", Engine::FileSystem::KeptAsName(file, *kept)) : "",
                     error.what());
    }
    _fileStamps[saveKey] = stamp;
    return stamp;
}

void SaveManager::Files::SetStamp(SaveMethodType place, const std::string& saveKey,
                                  const std::optional<std::string>& stamp) {
    if (place == SaveMethodType::StoredSettings) {
        const std::string key = fmt::format("{}{}", StampPrefsKeyPrefix, saveKey);
        if (stamp) {
            StoredSettings::SetString(key, *stamp);
        } else {
            StoredSettings::DeleteKey(key);
        }
        return;
    }

    // Kept as every stored file is: a stamp the disk failed to give in this run is neither written nor removed.
    Engine::GuardedFile& guarded = FileWithoutCopy(StampFileOf(saveKey));
    _fileStamps.erase(saveKey);
    if (stamp) {
        guarded.Write(*stamp);
    } else {
        guarded.Remove();
    }
    _fileStamps[saveKey] = stamp;
}

/// Both places name the outdated copy, so that either stamp alone still tells. A copy that was outdated stays older
/// than all that is written later, so a stamp keeps the newest few, and counts them all: an older copy brought back is
/// still known as one. Each copy stored is also named as the newest in the other place's stamp, on the disk before the
/// copy: a settings file can be brought back whole, or lose a key, and a save file can be brought back without its
/// stamp file, and the other place's stamp still tells their newest copy from an older one. The next store in the
/// other place outdates every copy named so, as well as the one that stands there.
void SaveManager::Files::StampAsNewest(const std::string& saveKey, SaveMethodType place, std::string_view text) {
    const SaveMethodType other = OtherMethod(place);
    const std::optional<std::string> otherText = Holds(other, saveKey) ? Peek(other, saveKey) : std::nullopt;
    if (!otherText || *otherText == text) {
        // A copy is outdated only once the newer one differs from it.
        return;
    }
    const std::string newest = DigestOf(text);
    // The stamp file first, as it is the one that can fail to be written.
    const std::array<SaveMethodType, 2> stampedPlaces = {SaveMethodType::File, SaveMethodType::StoredSettings};
    std::array<StampText, 2> founds;
    std::ranges::transform(stampedPlaces, founds.begin(),
                           [&](SaveMethodType stamped) { return Parse(StampOf(stamped, saveKey).value_or("")); });
    // Outdated now: the other place's copies that this place's stamp named as the newest, and the one standing there.
    const StampText& ownFound = founds[place == SaveMethodType::File ? 0 : 1];
    std::vector<std::string> outdated;
    for (const std::string& digest : ownFound.newest) {
        if (digest != newest) {
            outdated.push_back(digest);
        }
    }
    std::erase(outdated, DigestOf(*otherText));
    outdated.push_back(DigestOf(*otherText));
    // One count for both places, on from the larger, so that a stamp lost and begun again counts on with the other.
    std::uint64_t named = 0;
    for (const StampText& found : founds) {
        named = std::max<std::uint64_t>(named, found.named.value_or(found.outdated.size()));
    }
    const auto newNames = std::ranges::count_if(outdated, [&](const std::string& digest) {
        return std::ranges::any_of(founds, [&](const StampText& found) { return !Names(found.outdated, digest); });
    });
    named = std::min(named + static_cast<std::uint64_t>(newNames), MostCounted);
    for (std::size_t at = 0; at < stampedPlaces.size(); ++at) {
        const SaveMethodType stamped = stampedPlaces[at];
        const StampText& found = founds[at];
        StampText stamp = found;
        // The copy just written is the newest, even where its text is one that was outdated once.
        std::erase(stamp.outdated, newest);
        for (const std::string& digest : outdated) {
            if (!Names(stamp.outdated, digest)) {
                stamp.outdated.push_back(digest);
            }
        }
        if (newNames > 0) {
            stamp.named = named;
        }
        const std::size_t surplus = stamp.outdated.size() > MostNamed ? stamp.outdated.size() - MostNamed : 0;
        stamp.outdated.erase(stamp.outdated.begin(), stamp.outdated.begin() + static_cast<std::ptrdiff_t>(surplus));
        if (stamped == place) {
            stamp.newest.clear();
        } else {
            // A text stored again is the newest again.
            std::erase(stamp.newest, newest);
            stamp.newest.push_back(newest);
            const std::size_t older = stamp.newest.size() > MostNewest ? stamp.newest.size() - MostNewest : 0;
            stamp.newest.erase(stamp.newest.begin(), stamp.newest.begin() + static_cast<std::ptrdiff_t>(older));
        }
        if (stamp != found) {
            SetStamp(stamped, saveKey, Format(stamp));
        }
    }
    // A copy in a file is written at once, so the settings' stamp goes to the disk before it. Settings that are held
    // keep what they named.
    if (place == SaveMethodType::File && !StoredSettings::FlushIfChanged() && !StoredSettings::IsHeld()) {
        throw Engine::FileError("The settings, which name the save's newest copy, could not be written.");
    }
}

/// Loads take the newest copy wherever it is, but earlier builds follow the record, so it changes only once the new
/// place holds every class that can be read, and it reaches the disk before anything newer is put there. Only a copy
/// older than the one it replaces is written over, and the old copies stay.
void SaveManager::Files::MoveStoredTexts() {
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
            StampAsNewest(saveKey, _saveMethod, text);
            Write(saveKey, text);
        }
    }
    SetLastSaveMethodType(_saveMethod);
    StoredSettings::FlushIfChanged();
}

/// The copy leaves its place, and so does its stamp, so that a copy in the other place counts again.
void SaveManager::Files::KeepAside(const std::string& saveKey, SaveMethodType place, std::string_view reason) {
    bool isKept = false;
    std::optional<std::string> keptKey;
    if (place == SaveMethodType::File) {
        isKept = FileOf(saveKey).KeepAside().has_value();
    } else if (StoredSettings::HasKey(saveKey)) {
        // The settings no longer hold what they were read with: they are not read whole.
        StoredSettings::MarkDamaged(saveKey);
        keptKey = KeepTextAside(saveKey, std::nullopt);
        isKept = true;
    }

    if (isKept) {
        try {
            SetStamp(place, saveKey, std::nullopt);
        } catch (const Engine::FileError&) {
            // The copy in the other place, if any, stays the older.
        }
    }
    if (keptKey) {
        isKept = IsOnDisk(*keptKey);
    }
    Log::Error("The save {} is unreadable{}. {}", saveKey, isKept ? " and was kept aside" : "", reason);
}

/// Keeps a damaged text in the stored settings as "<save key>.corrupt.<n>", numbered on from the newest kept one, and
/// drops all but the newest MostKeptAside; the unnumbered "<save key>.corrupt" of earlier versions counts as the
/// oldest. Without a text, the stored one is moved there.
std::string SaveManager::KeepTextAside(const std::string& saveKey, std::optional<std::string_view> text) {
    const Engine::FileSystem::KeptCopyNames names =
        Engine::FileSystem::NameKeptCopy(saveKey, StoredSettings::KeysStartingWith(saveKey + ".corrupt"));
    if (text) {
        StoredSettings::SetString(names.next, *text);
    } else {
        StoredSettings::RenameKey(saveKey, names.next);
    }
    for (const std::string& surplus : names.surplus) {
        StoredSettings::DeleteKey(surplus);
    }
    return names.next;
}

/// A text kept aside in the settings is kept only once they are written with it: held settings are not written, a write
/// may fail, and settings too large give way with what they keep aside first.
bool SaveManager::IsOnDisk(const std::string& keptKey) {
    return StoredSettings::FlushIfChanged() && StoredSettings::HasKey(keptKey);
}

/// Loads go by the record of the last method. A record that names no method is damaged, and one that names a place
/// without saves while the other place has some is out of date, as after the loss of the settings: going by either
/// would load nothing and then store defaults over the saves. Where both places hold saves, the present method's are
/// the newer, since a change of method copies everything to the new place and leaves the old copies.
void SaveManager::Files::LocateStoredTexts() {
    StoredSettings::Expect(LastSaveMethodTypePrefsKey, {StoredSettings::Kind::Int});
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
        found = HoldsSavesIn(present) || !HoldsSavesIn(OtherMethod(present)) ? present : OtherMethod(present);
        Log::Error("The setting {} names no save method{}; the saves are read from {}.", LastSaveMethodTypePrefsKey,
                   record != Unreadable ? fmt::format(" ({})", record) : "", Engine::EnumName(found));
    } else if (!HoldsSavesIn(found) && HoldsSavesIn(OtherMethod(found))) {
        found = OtherMethod(found);
        Log::Warning("The saves are kept by {}, not where the setting {} says; they are read from there.",
                     Engine::EnumName(found), LastSaveMethodTypePrefsKey);
    } else {
        return;
    }
    SetLastSaveMethodType(found);
}

bool SaveManager::Files::HoldsSavesIn(SaveMethodType method) {
    return std::ranges::any_of(_saveClassList,
                               [this, method](const SaveClassType& saved) { return Holds(method, saved.SaveKey()); });
}

void SaveManager::RefuseWithoutEngine() {
    static Engine::TellOnce refusals;
    if (refusals.First("no engine")) {
        Log::Error("The save system reads and writes nothing while no engine runs.");
    }
}

void SaveManager::SaveUnlessPlaying(std::type_index saveClassType) {
    if (!_instance) {
        SaveClass(saveClassType, false);
    }
}

} // namespace Tovarin::Utility::GenericUtilities
