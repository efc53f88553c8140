#pragma once

#include "engine/core/tell_once.h"
#include "engine/platform/file_system.h"
#include "ventrix/caching/event_cacher.h"

#include <deque>
#include <map>
#include <mutex>

namespace Tovarin::Ventrix::Caching {

/// A batch that stands for one file.
class IFileSystemCachedData : public ICachedData {
public:
    virtual const Engine::Path& FileInfo() const = 0;
    virtual void SetFileInfo(Engine::Path file) = 0;
};

/// The part of a cache file that a batch was read from, in bytes from the file's start. Windows are settled in the
/// order of the file: one whose earlier lines are still unsettled leaves the file as it is.
struct CacheFileWindow {
    std::int64_t number = 0;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    /// Nothing of the file comes after it.
    bool reachesEnd = true;
    /// It is all the file holds, so a failure rewrites the file with the failed events.
    bool isWholeFile = true;
};

/// The readable events of one window of a cache file, in the order of its lines.
class FileSystemCachedData : public IFileSystemCachedData {
public:
    FileSystemCachedData(Engine::Path file, EventList events, CacheFileWindow window = {});
    ~FileSystemCachedData() override;

    const Engine::Path& FileInfo() const override { return _fileInfo; }
    void SetFileInfo(Engine::Path file) override { _fileInfo = std::move(file); }
    const EventList& Events() const override { return _events; }
    void SetEvents(EventList events) override;
    const CacheFileWindow& Window() const { return _window; }

private:
    EventList _events;
    Engine::Path _fileInfo;
    CacheFileWindow _window;
};

/// Caches each event as one enciphered line of a file "events_<number>.dat" in the data folder. The number is the Unix
/// time at which the file was chosen, or the next unused one, so the numbers give the order of the upload. Every file
/// in the folder is a cache file: one found under another name is renamed to the number of its creation time, or the
/// next unused one, and a name that starts with a dot is deleted at the start. Nothing else is kept in the folder.
///
/// Only the current file is appended to, and only earlier files are read, rewritten or deleted. Caching an event
/// therefore never waits for the upload's file work, however large the backlog.
///
/// A pass reads a window of lines at a time, so its memory does not grow with the backlog. A file that holds more than
/// one batch is never rewritten whole: once its first lines are settled it is renamed "events_<number>_<offset>.dat",
/// where the offset is that of its first unsettled byte, and the failed events of a window go to the current file.
/// Either name reads as it stands: an earlier build that sends the whole file only sends a settled event twice.
///
/// While the disk refuses the events (it is full, or the folder is not writable), they wait in memory, the newest
/// `MaxUnwrittenEvents` of them, and go to the file as soon as the disk takes one again. Each cause of the refusal is
/// logged once. A line that cannot be read is moved out of the cache into `DamagedLinesFile`.
class FileSystemEventCacher : public IEventCacher {
public:
    static constexpr std::size_t MaxUnwrittenEvents = 1000;
    /// What a call for batches reads at most, unless a single line is longer.
    static constexpr std::size_t WindowBytes = std::size_t{1} << 20U;
    /// In the folder above the cache, where it is not taken for a cache file.
    static constexpr const char* DamagedLinesFile = "damaged_events.corrupt";

    /// Takes over the files of earlier runs; a file that stands where the folder should be is kept aside. Throws a
    /// FileError when the folder cannot be made or listed.
    FileSystemEventCacher();
    /// Says how many events could never be written.
    ~FileSystemEventCacher() override;

    /// A file takes one event more than this.
    int MaxEventCountInFile() const;
    void SetMaxEventCountInFile(int count);

    /// The event is on the disk, or waits in memory for it.
    bool CacheEvent(const JObject& eventObj) override;
    bool HasUnwrittenEvents() const override;
    std::int64_t DroppedEventCount() const override;
    Batches GetEvents(const std::stop_token& stop = {}) override;
    Batches GetMoreEvents(const std::stop_token& stop = {}) override;
    void OnTrackResult(bool success, const ICachedData& cachedData, const EventList* failedEvents) override;

private:
    static constexpr const char* TAG = "FileSystemEventCacher";
    static constexpr int DefaultMaxEventCount = 10;

