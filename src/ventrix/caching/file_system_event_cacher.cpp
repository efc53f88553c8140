#include "ventrix/caching/file_system_event_cacher.h"

#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/security_utils.h"
#include "ventrix/core/constants.h"
#include "ventrix/core/ventrix_logs.h"
#include "ventrix/utilities/io_utils.h"

namespace Tovarin::Ventrix::Caching {
namespace {

namespace FileSystem = Engine::FileSystem;
namespace SecurityUtils = Sdk::Utilities::SecurityUtils;
using Engine::Path;

constexpr std::string_view NamePrefix = "events_";
constexpr std::string_view NameEnding = ".dat";
/// Leaves room to count on from any number that is found.
constexpr std::size_t MaxNumberDigits = 18;

std::optional<std::int64_t> NumberInName(const Path& file) {
    const std::string name = file.filename().string();
    if (!name.starts_with(NamePrefix) || !name.ends_with(NameEnding)) {
        return std::nullopt;
    }

    const std::string digits = name.substr(NamePrefix.size(), name.size() - NamePrefix.size() - NameEnding.size());
    return digits.size() <= MaxNumberDigits ? Engine::ParseText<std::int64_t>(digits) : std::nullopt;
}

/// A rewrite renews a file's creation time, so that counts only where the name has no number.
std::vector<Path> ListInUploadOrder(const Path& folder) {
    std::multimap<std::int64_t, Path> filesByAge;
    for (Engine::FileEntry& entry : FileSystem::List(folder)) {
        const std::int64_t age = NumberInName(entry.path).value_or(Engine::Calendar::UnixSeconds(entry.created));
        filesByAge.emplace(age, std::move(entry.path));
    }

    std::vector<Path> files;
    for (auto& [age, file] : filesByAge) {
        files.push_back(std::move(file));
    }
    return files;
}

/// Nothing for a damaged line.
std::optional<JObject> ReadEvent(std::string_view line, std::string_view passPhrase) {
    try {
        JObject event = Engine::ParseJson(SecurityUtils::Decrypt(line, passPhrase), "cache line");
        if (!event.is_object()) {
            throw Engine::Error("The line holds no JSON object");
        }
        return event;
    } catch (const std::runtime_error& error) {
        VentrixLogs::Warning(fmt::format("Error when reading event: {}! Skipping event...", error.what()),
                             "GetEventsFromFile");
        return std::nullopt;
    }
}

} // namespace

FileSystemCachedData::FileSystemCachedData(Path file, EventList events)
    : _events(std::move(events)), _fileInfo(std::move(file)) {}

FileSystemCachedData::~FileSystemCachedData() = default;

void FileSystemCachedData::SetEvents(EventList events) {
    _events = std::move(events);
}

FileSystemEventCacher::FileSystemEventCacher()
    : ROOT_DIR(Engine::Paths::Data() / Constants::EVENT_CACHE_DIR),
      _passPhrase(Engine::Config::Text("storage.json", "storagePassPhrase")) {
    FileSystem::CreateFolder(ROOT_DIR);
    FetchCachedFiles();
    SetCurrentEventCacheFilePath();
}

int FileSystemEventCacher::MaxEventCountInFile() const {
    const std::scoped_lock lock(_listLock);
    return _maxEventCountInFile;
}

void FileSystemEventCacher::SetMaxEventCountInFile(int count) {
    const std::scoped_lock lock(_listLock);
    _maxEventCountInFile = count;
}

bool FileSystemEventCacher::CacheEvent(const JObject& eventObj) {
    const std::string text = Engine::ToJsonText(eventObj);
    if (VentrixLogs::IsEnabled(Sdk::LogLevel::Info)) {
        VentrixLogs::Info("Cache Event: " + Sdk::SDKLog::Mask(text), TAG);
    }
    const std::string line = ToLine(text);

    const std::scoped_lock lock(_listLock);
    const bool isCached =
        Utilities::IOUtils::AppendStringToFile(_currentEventCacheFilePath, _mayEndInTornLine ? "\n" + line : line);
    _mayEndInTornLine = !isCached;

    if (++_eventCountInFile == 1) {
        AddFileToList(_currentEventCacheFilePath);
    }
    if (_eventCountInFile > _maxEventCountInFile) {
        SetCurrentEventCacheFilePath();
    }
    return isCached;
}

Batches FileSystemEventCacher::GetEvents(const std::stop_token& stop) {
    const std::scoped_lock lock(_uploadLock);

    Batches batches;
    for (const Path& file : CloseCurrentFile()) {
        if (stop.stop_requested()) {
            break;
        }
        if (std::optional<EventList> events = GetEventsFromFile(file)) {
            batches.push_back(std::make_unique<FileSystemCachedData>(file, std::move(*events)));
        }
    }
    return batches;
}

void FileSystemEventCacher::OnTrackResult(bool success, const ICachedData& cachedData, const EventList* failedEvents) {
    const Path& file = dynamic_cast<const IFileSystemCachedData&>(cachedData).FileInfo();

    const std::scoped_lock lock(_uploadLock);
    if (!success && failedEvents != nullptr) {
        UpdateFileWithEvents(file, *failedEvents);
    } else {
        RemoveFile(file);
    }
}

void FileSystemEventCacher::FetchCachedFiles() {
    for (const Path& file : ListInUploadOrder(ROOT_DIR)) {
        const std::string name = file.filename().string();
        if (!name.starts_with('.')) {
            AddFileToList(file);
            continue;
        }

        // This also clears away what an interrupted rewrite has left.
        VentrixLogs::Warning("File name can not start with dot(.) -> " + name, "FetchCachedFiles");
        Engine::RunLogged([&] { FileSystem::Remove(file); });
    }
}

void FileSystemEventCacher::SetCurrentEventCacheFilePath() {
    VentrixLogs::Info("Events file name updated", TAG);

    std::int64_t number = std::max<std::int64_t>(Engine::Calendar::UnixSeconds(), _highestFileNumber + 1);
    do {
        _currentEventCacheFilePath = ROOT_DIR / fmt::format("{}{}{}", NamePrefix, number++, NameEnding);
    } while (FileSystem::Exists(_currentEventCacheFilePath));

    _eventCountInFile = 0;
    _mayEndInTornLine = false;
}

void FileSystemEventCacher::AddFileToList(const Path& file) {
    _cachedFiles.push_back(file);
    _highestFileNumber = std::max(_highestFileNumber, NumberInName(file).value_or(0));
}

std::list<Path> FileSystemEventCacher::CloseCurrentFile() {
    const std::scoped_lock lock(_listLock);
    SetCurrentEventCacheFilePath();
    return _cachedFiles;
}

void FileSystemEventCacher::RemoveFileFromList(const Path& file) {
    const std::scoped_lock lock(_listLock);
    if (const auto entry = std::ranges::find(_cachedFiles, file); entry != _cachedFiles.end()) {
        _cachedFiles.erase(entry);
    }
}

void FileSystemEventCacher::RemoveFile(const Path& file) {
    // In this order, a sent file that cannot be deleted is sent again once a launch instead of once a pass.
    RemoveFileFromList(file);
    FileSystem::Remove(file);
}

std::optional<EventList> FileSystemEventCacher::GetEventsFromFile(const Path& file) {
    VentrixLogs::Info(fmt::format("Found '{}' File", file.filename().string()), TAG);

    const std::optional<std::string> text = Utilities::IOUtils::ReadAllFromFile(file);
    if (!text) {
        // One that is there but could not be read stays listed for the next pass.
        if (!FileSystem::Exists(file)) {
            VentrixLogs::Warning("Error when reading file: it does not exist! Removing file...", TAG);
            RemoveFileFromList(file);
        }
        return std::nullopt;
    }

    std::vector<std::string_view> lines = Engine::SplitText(*text, '\n');
    std::erase(lines, "");
    if (lines.empty()) {
        VentrixLogs::Warning("File is empty! Removing file...", TAG);
        RemoveFile(file);
        return std::nullopt;
    }

    EventList events;
    for (const std::string_view line : lines) {
        if (std::optional<JObject> event = ReadEvent(line, _passPhrase)) {
            events.push_back(std::move(*event));
        }
    }
    return events;
}

void FileSystemEventCacher::UpdateFileWithEvents(const Path& file, const EventList& events) const {
    VentrixLogs::Info("UpdateFileWithEvents", TAG);

    std::string text;
    for (const JObject& event : events) {
        text += ToLine(Engine::ToJsonText(event));
    }
    FileSystem::Replace(file, text + '\n');
}

std::string FileSystemEventCacher::ToLine(std::string_view eventText) const {
    return SecurityUtils::Encrypt(eventText, _passPhrase) + '\n';
}

} // namespace Tovarin::Ventrix::Caching
