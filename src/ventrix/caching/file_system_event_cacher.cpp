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

/// The number of a name that this cache gives, and the offset of the first unsettled byte that an earlier build wrote
/// into the name.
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
constexpr std::string_view SettledFailure = "settled";
std::string ReadFailureOf(std::int64_t place) {
    return fmt::format("read {}", place);
}

/// What a file error says after the file's name: the same cause for every file.
std::string_view CauseOf(const Engine::FileError& error) {
    const std::string_view message = error.what();
    const std::size_t separator = message.rfind(": ");
    return separator == std::string_view::npos ? message : message.substr(separator + 2);
}

using TimePoint = std::chrono::system_clock::time_point;

std::int64_t NanosecondsOf(TimePoint time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

TimePoint TimeOf(std::int64_t nanoseconds) {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(nanoseconds)));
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
      _passPhrase(Engine::Config::Text("storage.json", "storagePassPhrase")),
      _settled(ROOT_DIR.parent_path() / SettledFile, Engine::GuardedFile::Copy::None) {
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
    const std::int64_t endPlace = CloseCurrentFile();
    _pass = PassCursor{.endPlace = endPlace};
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
    const std::optional<ListedFile> listed = ListedAt(window.place);
    if (!listed) {
        return;
    }
    if (window.begin != listed->sentOffset) {
        // An earlier window of the file is not settled: the file keeps both, and the next pass sends them again.
        return;
    }
    if (!success && failedEvents != nullptr && window.isWholeFile) {
        UpdateFileWithEvents(window.place, *failedEvents);
        return;
    }

    // A window of a larger file: what failed goes to the back of the cache, and the file keeps only what follows.
    if (!success && failedEvents != nullptr && !CacheAgain(*failedEvents)) {
        // Until they are on the disk, the window stays where it is; the next pass sends it again.
        return;
    }
    if (window.reachesEnd) {
        RemoveFile(window.place);
    } else {
        MoveSentOffset(window.place, window.end);
    }
}

void FileSystemEventCacher::FetchCachedFiles() {
    // Every file in the folder is a cache file, under the name it has, oldest first.
    std::map<std::string, ListedFile> settled = ReadSettled();
    std::vector<ListedFile> found;
    for (const Engine::FileEntry& entry : FileSystem::List(ROOT_DIR)) {
        const std::string name = entry.path.filename().string();
        if (name.starts_with('.')) {
            VentrixLogs::Warning("File name can not start with dot(.) -> " + name, "FetchCachedFiles");
            Engine::RunLogged([&] { FileSystem::Remove(entry.path); });
            continue;
        }

        ListedFile file{.path = entry.path, .created = entry.created, .made = entry.created};
        if (const auto parsed = ParseName(name)) {
            _highestFileNumber = std::max(_highestFileNumber, parsed->first);
            file.sentOffset = parsed->second;
        }
        if (const auto record = settled.extract(name); record && record.mapped().made == entry.created) {
            file.sentOffset = std::max(file.sentOffset, record.mapped().sentOffset);
            if (record.mapped().isRewritten) {
                file.created = record.mapped().created;
                file.isRewritten = true;
            }
        }
        found.push_back(std::move(file));
    }

    // The listing gives equal times in the order of the names.
    std::ranges::stable_sort(found, {}, &ListedFile::created);
    for (ListedFile& file : found) {
        AddFileToList(std::move(file));
    }
    // What names a file that is gone, or an earlier file of the name, would hold for a later one.
    if (!settled.empty()) {
        WriteSettled();
    }
}

