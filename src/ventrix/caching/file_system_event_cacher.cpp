#include "ventrix/caching/file_system_event_cacher.h"

#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/security_utils.h"
#include "ventrix/core/constants.h"
#include "ventrix/core/ventrix_logs.h"
#include "ventrix/utilities/io_utils.h"

#include <algorithm>
#include <iterator>

namespace Tovarin::Ventrix::Caching {
namespace {

namespace FileSystem = Engine::FileSystem;
namespace SecurityUtils = Sdk::Utilities::SecurityUtils;
using Engine::Path;

constexpr std::string_view NamePrefix = "events_";
constexpr std::string_view NameEnding = ".dat";
constexpr char OffsetSeparator = '_';
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

/// Far beyond the longest line of an event that the stream takes; a longer one is passed over.
constexpr std::size_t LongestLine = std::size_t{16} << 20U;
constexpr std::size_t ReadBlock = std::size_t{64} << 10U;

/// Written as the program writes it, so that the name made from the number is the name that was read.
std::optional<std::int64_t> ParseNumber(std::string_view digits) {
    const std::optional<std::uint64_t> number = FileSystem::ParseNameNumber(digits);
    return number ? std::optional(static_cast<std::int64_t>(*number)) : std::nullopt;
}

/// The number of a cache file's name, and the offset of its first unsettled byte.
std::optional<std::pair<std::int64_t, std::uint64_t>> ParseName(std::string_view name) {
    if (!name.starts_with(NamePrefix) || !name.ends_with(NameEnding)) {
        return std::nullopt;
    }
    const std::string_view middle = name.substr(NamePrefix.size(), name.size() - NamePrefix.size() - NameEnding.size());
    const std::size_t separator = middle.find(OffsetSeparator);
    const std::optional<std::int64_t> number = ParseNumber(middle.substr(0, separator));
    if (!number) {
        return std::nullopt;
    }
    if (separator == std::string_view::npos) {
        return std::pair{*number, std::uint64_t{0}};
    }
    const std::optional<std::int64_t> offset = ParseNumber(middle.substr(separator + 1));
    if (!offset || *offset == 0) {
        return std::nullopt;
    }
    return std::pair{*number, static_cast<std::uint64_t>(*offset)};
}

/// Reads on from `offset` to the end of the line, without keeping it, and says how many bytes that took.
std::uint64_t PassOverLine(const Path& file, std::uint64_t offset, bool& atEnd) {
    std::uint64_t length = 0;
    while (true) {
        const std::optional<std::string> block = FileSystem::ReadRange(file, offset + length, ReadBlock);
        const std::size_t end = block ? block->find('\n') : std::string::npos;
        if (end != std::string::npos) {
            return length + end + 1;
        }
        length += block ? block->size() : 0;
        if (!block || block->size() < ReadBlock) {
            atEnd = true;
            return length;
        }
    }
}

/// A file that stands where a folder of the cache should be would keep every event out, and a link there would lead
/// them elsewhere: either is kept aside, and a folder made in its place.
void KeepFileAsideOf(const Path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
        return;
    }
    const std::string_view what = std::filesystem::is_symlink(status) ? "a link" : "a file";
    if (const std::optional<Path> kept = FileSystem::MoveAside(folder)) {
        VentrixLogs::Error(
            fmt::format("{} was {}; it was kept aside as {}", folder.string(), what, kept->filename().string()),
            "FileSystemEventCacher");
    }
}

// What is told once, until its cause changes or clears.
constexpr std::string_view WriteFailure = "write";
constexpr std::string_view DamagedLinesFailure = "damaged lines";
std::string ReadFailureOf(std::int64_t number) {
    return fmt::format("read {}", number);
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

FileSystemCachedData::FileSystemCachedData(Path file, EventList events, CacheFileWindow window)
    : _events(std::move(events)), _fileInfo(std::move(file)), _window(window) {}

FileSystemCachedData::~FileSystemCachedData() = default;

void FileSystemCachedData::SetEvents(EventList events) {
    _events = std::move(events);
}

FileSystemEventCacher::FileSystemEventCacher()
    : ROOT_DIR(Engine::Paths::Data() / Constants::EVENT_CACHE_DIR),
      _passPhrase(Engine::Config::Text("storage.json", "storagePassPhrase")) {
    KeepFileAsideOf(ROOT_DIR.parent_path());
    KeepFileAsideOf(ROOT_DIR);
    // Every file in the folder is a cache file, so what is kept aside from it is kept above it.
    FileSystem::KeepCopiesElsewhere(ROOT_DIR, ROOT_DIR.parent_path());
    FileSystem::CreateFolder(ROOT_DIR);
    FetchCachedFiles();
    SetCurrentEventCacheFilePath();
}

FileSystemEventCacher::~FileSystemEventCacher() {
    const std::scoped_lock lock(_listLock);
    WriteUnwritten();
    if (const auto lost = _droppedInRun - _droppedReported + static_cast<std::int64_t>(_unwritten.size()); lost > 0) {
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
        ++_droppedInRun;
    }
    WriteUnwritten();
    // An event that waits is written once the disk takes one; a caller that sent it again would send it twice.
    return true;
}

bool FileSystemEventCacher::HasUnwrittenEvents() const {
    const std::scoped_lock lock(_listLock);
    return !_unwritten.empty();
}

std::int64_t FileSystemEventCacher::DroppedEventCount() const {
    const std::scoped_lock lock(_listLock);
    return _droppedInRun;
}

Batches FileSystemEventCacher::GetEvents(const std::stop_token& stop) {
    const std::scoped_lock lock(_uploadLock);
    const std::int64_t endNumber = CloseCurrentFile();
    _pass = PassCursor{.endNumber = endNumber};
    return NextBatches(stop);
}

Batches FileSystemEventCacher::GetMoreEvents(const std::stop_token& stop) {
    const std::scoped_lock lock(_uploadLock);
    return NextBatches(stop);
}

void FileSystemEventCacher::OnTrackResult(bool success, const ICachedData& cachedData, const EventList* failedEvents) {
    const auto& batch = dynamic_cast<const FileSystemCachedData&>(cachedData);
    const CacheFileWindow& window = batch.Window();

    const std::scoped_lock lock(_uploadLock);
    const std::optional<std::uint64_t> sentOffset = SentOffsetOf(window.number);
    if (!sentOffset) {
        return;
    }
    if (window.begin != *sentOffset) {
        // An earlier window of the file is not settled: the file keeps both, and the next pass sends them again.
        return;
    }
    if (!success && failedEvents != nullptr && window.isWholeFile) {
        UpdateFileWithEvents(FilePath(window.number, 0), *failedEvents);
        return;
    }

    // A window of a larger file: what failed goes to the back of the cache, and the file keeps only what follows.
    if (!success && failedEvents != nullptr && !CacheAgain(*failedEvents)) {
        // Until they are on the disk, the window stays where it is; the next pass sends it again.
        return;
    }
    if (window.reachesEnd) {
        RemoveFile(window.number);
    } else {
        MoveSentOffset(window.number, window.end);
    }
}

void FileSystemEventCacher::FetchCachedFiles() {
    // Every file in the folder is a cache file, oldest first; one that bears no number of the cache's is given one in
    // that order, so that its events are sent like the others.
    std::vector<Engine::FileEntry> unnumbered;
    for (const Engine::FileEntry& entry : FileSystem::List(ROOT_DIR)) {
        const std::string name = entry.path.filename().string();
        if (name.starts_with('.')) {
            VentrixLogs::Warning("File name can not start with dot(.) -> " + name, "FetchCachedFiles");
            Engine::RunLogged([&] { FileSystem::Remove(entry.path); });
        } else if (const auto parsed = ParseName(name); parsed && !_cachedFiles.contains(parsed->first)) {
            AddFileToList(parsed->first, parsed->second);
        } else {
            unnumbered.push_back(entry);
        }
    }

    for (const Engine::FileEntry& entry : unnumbered) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(entry.created.time_since_epoch());
        std::int64_t number = std::max<std::int64_t>(seconds.count(), 1);
        while (_cachedFiles.contains(number) || FileSystem::Exists(FilePath(number, 0))) {
            ++number;
        }
        try {
            FileSystem::Rename(entry.path, FilePath(number, 0));
            AddFileToList(number);
        } catch (const Engine::FileError& error) {
            VentrixLogs::Error(error, "FetchCachedFiles");
        }
    }
}

void FileSystemEventCacher::SetCurrentEventCacheFilePath() {
    VentrixLogs::Info("Events file name updated", TAG);

    std::int64_t number = std::max<std::int64_t>(Engine::Calendar::UnixSeconds(), _highestFileNumber + 1);
    while (FileSystem::Exists(FilePath(number, 0))) {
        ++number;
    }
    _currentNumber = number;
    _currentEventCacheFilePath = FilePath(number, 0);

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
            AddFileToList(_currentNumber);
        }
        if (_eventCountInFile > _maxEventCountInFile) {
            SetCurrentEventCacheFilePath();
        }
    }

    if (_told.Forget(WriteFailure)) {
        if (const std::int64_t dropped = _droppedInRun - std::exchange(_droppedReported, _droppedInRun); dropped > 0) {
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
    if (_told.Changed(WriteFailure, CauseOf(error))) {
        VentrixLogs::Error(error, "AppendStringToFile");
    }
}

void FileSystemEventCacher::AddFileToList(std::int64_t number, std::uint64_t sentOffset) {
    _cachedFiles.emplace(number, sentOffset);
    _highestFileNumber = std::max(_highestFileNumber, number);
}

std::int64_t FileSystemEventCacher::CloseCurrentFile() {
    const std::scoped_lock lock(_listLock);
    WriteUnwritten();
    SetCurrentEventCacheFilePath();
    return _currentNumber;
}

std::optional<std::pair<std::int64_t, std::uint64_t>> FileSystemEventCacher::NextListedFile(std::int64_t number) const {
    const std::scoped_lock lock(_listLock);
    const auto entry = _cachedFiles.lower_bound(number);
    return entry == _cachedFiles.end() ? std::nullopt : std::optional(*entry);
}

std::optional<std::uint64_t> FileSystemEventCacher::SentOffsetOf(std::int64_t number) const {
    const std::scoped_lock lock(_listLock);
    const auto entry = _cachedFiles.find(number);
    return entry == _cachedFiles.end() ? std::nullopt : std::optional(entry->second);
}

void FileSystemEventCacher::RemoveFileFromList(std::int64_t number) {
    const std::scoped_lock lock(_listLock);
    _cachedFiles.erase(number);
}

void FileSystemEventCacher::RemoveFile(std::int64_t number) {
    const std::optional<std::uint64_t> sentOffset = SentOffsetOf(number);
    if (!sentOffset) {
        return;
    }
    // In this order, a sent file that cannot be deleted is sent again once a launch instead of once a pass.
    RemoveFileFromList(number);
    _told.Forget(ReadFailureOf(number));
    FileSystem::Remove(FilePath(number, *sentOffset));
}

void FileSystemEventCacher::MoveSentOffset(std::int64_t number, std::uint64_t offset) {
    const std::optional<std::uint64_t> sentOffset = SentOffsetOf(number);
    if (!sentOffset || *sentOffset >= offset) {
        return;
    }
    // The name carries the offset, so the file and what of it is settled change together.
    FileSystem::Rename(FilePath(number, *sentOffset), FilePath(number, offset));
    const std::scoped_lock lock(_listLock);
    _cachedFiles[number] = offset;
}

bool FileSystemEventCacher::CacheAgain(const EventList& events) {
    std::vector<std::string> lines;
    for (const JObject& event : events) {
        lines.push_back(ToLine(Engine::ToJsonText(event)));
    }

    // The events still lie in their window on the disk, which stays unsettled until they have been written again: a
    // refusing disk leaves them there rather than in memory, where they would push out events that are nowhere else.
    const std::scoped_lock lock(_listLock);
    WriteUnwritten();
    if (!_unwritten.empty()) {
        return false;
    }
    std::ranges::move(lines, std::back_inserter(_unwritten));
    WriteUnwritten();
    const bool isWritten = _unwritten.empty();
    // What is left is the end of these events alone; those written before the refusal go again with the window.
    _unwritten.clear();
    return isWritten;
}

Batches FileSystemEventCacher::NextBatches(const std::stop_token& stop) {
    Batches batches;
    std::size_t bytes = 0;
    while (_pass && !stop.stop_requested() && bytes < WindowBytes) {
        const auto file = NextListedFile(_pass->number);
        if (!file || file->first >= _pass->endNumber) {
            _pass.reset();
            break;
        }

        const auto [number, sentOffset] = *file;
        const std::uint64_t from = number == _pass->number ? std::max(_pass->offset, sentOffset) : sentOffset;
        std::optional<std::uint64_t> next;
        std::unique_ptr<FileSystemCachedData> batch = ReadWindow(number, sentOffset, from, WindowBytes - bytes, next);
        _pass->number = next ? number : number + 1;
        _pass->offset = next.value_or(0);
        if (batch) {
            bytes += batch->Window().end - batch->Window().begin;
            batches.push_back(std::move(batch));
        }
    }
    return batches;
}

std::unique_ptr<FileSystemCachedData> FileSystemEventCacher::ReadWindow(std::int64_t number, std::uint64_t sentOffset,
                                                                        std::uint64_t from, std::size_t maxBytes,
                                                                        std::optional<std::uint64_t>& next) {
    const Path file = FilePath(number, sentOffset);
    if (from == sentOffset) {
        VentrixLogs::Info(fmt::format("Found '{}' File", file.filename().string()), TAG);
    }
    const std::int64_t maxLines = std::max<std::int64_t>(std::int64_t{MaxEventCountInFile()} + 1, 1);

    // Whole lines from `from` on: a batch's worth, within the bytes allowed, or the one line that is longer.
    std::string text;
    bool atEnd = false;
    std::int64_t lineCount = 0;
    std::uint64_t passedOver = 0;
    try {
        while (!atEnd && lineCount < maxLines && text.size() < LongestLine &&
               (lineCount == 0 || text.size() < maxBytes)) {
            std::optional<std::string> block = FileSystem::ReadRange(file, from + text.size(), ReadBlock);
            if (!block && text.empty()) {
                VentrixLogs::Warning("Error when reading file: it does not exist! Removing file...", TAG);
                RemoveFileFromList(number);
                _told.Forget(ReadFailureOf(number));
                return nullptr;
            }
            atEnd = !block || block->size() < ReadBlock;
            lineCount += block ? std::ranges::count(*block, '\n') : 0;
            text += block.value_or("");
        }
        if (lineCount == 0 && !atEnd) {
            passedOver = PassOverLine(file, from + text.size(), atEnd) + text.size();
        }
    } catch (const Engine::FileError& error) {
        // It stays listed for the next pass.
        ReportReadFailure(number, error);
        return nullptr;
    }
    _told.Forget(ReadFailureOf(number));

    if (passedOver > 0) {
        // No event that long can ever be sent, and reading it would take its size in memory.
        VentrixLogs::Error(fmt::format("A line of {} bytes in {} is too large for the stream and is passed over",
                                       passedOver, file.filename().string()),
                           TAG);
        next = atEnd ? std::nullopt : std::optional(from + passedOver);
        return std::make_unique<FileSystemCachedData>(
            file, EventList(),
            CacheFileWindow{
                .number = number, .begin = from, .end = from + passedOver, .reachesEnd = atEnd, .isWholeFile = false});
    }

    // Cut after the last whole line that the window takes; a torn last line belongs to the window at the end.
    std::size_t length = 0;
    for (std::int64_t line = 0; line < maxLines; ++line) {
        const std::size_t end = text.find('\n', length);
        if (end == std::string::npos || (line > 0 && end + 1 > maxBytes)) {
            break;
        }
        length = end + 1;
    }
    if (atEnd && text.find('\n', length) == std::string::npos) {
        length = text.size();
    }

    const bool reachesEnd = atEnd && length == text.size();
    next = reachesEnd ? std::nullopt : std::optional(from + length);
    text.resize(length);

    std::string_view lines = text;
    if (from == 0 && lines.starts_with(ByteOrderMark)) {
        lines.remove_prefix(ByteOrderMark.size());
    }
    const CacheFileWindow window{.number = number,
                                 .begin = from,
                                 .end = from + length,
                                 .reachesEnd = reachesEnd,
                                 .isWholeFile = reachesEnd && from == 0 && sentOffset == 0};

    std::vector<std::string_view> pieces = Engine::SplitText(lines, '\n');
    std::erase(pieces, "");
    if (pieces.empty() && reachesEnd && from == sentOffset) {
        VentrixLogs::Warning("File is empty! Removing file...", TAG);
        RemoveFile(number);
        return nullptr;
    }

    EventList events;
    std::vector<std::string_view> damaged;
    for (const std::string_view piece : pieces) {
        if (std::optional<JObject> event = ReadEvent(piece, _passPhrase)) {
            events.push_back(std::move(*event));
        } else {
            damaged.push_back(piece);
        }
    }
    if (!damaged.empty()) {
        KeepDamagedLines(file, damaged, events, window.isWholeFile);
    }
    return std::make_unique<FileSystemCachedData>(file, std::move(events), window);
}

void FileSystemEventCacher::KeepDamagedLines(const Path& file, const std::vector<std::string_view>& damaged,
                                             const EventList& events, bool isWholeFile) {
    std::string text;
    for (const std::string_view line : damaged) {
        text.append(line) += '\n';
    }

    const Path kept = ROOT_DIR.parent_path() / DamagedLinesFile;
    if (const std::optional<Engine::FileError> error = Utilities::IOUtils::TryAppendStringToFile(kept, text)) {
        // They stay where they are, and the next pass tries again; the cause is told once.
        if (_told.Changed(DamagedLinesFailure, CauseOf(*error))) {
            VentrixLogs::Error(*error, "AppendStringToFile");
        }
        return;
    }
    _told.Forget(DamagedLinesFailure);
    VentrixLogs::Error(
        fmt::format("{} damaged lines of {} were kept in {}", damaged.size(), file.filename().string(), kept.string()),
        "GetEventsFromFile");

    // So that the next pass does not keep them a second time. A window of a larger file leaves them behind once it
    // is settled.
    if (!isWholeFile) {
        return;
    }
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

void FileSystemEventCacher::ReportReadFailure(std::int64_t number, const Engine::FileError& error) {
    // An unreadable file is tried again at every pass; what stops it is told once.
    if (_told.Changed(ReadFailureOf(number), CauseOf(error))) {
        VentrixLogs::Error(error, "ReadAllFromFile");
    }
}

std::string FileSystemEventCacher::ToLine(std::string_view eventText) const {
    return SecurityUtils::Encrypt(eventText, _passPhrase) + '\n';
}

Path FileSystemEventCacher::FilePath(std::int64_t number, std::uint64_t sentOffset) const {
    return ROOT_DIR / (sentOffset == 0
                           ? fmt::format("{}{}{}", NamePrefix, number, NameEnding)
                           : fmt::format("{}{}{}{}{}", NamePrefix, number, OffsetSeparator, sentOffset, NameEnding));
}

} // namespace Tovarin::Ventrix::Caching
