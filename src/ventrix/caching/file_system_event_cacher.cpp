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

/// A file that stands where a folder of the cache should be would keep every event out.
void KeepFileAsideOf(const Path& folder) {
    std::error_code error;
    if (!FileSystem::Exists(folder) || std::filesystem::is_directory(folder, error)) {
        return;
    }
    if (const std::optional<Path> kept = FileSystem::MoveAside(folder)) {
        VentrixLogs::Error(
            fmt::format("{} was a file; it was kept aside as {}", folder.string(), kept->filename().string()),
            "FileSystemEventCacher");
    }
}

/// What a file error says after the file's name: the same cause for every file.
std::string_view CauseOf(const Engine::FileError& error) {
    const std::string_view message = error.what();
    const std::size_t separator = message.rfind(": ");
    return separator == std::string_view::npos ? message : message.substr(separator + 2);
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
    KeepFileAsideOf(ROOT_DIR.parent_path());
    KeepFileAsideOf(ROOT_DIR);
    FileSystem::CreateFolder(ROOT_DIR);
    FetchCachedFiles();
    SetCurrentEventCacheFilePath();
}

FileSystemEventCacher::~FileSystemEventCacher() {
    const std::scoped_lock lock(_listLock);
    WriteUnwritten();
    if (const auto lost = _droppedEvents + static_cast<std::int64_t>(_unwritten.size()); lost > 0) {
        VentrixLogs::Error(fmt::format("{} events could not be cached and are lost.", lost), TAG);
    }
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
    _unwritten.push_back(line);
    if (_unwritten.size() > MaxUnwrittenEvents) {
        _unwritten.pop_front();
        ++_droppedEvents;
    }
    WriteUnwritten();
    // An event that waits is written once the disk takes one; a caller that sent it again would send it twice.
    return true;
}

bool FileSystemEventCacher::HasUnwrittenEvents() const {
    const std::scoped_lock lock(_listLock);
    return !_unwritten.empty();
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

void FileSystemEventCacher::WriteUnwritten() {
    while (!_unwritten.empty()) {
        const std::string& line = _unwritten.front();
        if (const std::optional<Engine::FileError> error = Utilities::IOUtils::TryAppendStringToFile(
                _currentEventCacheFilePath, _mayEndInTornLine ? "\n" + line : line)) {
            // Half a line may have reached a file; a file that the failure left missing holds none.
            _mayEndInTornLine = FileSystem::Exists(_currentEventCacheFilePath);
            ReportWriteFailure(*error);
            return;
        }

        _mayEndInTornLine = false;
        _unwritten.pop_front();
        if (++_eventCountInFile == 1) {
            AddFileToList(_currentEventCacheFilePath);
        }
        if (_eventCountInFile > _maxEventCountInFile) {
            SetCurrentEventCacheFilePath();
        }
    }

    if (!std::exchange(_writeFailure, {}).empty()) {
        if (const std::int64_t dropped = std::exchange(_droppedEvents, 0); dropped > 0) {
            VentrixLogs::Error(fmt::format("The event cache takes events again; {} older events that waited for it "
                                           "were dropped.",
                                           dropped),
                               TAG);
        } else {
            VentrixLogs::Info("The event cache takes events again.", TAG);
        }
    }
}

void FileSystemEventCacher::ReportWriteFailure(const Engine::FileError& error) {
    // A full disk or a closed folder refuses every event alike: that is told once, until it changes or clears.
    if (const std::string_view cause = CauseOf(error); cause != _writeFailure) {
        _writeFailure = cause;
        VentrixLogs::Error(error, "AppendStringToFile");
    }
}

void FileSystemEventCacher::AddFileToList(const Path& file) {
    _cachedFiles.push_back(file);
    _highestFileNumber = std::max(_highestFileNumber, NumberInName(file).value_or(0));
}

std::list<Path> FileSystemEventCacher::CloseCurrentFile() {
    const std::scoped_lock lock(_listLock);
    WriteUnwritten();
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
    std::vector<std::string_view> damaged;
    for (const std::string_view line : lines) {
        if (std::optional<JObject> event = ReadEvent(line, _passPhrase)) {
            events.push_back(std::move(*event));
        } else {
            damaged.push_back(line);
        }
    }
    if (!damaged.empty()) {
        KeepDamagedLines(file, damaged, events);
    }
    return events;
}

void FileSystemEventCacher::KeepDamagedLines(const Path& file, const std::vector<std::string_view>& damaged,
                                             const EventList& events) {
    std::string text;
    for (const std::string_view line : damaged) {
        text.append(line) += '\n';
    }

    const Path kept = ROOT_DIR.parent_path() / DamagedLinesFile;
    if (!Utilities::IOUtils::AppendStringToFile(kept, text)) {
        return;
    }
    VentrixLogs::Error(
        fmt::format("{} damaged lines of {} were moved to {}", damaged.size(), file.filename().string(), kept.string()),
        "GetEventsFromFile");

    // So that the next pass does not keep them a second time.
    try {
        UpdateFileWithEvents(file, events);
    } catch (const Engine::FileError& error) {
        VentrixLogs::Warning(error, "GetEventsFromFile");
    }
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
