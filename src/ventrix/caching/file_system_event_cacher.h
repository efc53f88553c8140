#pragma once

#include "engine/platform/file_system.h"
#include "ventrix/caching/event_cacher.h"

#include <deque>
#include <list>
#include <mutex>

namespace Tovarin::Ventrix::Caching {

/// A batch that stands for one file.
class IFileSystemCachedData : public ICachedData {
public:
    virtual const Engine::Path& FileInfo() const = 0;
    virtual void SetFileInfo(Engine::Path file) = 0;
};

/// The readable events of one cache file, in the order of its lines.
class FileSystemCachedData : public IFileSystemCachedData {
public:
    FileSystemCachedData(Engine::Path file, EventList events);
    ~FileSystemCachedData() override;

    const Engine::Path& FileInfo() const override { return _fileInfo; }
    void SetFileInfo(Engine::Path file) override { _fileInfo = std::move(file); }
    const EventList& Events() const override { return _events; }
    void SetEvents(EventList events) override;

private:
    EventList _events;
    Engine::Path _fileInfo;
};

/// Caches each event as one enciphered line of a file "events_<number>.dat" in the data folder. The number is the Unix
/// time at which the file was chosen, or the next unused one, so the numbers give the order of the upload.
///
/// Only the current file is appended to, and only earlier files are read, rewritten or deleted. Caching an event
/// therefore never waits for the upload's file work, however large the backlog.
///
/// While the disk refuses the events (it is full, or the folder is not writable), they wait in memory, the newest
/// `MaxUnwrittenEvents` of them, and go to the file as soon as the disk takes one again. Each cause of the refusal is
/// logged once. A line that cannot be read is moved out of the cache into `DamagedLinesFile`.
class FileSystemEventCacher : public IEventCacher {
public:
    static constexpr std::size_t MaxUnwrittenEvents = 1000;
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
    Batches GetEvents(const std::stop_token& stop = {}) override;
    void OnTrackResult(bool success, const ICachedData& cachedData, const EventList* failedEvents) override;

private:
    static constexpr const char* TAG = "FileSystemEventCacher";
    static constexpr int DefaultMaxEventCount = 10;

    // With `_listLock` held, or from the constructor
    void FetchCachedFiles();
    void SetCurrentEventCacheFilePath();
    void AddFileToList(const Engine::Path& file);
    /// Appends the waiting events to the current file, for as long as the disk takes them.
    void WriteUnwritten();
    void ReportWriteFailure(const Engine::FileError& error);

    // These take `_listLock` for a moment
    std::list<Engine::Path> CloseCurrentFile();
    void RemoveFileFromList(const Engine::Path& file);
    void RemoveFile(const Engine::Path& file);

    /// Nothing for a file that is empty, gone or unreadable at present.
    std::optional<EventList> GetEventsFromFile(const Engine::Path& file);
    /// Moves the damaged lines of a file out of the cache, leaving the events that were read.
    void KeepDamagedLines(const Engine::Path& file, const std::vector<std::string_view>& damaged,
                          const EventList& events);
    void UpdateFileWithEvents(const Engine::Path& file, const EventList& events) const;
    std::string ToLine(std::string_view eventText) const;

    const Engine::Path ROOT_DIR;
    const std::string _passPhrase;

    /// Held for all work on the earlier files, and taken before `_listLock`.
    std::mutex _uploadLock;
    /// Guards the current file and the fields below.
    mutable std::mutex _listLock;
    Engine::Path _currentEventCacheFilePath;
    std::int64_t _eventCountInFile = 0;
    int _maxEventCountInFile = DefaultMaxEventCount;
    /// The last append failed, and may have left half a line.
    bool _mayEndInTornLine = false;
    /// Lines that the disk has not taken yet, oldest first.
    std::deque<std::string> _unwritten;
    std::int64_t _droppedEvents = 0;
    /// Why appends fail, while they do.
    std::string _writeFailure;
    std::int64_t _highestFileNumber = 0;
    std::list<Engine::Path> _cachedFiles;
};

} // namespace Tovarin::Ventrix::Caching