    /// Where a pass has got to: the next file and byte to read, and the file number at which it ends.
    struct PassCursor {
        std::int64_t endNumber = 0;
        std::int64_t number = 0;
        std::uint64_t offset = 0;
    };

    // With `_listLock` held, or from the constructor
    void FetchCachedFiles();
    void SetCurrentEventCacheFilePath();
    void AddFileToList(std::int64_t number, std::uint64_t sentOffset = 0);
    /// Appends the waiting events to the current file, for as long as the disk takes them.
    void WriteUnwritten();
    void ReportWriteFailure(const Engine::FileError& error);

    // These take `_listLock` for a moment
    /// Returns the number of the new current file, at which the pass ends.
    std::int64_t CloseCurrentFile();
    /// The first listed file from this number on, with the offset of its first unsettled byte.
    std::optional<std::pair<std::int64_t, std::uint64_t>> NextListedFile(std::int64_t number) const;
    std::optional<std::uint64_t> SentOffsetOf(std::int64_t number) const;
    void RemoveFileFromList(std::int64_t number);
    void RemoveFile(std::int64_t number);
    /// Records that a file's bytes before `offset` are settled.
    void MoveSentOffset(std::int64_t number, std::uint64_t offset);
    /// Caches events again, at the end of the current file; says whether the disk has taken them.
    bool CacheAgain(const EventList& events);

    // With `_uploadLock` held
    Batches NextBatches(const std::stop_token& stop);
    /// Nothing for a window that is empty, gone or unreadable at present. `maxBytes` bounds the window, unless a single
    /// line is longer. Sets `next` to where the file goes on, or to nothing at its end.
    std::unique_ptr<FileSystemCachedData> ReadWindow(std::int64_t number, std::uint64_t sentOffset, std::uint64_t from,
                                                     std::size_t maxBytes, std::optional<std::uint64_t>& next);
    /// Moves the damaged lines of a window out of the cache; a whole file is rewritten with the events that were read.
    void KeepDamagedLines(const Engine::Path& file, const std::vector<std::string_view>& damaged,
                          const EventList& events, bool isWholeFile);
    void UpdateFileWithEvents(const Engine::Path& file, const EventList& events) const;
    /// A cause is told once for each file, until the file can be read again.
    void ReportReadFailure(std::int64_t number, const Engine::FileError& error);

    std::string ToLine(std::string_view eventText) const;
    Engine::Path FilePath(std::int64_t number, std::uint64_t sentOffset) const;

    const Engine::Path ROOT_DIR;
    const std::string _passPhrase;

    /// Held for all work on the earlier files, and taken before `_listLock`.
    std::mutex _uploadLock;
    std::optional<PassCursor> _pass;
    /// Why the damaged lines could not be kept aside, and why a file could not be read, while they cannot; and why the
    /// disk refuses appends, while it does.
    Engine::TellOnce _told;

    /// Guards the current file and the fields below.
    mutable std::mutex _listLock;
    Engine::Path _currentEventCacheFilePath;
    std::int64_t _currentNumber = 0;
    std::int64_t _eventCountInFile = 0;
    int _maxEventCountInFile = DefaultMaxEventCount;
    /// The last append failed, and may have left half a line.
    bool _mayEndInTornLine = false;
    /// Lines that the disk has not taken yet, oldest first.
    std::deque<std::string> _unwritten;
    /// Waiting events pushed out by newer ones in this run, and how many of them the log has told.
    std::int64_t _droppedInRun = 0;
    std::int64_t _droppedReported = 0;
    std::int64_t _highestFileNumber = 0;
    /// The listed files by number, with the offset of the first byte that is not settled yet.
    std::map<std::int64_t, std::uint64_t> _cachedFiles;
};

} // namespace Tovarin::Ventrix::Caching