void FileSystemEventCacher::SetCurrentEventCacheFilePath() {
    VentrixLogs::Info("Events file name updated", TAG);

    std::int64_t number = std::max<std::int64_t>(Engine::Calendar::UnixSeconds(), _highestFileNumber + 1);
    while (FileSystem::Exists(FilePath(number))) {
        ++number;
    }
    _currentNumber = number;
    _currentEventCacheFilePath = FilePath(number);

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
            AddFileToList({.path = _currentEventCacheFilePath, .created = std::chrono::system_clock::now()});
            _highestFileNumber = std::max(_highestFileNumber, _currentNumber);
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

void FileSystemEventCacher::AddFileToList(ListedFile file) {
    // The current file's name is one that no listed file has, so each file is listed once.
    _cachedFiles.emplace(_nextPlace++, std::move(file));
}

std::int64_t FileSystemEventCacher::CloseCurrentFile() {
    const std::scoped_lock lock(_listLock);
    WriteUnwritten();
    SetCurrentEventCacheFilePath();
    return _nextPlace;
}

std::optional<std::pair<std::int64_t, FileSystemEventCacher::ListedFile>>
FileSystemEventCacher::NextListedFile(std::int64_t place) const {
    const std::scoped_lock lock(_listLock);
    const auto entry = _cachedFiles.lower_bound(place);
    return entry == _cachedFiles.end() ? std::nullopt : std::optional(*entry);
}

std::optional<FileSystemEventCacher::ListedFile> FileSystemEventCacher::ListedAt(std::int64_t place) const {
    const std::scoped_lock lock(_listLock);
    const auto entry = _cachedFiles.find(place);
    return entry == _cachedFiles.end() ? std::nullopt : std::optional(entry->second);
}

void FileSystemEventCacher::RemoveFileFromList(std::int64_t place) {
    const std::scoped_lock lock(_listLock);
    _cachedFiles.erase(place);
}

void FileSystemEventCacher::RemoveFile(std::int64_t place) {
    const std::optional<ListedFile> listed = ListedAt(place);
    if (!listed) {
        return;
    }
    // In this order, a sent file that cannot be deleted is sent again once a launch instead of once a pass.
    RemoveFileFromList(place);
    _told.Forget(ReadFailureOf(place));
    FileSystem::Remove(listed->path);
    // Only once the file is gone: until then, the record keeps what of it was sent from being sent again.
    if (listed->sentOffset > 0) {
        WriteSettled();
    }
}

void FileSystemEventCacher::MoveSentOffset(std::int64_t place, std::uint64_t offset) {
    {
        const std::scoped_lock lock(_listLock);
        const auto entry = _cachedFiles.find(place);
        if (entry == _cachedFiles.end() || entry->second.sentOffset >= offset) {
            return;
        }
        entry->second.sentOffset = offset;
    }
    WriteSettled();
}

std::map<std::string, FileSystemEventCacher::ListedFile> FileSystemEventCacher::ReadSettled() {
    std::map<std::string, ListedFile> settled;
    try {
        const std::optional<Engine::GuardedFile::Content> content = _settled.Read();
        if (!content) {
            return settled;
        }
        const Engine::Json record = Engine::ParseJson(content->bytes, SettledFile);
        if (!record.is_object()) {
            throw Engine::JsonError("it holds no JSON object");
        }
        for (const auto& [name, entry] : record.items()) {
            ListedFile file;
            if (const auto sent = entry.find("sent"); sent != entry.end() && sent->is_number_unsigned()) {
                file.sentOffset = sent->get<std::uint64_t>();
            }
            if (const auto created = entry.find("created"); created != entry.end() && created->is_number_integer()) {
                file.created = TimeOf(created->get<std::int64_t>());
                file.isRewritten = true;
            }
            if (const auto made = entry.find("made"); made != entry.end() && made->is_number_integer()) {
                file.made = TimeOf(made->get<std::int64_t>());
            }
            settled.emplace(name, file);
        }
    } catch (const std::runtime_error& error) {
        // Kept aside as found; the next record is written anew.
        const std::optional<Path> kept = _settled.KeepAside();
        VentrixLogs::Error(fmt::format("{} cannot be read{}, so the events of its files that were sent may be sent "
                                       "again: {}",
                                       SettledFile,
                                       kept ? fmt::format(" and was kept aside as {}", kept->filename().string()) : "",
                                       error.what()),
                           TAG);
    }
    return settled;
}

void FileSystemEventCacher::WriteSettled() {
    Engine::Json record = Engine::Json::object();
    {
        const std::scoped_lock lock(_listLock);
        for (auto& [place, listed] : _cachedFiles) {
            if (listed.sentOffset == 0 && !listed.isRewritten) {
                continue;
            }
            if (!listed.made) {
                listed.made = FileSystem::CreatedAt(listed.path);
            }
            if (!listed.made) {
                continue;
            }
            Engine::Json entry = {{"made", NanosecondsOf(*listed.made)}};
            if (listed.sentOffset > 0) {
                entry["sent"] = listed.sentOffset;
            }
            if (listed.isRewritten) {
                entry["created"] = NanosecondsOf(listed.created);
            }
            record[listed.path.filename().string()] = std::move(entry);
        }
    }
    try {
        if (record.empty()) {
            _settled.Remove();
        } else {
            _settled.Write(Engine::ToJsonText(record));
        }
        _told.Forget(SettledFailure);
    } catch (const Engine::FileError& error) {
        if (_told.Changed(SettledFailure, CauseOf(error))) {
            VentrixLogs::Error(error, TAG);
        }
    }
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
        const auto file = NextListedFile(_pass->place);
        if (!file || file->first >= _pass->endPlace) {
            _pass.reset();
            break;
        }

        const auto& [place, listed] = *file;
        const std::uint64_t from =
            place == _pass->place ? std::max(_pass->offset, listed.sentOffset) : listed.sentOffset;
        std::optional<std::uint64_t> next;
        std::unique_ptr<FileSystemCachedData> batch = ReadWindow(place, listed, from, WindowBytes - bytes, next);
        _pass->place = next ? place : place + 1;
        _pass->offset = next.value_or(0);
        if (batch) {
            bytes += batch->Window().end - batch->Window().begin;
            batches.push_back(std::move(batch));
        }
    }
    return batches;
}

