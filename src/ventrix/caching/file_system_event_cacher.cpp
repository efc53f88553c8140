#include "ventrix/caching/file_system_event_cacher.h"

#include "engine/platform/guarded_file.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/platform/text_bounds.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/utilities/security_utils.h"
#include "ventrix/core/constants.h"
#include "ventrix/core/ventrix_logs.h"

#include <algorithm>
#include <functional>

namespace Tovarin::Ventrix::Caching {
namespace {

namespace FileSystem = Engine::FileSystem;
namespace SecurityUtils = Sdk::Utilities::SecurityUtils;
using Engine::Path;

constexpr std::string_view NamePrefix = "events_";
constexpr std::string_view NameEnding = ".dat";
constexpr char OffsetSeparator = '_';
using Engine::ByteOrderMark;

/// Far beyond the longest line of an event that the stream takes, as any stored file's bound is; a longer one is passed
/// over.
constexpr std::size_t LongestLine = Engine::GuardedFile::LargestFile;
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
    const std::optional<Path> kept = Engine::GuardedFile(folder, Engine::GuardedFile::Copy::None).KeepAside();
    VentrixLogs::Error(fmt::format("{} was {}; {}", folder.string(), what,
                                   kept ? fmt::format("it was kept aside as {}", FileSystem::KeptAsName(folder, *kept))
                                        : "it could not be kept aside"),
                       "FileSystemEventCacher");
}

std::uint64_t SizeOf(const Path& file) {
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

/// The parts that a file too large for the cache is split into, numbered so that their names sort in their order.
Path PartOf(const Path& file, std::size_t number) {
    return file.string() + fmt::format(".{:04}", number);
}

/// The name of the file that `name` is a part of, and the part's number; the name itself and 0 for any other file.
std::pair<std::string_view, int> PartName(std::string_view name) {
    constexpr std::size_t Digits = 4;
    if (name.size() <= Digits + 1 || name[name.size() - Digits - 1] != '.') {
        return {name, 0};
    }
    int number = 0;
    for (const char digit : name.substr(name.size() - Digits)) {
        if (digit < '0' || digit > '9') {
            return {name, 0};
        }
        number = number * 10 + (digit - '0');
    }
    return {name.substr(0, name.size() - Digits - 1), number};
}

/// Gives each line of a file from `offset` on to `take`, without its end, reading a block at a time; a line too long
/// for any stored file goes to `passOver` with its length instead. Empty lines are passed over, a torn last line is a
/// line. Throws a FileError.
void ForEachLine(const Path& file, std::uint64_t offset, const std::function<void(std::string_view)>& take,
                 const std::function<void(std::uint64_t)>& passOver) {
    constexpr std::size_t Block = std::size_t{1} << 20U;
    constexpr std::size_t Longest = Engine::GuardedFile::LargestFile - ByteOrderMark.size() - 1;
    std::string line;
    std::optional<std::uint64_t> passing;
    const auto endLine = [&] {
        if (passing) {
            passOver(*passing);
        } else if (!line.empty()) {
            take(line);
        }
        passing.reset();
        line.clear();
    };
    for (std::uint64_t at = offset;;) {
        const std::optional<std::string> block = FileSystem::ReadRange(file, at, Block);
        if (!block) {
            throw Engine::FileError(fmt::format("Cannot read {}: it is gone", file.string()));
        }
        std::string_view rest = *block;
        if (at == 0 && rest.starts_with(ByteOrderMark)) {
            rest.remove_prefix(ByteOrderMark.size());
        }
        at += block->size();
        while (!rest.empty()) {
            if (!passing && line.empty()) {
                // The empty lines of events that went, passed over at once.
                rest.remove_prefix(std::min(rest.find_first_not_of('\n'), rest.size()));
                if (rest.empty()) {
                    break;
                }
            }
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            if (passing) {
                *passing += end;
            } else if (line.size() + end > Longest) {
                passing = line.size() + end;
                line.clear();
            } else {
                line.append(rest.substr(0, end));
            }
            if (end == rest.size()) {
                break;
            }
            rest.remove_prefix(end + 1);
            endLine();
        }
        if (block->size() < Block) {
            break;
        }
    }
    endLine();
}

// What is told once, until its cause changes or clears.
constexpr std::string_view WriteFailure = "write";
constexpr std::string_view DamagedLinesFailure = "damaged lines";
constexpr std::string_view DamagedLinesTrimmed = "damaged lines trimmed";
constexpr std::string_view SettleFailure = "settle";
std::string ReadFailureOf(std::int64_t place) {
    return fmt::format("read {}", place);
}

/// What a file error says after the file's name: the same cause for every file.
std::string_view CauseOf(const Engine::FileError& error) {
    const std::string_view message = error.what();
    const std::size_t separator = message.rfind(": ");
    return separator == std::string_view::npos ? message : message.substr(separator + 2);
}

/// The lines of a window, each with where it stands in the file, passing over the empty ones.
std::vector<std::pair<std::string_view, CacheLineSpan>> LinesOf(std::string_view text, std::uint64_t offset) {
    std::vector<std::pair<std::string_view, CacheLineSpan>> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        if (end > begin) {
            lines.emplace_back(text.substr(begin, end - begin), CacheLineSpan{offset + begin, offset + end});
        }
        begin = end + 1;
    }
    return lines;
}

/// The lines that end in the text from `from` on, empty ones left out.
std::int64_t CountLineEnds(std::string_view text, std::size_t from) {
    std::int64_t count = 0;
    for (std::size_t index = from; index < text.size(); ++index) {
        count += text[index] == '\n' && index > 0 && text[index - 1] != '\n' ? 1 : 0;
    }
    return count;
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
    {
        const std::scoped_lock upload(_uploadLock);
        WriteUnsettled();
    }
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
    if (line.size() + ByteOrderMark.size() > Engine::GuardedFile::LargestFile) {
        VentrixLogs::Error(fmt::format("An event of {} bytes is larger than any stored file and is lost", line.size()),
                           TAG);
        return false;
    }

    const std::scoped_lock lock(_listLock);
    _unwritten.push_back(line);
    ++_cachedInRun;
    if (_unwritten.size() > MaxUnwrittenEvents) {
        // So many in one frame go to the disk at once; only a disk that refuses them keeps them waiting longer.
        if (!_isDiskRefusing) {
            WriteUnwritten();
        }
        while (_unwritten.size() > MaxUnwrittenEvents) {
            const std::int64_t number = _cachedInRun - static_cast<std::int64_t>(_unwritten.size()) + 1;
            if (_droppedNumbers.empty() || _droppedNumbers.back().second + 1 != number) {
                _droppedNumbers.emplace_back(number, number);
            } else {
                _droppedNumbers.back().second = number;
            }
            _unwritten.pop_front();
            ++_droppedInRun;
        }
    }
    // An event that waits is written by the next flush that the disk takes; a caller that sent it again would send it
    // twice.
    return true;
}

void FileSystemEventCacher::Flush() {
    {
        const std::scoped_lock lock(_listLock);
        WriteUnwritten();
    }
    // A pass at work settles them itself; the frame does not wait for it.
    if (const std::unique_lock upload(_uploadLock, std::try_to_lock); upload.owns_lock()) {
        WriteUnsettled();
    }
}

bool FileSystemEventCacher::HasUnwrittenEvents() const {
    const std::scoped_lock lock(_listLock);
    return !_unwritten.empty();
}

std::int64_t FileSystemEventCacher::DroppedEventCount() const {
    const std::scoped_lock lock(_listLock);
    return _droppedInRun;
}

std::int64_t FileSystemEventCacher::CachedEventCount() const {
    const std::scoped_lock lock(_listLock);
    return _cachedInRun;
}

bool FileSystemEventCacher::IsWaiting(std::int64_t eventNumber) const {
    const std::scoped_lock lock(_listLock);
    // Lines leave the queue oldest first, written or pushed out.
    return eventNumber > _cachedInRun - static_cast<std::int64_t>(_unwritten.size()) && eventNumber <= _cachedInRun;
}

bool FileSystemEventCacher::WasDropped(std::int64_t eventNumber) const {
    const std::scoped_lock lock(_listLock);
    return std::ranges::any_of(_droppedNumbers,
                               [&](const auto& run) { return run.first <= eventNumber && eventNumber <= run.second; });
}

Batches FileSystemEventCacher::GetEvents(const std::stop_token& stop) {
    const std::scoped_lock lock(_uploadLock);
    WriteUnsettled();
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
    const EventList& events = batch.Events();

    const std::scoped_lock lock(_uploadLock);
    const std::optional<ListedFile> listed = ListedAt(window.place);
    if (!listed || window.lines.size() != events.size()) {
        // Gone, or events that are not those read: the file stays as it is, and the next pass sends it again.
        return;
    }

    if (!success && failedEvents != nullptr) {
        VentrixLogs::Info("UpdateFileWithEvents", TAG);
    }

    // The refused events stay in their lines; those of all others are settled.
    std::vector<CacheLineSpan> settled;
    std::optional<std::uint64_t> firstRefused;
    std::vector<bool> isMatched(failedEvents != nullptr ? failedEvents->size() : 0);
    for (std::size_t index = 0; index < events.size(); ++index) {
        bool isRefused = false;
        for (std::size_t failed = 0; !success && failed < isMatched.size() && !isRefused; ++failed) {
            isRefused = !isMatched[failed] && (*failedEvents)[failed] == events[index];
            isMatched[failed] = isMatched[failed] || isRefused;
        }
        if (isRefused) {
            firstRefused = firstRefused.value_or(window.lines[index].begin);
        } else {
            settled.push_back(window.lines[index]);
        }
    }

    const bool isSettledBefore = window.begin <= listed->sentOffset;
    if (!firstRefused && isSettledBefore && window.reachesEnd) {
        RemoveFile(window.place);
        return;
    }
    // The offset first, so that a settle that the disk refuses can record it in the file's name.
    if (isSettledBefore) {
        MoveSentOffset(window.place, firstRefused.value_or(window.end));
    }
    if (!settled.empty()) {
        Settle(window.place, settled);
    }
}

void FileSystemEventCacher::FetchCachedFiles() {
    // Every file in the folder is a cache file, under the name it has, oldest first; of equal times, the names this
    // cache gives by their number, so "events_999.dat" before "events_1000.dat", and then the others by name.
    std::vector<Engine::FileEntry> entries = FileSystem::List(ROOT_DIR);
    // A file that a start began to split is split again, into the same parts, which are not listed on their own.
    std::vector<std::string> toSplit;
    for (const Engine::FileEntry& entry : entries) {
        const std::uint64_t size = SizeOf(entry.path);
        if (size > Engine::GuardedFile::LargestFile && size <= LargestSplitFile &&
            !entry.path.filename().string().starts_with('.')) {
            toSplit.push_back(entry.path.filename().string());
        }
    }
    // The parts of a split file go where it stood, in their order.
    const auto orderOf = [](const Engine::FileEntry& entry) {
        const std::string name = entry.path.filename().string();
        const auto [whole, part] = PartName(name);
        const auto parsed = ParseName(whole);
        return std::tuple(entry.created, !parsed, parsed ? parsed->first : 0, std::string(whole), part, name);
    };
    std::ranges::stable_sort(entries, [&](const Engine::FileEntry& left, const Engine::FileEntry& right) {
        return orderOf(left) < orderOf(right);
    });
    for (Engine::FileEntry& entry : entries) {
        const std::string name = entry.path.filename().string();
        if (name.starts_with('.')) {
            VentrixLogs::Warning("File name can not start with dot(.) -> " + name, "FetchCachedFiles");
            Engine::RunLogged([&] { FileSystem::Remove(entry.path); });
            continue;
        }
        if (const auto [whole, part] = PartName(name); part > 0 && std::ranges::find(toSplit, whole) != toSplit.end()) {
            continue;
        }
        const std::uint64_t size = SizeOf(entry.path);
        if (size > LargestSplitFile) {
            // No earlier build left one so large.
            const std::optional<Path> kept =
                Engine::GuardedFile(entry.path, Engine::GuardedFile::Copy::None).KeepAside();
            VentrixLogs::Error(
                fmt::format("{} is larger than any cache file could grow; {}", name,
                            kept ? fmt::format("it was kept aside as {}", FileSystem::KeptAsName(entry.path, *kept))
                                 : "it could not be kept aside, and is left unread"),
                "FetchCachedFiles");
            continue;
        }
        const auto parsed = ParseName(name);
        if (parsed) {
            _highestFileNumber = std::max(_highestFileNumber, parsed->first);
        }
        if (size > Engine::GuardedFile::LargestFile) {
            // Settling it would take a write larger than any the disk is given.
            SplitLargeFile(entry.path, parsed ? parsed->second : 0);
            continue;
        }
        AddFileToList({.path = std::move(entry.path), .sentOffset = parsed ? parsed->second : 0});
    }
}

void FileSystemEventCacher::SplitLargeFile(const Path& file, std::uint64_t sentOffset) {
    const std::string name = file.filename().string();
    std::vector<Path> parts;
    std::string text;
    const auto writePart = [&] {
        if (text.empty()) {
            return;
        }
        parts.push_back(PartOf(file, parts.size() + 1));
        Engine::GuardedFile(parts.back(), Engine::GuardedFile::Copy::None, FileSystem::Made::AsBefore, file)
            .Write(text);
        text.clear();
    };
    try {
        ForEachLine(
            file, sentOffset,
            [&](std::string_view line) {
                if (!text.empty() && text.size() + line.size() + 1 > MostFileBytes) {
                    writePart();
                }
                if (text.empty()) {
                    text = ByteOrderMark;
                }
                text.append(line) += '\n';
            },
            [&](std::uint64_t length) {
                VentrixLogs::Error(
                    fmt::format("A line of {} bytes in {} is too large for the stream and is passed over", length,
                                name),
                    TAG);
            });
        writePart();
        // Once every part is on the disk.
        FileSystem::Remove(file);
    } catch (const Engine::FileError& error) {
        if (FileSystem::Exists(file)) {
            // Its parts would go twice if it stayed beside them: they go, and the next start splits it again.
            for (const Path& part : parts) {
                try {
                    FileSystem::Remove(part);
                } catch (const Engine::FileError&) {
                    // Written again, and not listed on its own, while the file is there.
                }
            }
            VentrixLogs::Error(fmt::format("{} is larger than a cache file may be and could not be split into cache "
                                           "files now ({}); the next start tries again",
                                           name, CauseOf(error)),
                               "FetchCachedFiles");
            return;
        }
        // It is gone, and every part was on the disk before it went.
    }
    VentrixLogs::Warning(
        fmt::format("{} was larger than a cache file may be; it was split into {} cache files", name, parts.size()),
        "FetchCachedFiles");
    for (Path& part : parts) {
        AddFileToList({.path = std::move(part)});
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
    _currentText.clear();
}

void FileSystemEventCacher::WriteUnwritten() {
    // The current file as it is to be: what it holds, and the waiting lines that it takes.
    std::string text = _currentText;
    std::int64_t count = _eventCountInFile;
    std::size_t taken = 0;
    const auto startNextFile = [&] {
        SetCurrentEventCacheFilePath();
        text.clear();
        count = 0;
        taken = 0;
    };
    while (taken < _unwritten.size()) {
        const std::string& line = _unwritten[taken];
        if (count > 0 && text.size() + line.size() > MostFileBytes) {
            if (taken > 0 && !WriteCurrentFile(text, taken, count)) {
                return;
            }
            startNextFile();
            continue;
        }

        if (text.empty()) {
            text = ByteOrderMark;
        }
        text += line;
        ++taken;
        if (++count > _maxEventCountInFile) {
            if (!WriteCurrentFile(text, taken, count)) {
                return;
            }
            startNextFile();
        }
    }
    if (taken > 0 && !WriteCurrentFile(text, taken, count)) {
        return;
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

bool FileSystemEventCacher::WriteCurrentFile(const std::string& text, std::size_t lines, std::int64_t count) {
    try {
        Engine::GuardedFile(_currentEventCacheFilePath, Engine::GuardedFile::Copy::None, FileSystem::Made::AsBefore)
            .Write(text);
    } catch (const Engine::FileError& error) {
        // The file is as it was, and the lines wait for the next write.
        _isDiskRefusing = true;
        ReportWriteFailure(error);
        return false;
    }
    _isDiskRefusing = false;

    if (_eventCountInFile == 0) {
        AddFileToList({.path = _currentEventCacheFilePath});
        _highestFileNumber = std::max(_highestFileNumber, _currentNumber);
    }
    _currentText = text;
    _eventCountInFile = count;
    _unwritten.erase(_unwritten.begin(), _unwritten.begin() + static_cast<std::ptrdiff_t>(lines));
    return true;
}

void FileSystemEventCacher::ReportWriteFailure(const Engine::FileError& error) {
    // A full disk or a closed folder refuses every event alike: that is told once, until it changes or clears.
    if (_told.Changed(WriteFailure, CauseOf(error))) {
        VentrixLogs::Error(error, "WriteCurrentFile");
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
}

void FileSystemEventCacher::MoveSentOffset(std::int64_t place, std::uint64_t offset) {
    const std::scoped_lock lock(_listLock);
    if (const auto entry = _cachedFiles.find(place); entry != _cachedFiles.end()) {
        entry->second.sentOffset = std::max(entry->second.sentOffset, offset);
    }
}

void FileSystemEventCacher::Settle(std::int64_t place, const std::vector<CacheLineSpan>& lines) {
    {
        const std::scoped_lock lock(_listLock);
        const auto entry = _cachedFiles.find(place);
        if (entry == _cachedFiles.end()) {
            return;
        }
        for (const CacheLineSpan& line : lines) {
            if (std::ranges::none_of(entry->second.unsettled,
                                     [&](const CacheLineSpan& span) { return span.begin == line.begin; })) {
                entry->second.unsettled.push_back(line);
            }
        }
    }
    WriteUnsettled();
}

void FileSystemEventCacher::WriteUnsettled() {
    std::vector<std::pair<std::int64_t, ListedFile>> waiting;
    {
        const std::scoped_lock lock(_listLock);
        for (const auto& [place, listed] : _cachedFiles) {
            if (!listed.unsettled.empty()) {
                waiting.emplace_back(place, listed);
            }
        }
    }
    bool isRefused = false;
    for (const auto& [place, listed] : waiting) {
        try {
            SettleLines(listed.path, listed.unsettled);
        } catch (const Engine::FileError& error) {
            // A full disk refuses the copy that a settle writes; the lines stay settled in memory, so that this run
            // sends none of them again, and the next flush tries once more. The cause is told once.
            if (_told.Changed(SettleFailure, CauseOf(error))) {
                VentrixLogs::Error(error, TAG);
            }
            isRefused = true;
            if (RecordSentOffsetInName(place)) {
                continue;
            }
            return;
        }
        // Only a holder of `_uploadLock` adds to them, so these are the lines just written.
        const std::scoped_lock lock(_listLock);
        if (const auto entry = _cachedFiles.find(place); entry != _cachedFiles.end()) {
            entry->second.unsettled.clear();
        }
    }
    if (!waiting.empty() && !isRefused && _told.Forget(SettleFailure)) {
        VentrixLogs::Info("The event cache settles sent events again.", TAG);
    }
}

bool FileSystemEventCacher::RecordSentOffsetInName(std::int64_t place) {
    const std::optional<ListedFile> listed = ListedAt(place);
    const auto parsed = listed ? ParseName(listed->path.filename().string()) : std::nullopt;
    if (!parsed || listed->sentOffset == 0) {
        // Only this cache's own names carry an offset.
        return false;
    }
    // A file is never rewritten but to give lines to line ends, which keeps every byte where it was: the offset and
    // the line ends written later agree.
    Path named = listed->path;
    if (listed->sentOffset > parsed->second) {
        named = ROOT_DIR /
                fmt::format("{}{}{}{}{}", NamePrefix, parsed->first, OffsetSeparator, listed->sentOffset, NameEnding);
        try {
            // It keeps its time made, and so its place in the order.
            FileSystem::Rename(listed->path, named);
        } catch (const Engine::FileError&) {
            return false;
        }
    }
    const std::scoped_lock lock(_listLock);
    if (const auto entry = _cachedFiles.find(place); entry != _cachedFiles.end()) {
        entry->second.path = named;
        // What lies before the offset is on the disk now; settled lines after a refused one still wait for a write.
        std::erase_if(entry->second.unsettled,
                      [&](const CacheLineSpan& span) { return span.end <= entry->second.sentOffset; });
    }
    return true;
}

void FileSystemEventCacher::SettleLines(const Path& file, const std::vector<CacheLineSpan>& lines) {
    std::optional<std::string> bytes = Engine::GuardedFile::ReadBounded(file);
    if (!bytes) {
        return;
    }
    for (const CacheLineSpan& line : lines) {
        if (line.begin < line.end && line.end <= bytes->size()) {
            std::fill(bytes->begin() + static_cast<std::ptrdiff_t>(line.begin),
                      bytes->begin() + static_cast<std::ptrdiff_t>(line.end), '\n');
        }
    }
    // Once it returns, none of the batch's events comes back after a power cut, and the file keeps its place.
    Engine::GuardedFile(file, Engine::GuardedFile::Copy::None, FileSystem::Made::AsBefore).Write(*bytes);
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
        if (!listed.unsettled.empty()) {
            // The disk has not taken what was sent of it: whatever more of it went, a kill would send again.
            _pass->place = place + 1;
            _pass->offset = 0;
            continue;
        }
        const std::uint64_t from =
            place == _pass->place ? std::max(_pass->offset, listed.sentOffset) : listed.sentOffset;
        std::optional<std::uint64_t> next;
        std::unique_ptr<FileSystemCachedData> batch = ReadWindow(place, listed, from, WindowBytes - bytes, next);
        _pass->place = next ? place : place + 1;
        _pass->offset = next.value_or(0);
        if (batch) {
            bytes += batch->Window().end - batch->Window().begin;
            const bool isFileLeft = !batch->Window().reachesEnd;
            batches.push_back(std::move(batch));
            if (isFileLeft) {
                // The rest of the file is read once this batch is settled.
                break;
            }
        }
    }
    return batches;
}

std::unique_ptr<FileSystemCachedData> FileSystemEventCacher::ReadWindow(std::int64_t place, const ListedFile& listed,
                                                                        std::uint64_t from, std::size_t maxBytes,
                                                                        std::optional<std::uint64_t>& next) {
    const Path& file = listed.path;
    if (from == listed.sentOffset) {
        VentrixLogs::Info(fmt::format("Found '{}' File", file.filename().string()), TAG);
    }
    const std::int64_t maxLines = std::max<std::int64_t>(std::int64_t{MaxEventCountInFile()} + 1, 1);

    // Whole lines: a batch's worth, within the bytes allowed, or the one line that is longer. The settled lines before
    // them are passed over as they are read, and `start` is where the text begins in the file.
    std::string text;
    std::uint64_t start = from;
    bool atEnd = false;
    std::int64_t lineCount = 0;
    std::uint64_t passedOver = 0;
    try {
        while (!atEnd && lineCount < maxLines && text.size() < LongestLine &&
               (lineCount == 0 || text.size() < maxBytes)) {
            std::optional<std::string> block = FileSystem::ReadRange(file, start + text.size(), ReadBlock);
            if (!block && text.empty() && start == from) {
                VentrixLogs::Warning("Error when reading file: it does not exist! Removing file...", TAG);
                RemoveFile(place);
                return nullptr;
            }
            atEnd = !block || block->size() < ReadBlock;
            const std::size_t counted = text.size();
            text += block.value_or("");
            if (counted == 0) {
                std::size_t settled = start == 0 && text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
                settled = std::min(text.find_first_not_of('\n', settled), text.size());
                start += settled;
                text.erase(0, settled);
            }
            lineCount += CountLineEnds(text, counted);
        }
        if (lineCount == 0 && !atEnd) {
            passedOver = PassOverLine(file, start + text.size(), atEnd) + text.size();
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
        Settle(place, {{start, start + passedOver - (atEnd ? 0 : 1)}});
        next = atEnd ? std::nullopt : std::optional(start + passedOver);
        return std::make_unique<FileSystemCachedData>(
            file, EventList(),
            CacheFileWindow{.place = place, .begin = from, .end = start + passedOver, .reachesEnd = atEnd});
    }

    // Cut after the last whole line that the window takes, and the empty ones after it; a torn last line belongs to
    // the window at the end.
    std::size_t length = 0;
    for (std::int64_t line = 0; line < maxLines;) {
        const std::size_t end = text.find('\n', length);
        if (end == std::string::npos || (line > 0 && end > length && end + 1 > maxBytes)) {
            break;
        }
        line += end > length ? 1 : 0;
        length = end + 1;
    }
    length = std::min(text.find_first_not_of('\n', length), text.size());
    if (atEnd && text.find('\n', length) == std::string::npos) {
        length = text.size();
    }

    const bool reachesEnd = atEnd && length == text.size();
    next = reachesEnd ? std::nullopt : std::optional(start + length);
    text.resize(length);

    const auto lines = LinesOf(text, start);
    if (lines.empty() && reachesEnd) {
        // All of it is settled, unless an earlier window of the file holds what is not.
        if (from == listed.sentOffset) {
            VentrixLogs::Warning("File is empty! Removing file...", TAG);
            RemoveFile(place);
        }
        return nullptr;
    }

    CacheFileWindow window{.place = place, .begin = from, .end = start + length, .reachesEnd = reachesEnd};
    EventList events;
    std::vector<std::pair<std::string_view, CacheLineSpan>> damaged;
    for (const auto& [line, span] : lines) {
        if (std::optional<JObject> event = ReadEvent(line, _passPhrase)) {
            events.push_back(std::move(*event));
            window.lines.push_back(span);
        } else {
            damaged.emplace_back(line, span);
        }
    }
    if (!damaged.empty()) {
        KeepDamagedLines(place, file, damaged);
    }
    return std::make_unique<FileSystemCachedData>(file, std::move(events), std::move(window));
}

void FileSystemEventCacher::KeepDamagedLines(std::int64_t place, const Path& file,
                                             const std::vector<std::pair<std::string_view, CacheLineSpan>>& damaged) {
    std::string text;
    std::vector<CacheLineSpan> spans;
    for (const auto& [line, span] : damaged) {
        text.append(line) += '\n';
        spans.push_back(span);
    }

    const Path kept = ROOT_DIR.parent_path() / DamagedLinesFile;
    try {
        bool isTrimmed = false;
        const std::string bytes = WithDamagedLines(kept, text, isTrimmed);
        Engine::GuardedFile(kept, Engine::GuardedFile::Copy::None).Write(bytes);
        if (isTrimmed && _told.First(DamagedLinesTrimmed)) {
            VentrixLogs::Warning(fmt::format("The oldest damaged lines in {} were dropped, so that it stays within the "
                                             "{} bytes of any stored file",
                                             kept.string(), Engine::GuardedFile::LargestFile),
                                 TAG);
        }
    } catch (const Engine::FileError& error) {
        // They stay where they are, and the next pass tries again; the cause is told once.
        if (_told.Changed(DamagedLinesFailure, CauseOf(error))) {
            VentrixLogs::Error(error, "KeepDamagedLines");
        }
        return;
    }
    _told.Forget(DamagedLinesFailure);
    VentrixLogs::Error(
        fmt::format("{} damaged lines of {} were kept in {}", damaged.size(), file.filename().string(), kept.string()),
        "GetEventsFromFile");

    // So that the next pass does not keep them a second time.
    Settle(place, spans);
}

std::string FileSystemEventCacher::WithDamagedLines(const Path& kept, std::string_view adding, bool& isTrimmed) {
    constexpr std::uint64_t Bound = Engine::GuardedFile::LargestFile;
    std::string present;
    try {
        present = Engine::GuardedFile::ReadBounded(kept).value_or("");
    } catch (const Engine::FileTooLargeError&) {
        // Begun anew, as a file past the bound of any stored file is.
        present.clear();
    }
    if (!present.starts_with(ByteOrderMark)) {
        present.insert(0, ByteOrderMark);
    }
    if (present.size() + adding.size() <= Bound) {
        return present + std::string(adding);
    }

    // The newest whole lines that leave room for those added; the oldest go first.
    const std::uint64_t room =
        adding.size() + ByteOrderMark.size() < Bound ? Bound - adding.size() - ByteOrderMark.size() : 0;
    std::string newest =
        present.substr(present.size() - std::min<std::uint64_t>(room, present.size() - ByteOrderMark.size()));
    const std::size_t firstLine = newest.find('\n');
    newest.erase(0, firstLine == std::string::npos ? newest.size() : firstLine + 1);
    isTrimmed = true;
    return std::string(ByteOrderMark) + newest +
           std::string(adding.substr(0, std::min<std::size_t>(adding.size(), Bound - ByteOrderMark.size())));
}

void FileSystemEventCacher::ReportReadFailure(std::int64_t place, const Engine::FileError& error) {
    // An unreadable file is tried again at every pass; what stops it is told once.
    if (_told.Changed(ReadFailureOf(place), CauseOf(error))) {
        VentrixLogs::Error(error, "ReadWindow");
    }
}

std::string FileSystemEventCacher::ToLine(std::string_view eventText) const {
    return SecurityUtils::Encrypt(eventText, _passPhrase) + '\n';
}

Path FileSystemEventCacher::FilePath(std::int64_t number) const {
    return ROOT_DIR / fmt::format("{}{}{}", NamePrefix, number, NameEnding);
}

} // namespace Tovarin::Ventrix::Caching