std::unique_ptr<FileSystemCachedData> FileSystemEventCacher::ReadWindow(std::int64_t place, const ListedFile& listed,
                                                                        std::uint64_t from, std::size_t maxBytes,
                                                                        std::optional<std::uint64_t>& next) {
    const Path& file = listed.path;
    const std::uint64_t sentOffset = listed.sentOffset;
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
                RemoveFile(place);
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
        ReportReadFailure(place, error);
        return nullptr;
    }
    _told.Forget(ReadFailureOf(place));

    if (passedOver > 0) {
        // No event that long can ever be sent, and reading it would take its size in memory.
        VentrixLogs::Error(fmt::format("A line of {} bytes in {} is too large for the stream and is passed over",
                                       passedOver, file.filename().string()),
                           TAG);
        next = atEnd ? std::nullopt : std::optional(from + passedOver);
        return std::make_unique<FileSystemCachedData>(
            file, EventList(),
            CacheFileWindow{
                .place = place, .begin = from, .end = from + passedOver, .reachesEnd = atEnd, .isWholeFile = false});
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
    const CacheFileWindow window{.place = place,
                                 .begin = from,
                                 .end = from + length,
                                 .reachesEnd = reachesEnd,
                                 .isWholeFile = reachesEnd && from == 0 && sentOffset == 0};

    std::vector<std::string_view> pieces = Engine::SplitText(lines, '\n');
    std::erase(pieces, "");
    if (pieces.empty() && reachesEnd && from == sentOffset) {
        VentrixLogs::Warning("File is empty! Removing file...", TAG);
        RemoveFile(place);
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
        KeepDamagedLines(place, file, damaged, events, window.isWholeFile);
    }
    return std::make_unique<FileSystemCachedData>(file, std::move(events), window);
}

void FileSystemEventCacher::KeepDamagedLines(std::int64_t place, const Path& file,
                                             const std::vector<std::string_view>& damaged, const EventList& events,
                                             bool isWholeFile) {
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
        UpdateFileWithEvents(place, events);
    } catch (const Engine::FileError& error) {
        VentrixLogs::Warning(error, "GetEventsFromFile");
    }
}

void FileSystemEventCacher::UpdateFileWithEvents(std::int64_t place, const EventList& events) {
    VentrixLogs::Info("UpdateFileWithEvents", TAG);

    std::string text;
    for (const JObject& event : events) {
        text += ToLine(Engine::ToJsonText(event));
    }

    Path file;
    bool isFirstRewrite = false;
    {
        const std::scoped_lock lock(_listLock);
        const auto entry = _cachedFiles.find(place);
        if (entry == _cachedFiles.end()) {
            return;
        }
        file = entry->second.path;
        isFirstRewrite = !std::exchange(entry->second.isRewritten, true);
    }
    // The place first: a stop between the two leaves the file as it was, at the place recorded.
    if (isFirstRewrite) {
        WriteSettled();
    }
    // No last good copy: what it would bring back was sent.
    Engine::GuardedFile(file, Engine::GuardedFile::Copy::None).Write(text + '\n');

    // The record follows the file made anew.
    {
        const std::scoped_lock lock(_listLock);
        if (const auto entry = _cachedFiles.find(place); entry != _cachedFiles.end()) {
            entry->second.made.reset();
        }
    }
    WriteSettled();
}

void FileSystemEventCacher::ReportReadFailure(std::int64_t place, const Engine::FileError& error) {
    // An unreadable file is tried again at every pass; what stops it is told once.
    if (_told.Changed(ReadFailureOf(place), CauseOf(error))) {
        VentrixLogs::Error(error, "ReadAllFromFile");
    }
}

std::string FileSystemEventCacher::ToLine(std::string_view eventText) const {
    return SecurityUtils::Encrypt(eventText, _passPhrase) + '\n';
}

Path FileSystemEventCacher::FilePath(std::int64_t number) const {
    return ROOT_DIR / fmt::format("{}{}{}", NamePrefix, number, NameEnding);
}

} // namespace Tovarin::Ventrix::Caching
