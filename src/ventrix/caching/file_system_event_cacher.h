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

/// The bytes of one line of a cache file, without its line end.
struct CacheLineSpan {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

/// The part of a cache file that a batch was read from, in bytes from the file's start.
struct CacheFileWindow {
    /// The file's place in the order of the upload, which names it for as long as it is listed.
    std::int64_t place = 0;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    /// Nothing of the file comes after it.
    bool reachesEnd = true;
    /// Where each event of the batch stands, in the order of the events.
    std::vector<CacheLineSpan> lines;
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

/// Caches each event as one enciphered line of a file "events_<number>.dat" in the cache folder, the number being the
/// Unix time at which the file was chosen, or the next unused one. Every file in the folder is a cache file, whatever
/// its name, and is sent under it; a name that starts with a dot is deleted at the start. Files of earlier runs are
/// sent oldest first by the time the file system says they were created; of equal times, the names this cache gives
/// come first by their number, and then the others by name. This run's files follow in the order of their first event.
/// Nothing else is kept in the folder.
///
/// Every file of the cache is written by one guarded write of the whole file (a synced temporary file, whose name
/// starts with a dot, renamed into place), which leaves it wholly old or wholly new whatever happens, and keeps the
/// time it was made. Caching an event adds its line in memory; the lines reach the current file in one such write at
/// the end of the frame, after the stored settings (see Flush), so a frame that cached anything pays one write. Only
/// the current file is written to with new events, and only earlier files are read, settled or deleted. Caching an
/// event therefore never waits for the upload's file work, however large the backlog.
///
/// A pass reads a window of lines at a time, so its memory does not grow with the backlog; the next window of a file is
/// read once the one before it is settled. A file is settled by a
/// write of the same guarded kind: the lines of the events that went give way to line ends, which a reader passes over,
/// and the events that the stream refused stay where they are, in their order. So a file keeps its name and the time
/// it was made, and with them its place, however it is copied or restored, and how far it is sent is in the file
/// alone. An earlier build named a file whose first lines were sent "events_<number>_<offset>.dat"; that name is read
/// as settled up to its offset. An earlier build also let a file grow without a bound of bytes: one larger than any
/// stored file is split at the start into files "<name>.0001", "<name>.0002", ... within the bounds of those this cache
/// writes, whole lines in their order, each made when the old file was, so that they take its place; the old file goes
/// once they are all on the disk, and until then a start splits it again into the same files. One larger than
/// `LargestSplitFile` is damage, kept aside.
///
/// While the disk refuses the write that settles what was sent of a file, nothing more of that file is sent, so that a
/// kill then sends again at the next start at most the one batch of each file that no write could record yet.
/// While the disk refuses the events (it is full, or the folder is not writable), they wait in memory, the newest
/// `MaxUnwrittenEvents` of them, and go to the file as soon as the disk takes them again. Each cause of the refusal is
/// logged once. A line that cannot be read is moved out of the cache into `DamagedLinesFile`, and one too long for the
/// stream is passed over; either is then settled like a line that went.
class FileSystemEventCacher : public IEventCacher {
public:
    static constexpr std::size_t MaxUnwrittenEvents = 1000;
    /// The current file's bound, so that the write of a frame stays small: an event that would take it past this
    /// starts the next file, unless it is the file's first. About a hundred events of the usual size.
    static constexpr std::size_t MostFileBytes = std::size_t{256} << 10U;
    /// What a call for batches reads at most, unless a single line is longer.
    static constexpr std::size_t WindowBytes = std::size_t{1} << 20U;
    /// Far beyond any file that an earlier build left: a file up to this size is split at the start, a larger one kept
    /// aside.
    static constexpr std::uint64_t LargestSplitFile = std::uint64_t{64} << 20U;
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

    /// The event waits in memory for the next flush.
    bool CacheEvent(const JObject& eventObj) override;
    /// Writes what was cached since the last flush, by one guarded write of each file it reaches: once a frame that
    /// cached anything, after the stored settings, and before a pass reads the files. A kill before then loses those
    /// events; once it returns, a kill or a power cut keeps them.
    void Flush() override;
    bool HasUnwrittenEvents() const override;
    std::int64_t DroppedEventCount() const override;
    std::int64_t CachedEventCount() const override;
    bool IsWaiting(std::int64_t eventNumber) const override;
    bool WasDropped(std::int64_t eventNumber) const override;
    Batches GetEvents(const std::stop_token& stop = {}) override;
    Batches GetMoreEvents(const std::stop_token& stop = {}) override;
    void OnTrackResult(bool success, const ICachedData& cachedData, const EventList* failedEvents) override;

private:
    static constexpr const char* TAG = "FileSystemEventCacher";
    static constexpr int DefaultMaxEventCount = 10;

    /// Where a pass has got to: the place of the next file and the byte to read, and the place at which it ends.
    struct PassCursor {
        std::int64_t endPlace = 0;
        std::int64_t place = 0;
        std::uint64_t offset = 0;
    };

    /// A file of the list, with the offset before which all of it is settled.
    struct ListedFile {
        Engine::Path path;
        std::uint64_t sentOffset = 0;
        /// Lines settled in this run that the disk has not taken yet: no pass reads them again, and the file's next
        /// write gives them to line ends. Those before the sent offset leave once the file's name carries it.
        std::vector<CacheLineSpan> unsettled;
    };

    // With `_listLock` held, or from the constructor
    void FetchCachedFiles();
    /// Splits a file larger than any stored file into parts beside it, lists them in its place and removes it. Where
    /// that fails, one error, and nothing of it is listed until the next start tries again.
    void SplitLargeFile(const Engine::Path& file, std::uint64_t sentOffset);
    void SetCurrentEventCacheFilePath();
    void AddFileToList(ListedFile file);
    /// Writes the waiting events to the current file, a guarded write of each file they reach, for as long as the disk
    /// takes them.
    void WriteUnwritten();
    /// Writes `text` as the current file, which then holds `count` events, and lets the first `lines` waiting go.
    /// False, and nothing changed, where the disk refuses it.
    bool WriteCurrentFile(const std::string& text, std::size_t lines, std::int64_t count);
    void ReportWriteFailure(const Engine::FileError& error);

    // These take `_listLock` for a moment
    /// Returns the place that the next listed file will take, at which the pass ends.
    std::int64_t CloseCurrentFile();
    /// The first listed file from this place on.
    std::optional<std::pair<std::int64_t, ListedFile>> NextListedFile(std::int64_t place) const;
    std::optional<ListedFile> ListedAt(std::int64_t place) const;
    void RemoveFileFromList(std::int64_t place);
    void RemoveFile(std::int64_t place);
    /// Notes that all of a file before `offset` is settled.
    void MoveSentOffset(std::int64_t place, std::uint64_t offset);
    /// Settles the lines from now on in this run, and on the disk as soon as it takes the file's write: now, or at a
    /// later flush or pass.
    void Settle(std::int64_t place, const std::vector<CacheLineSpan>& lines);
    /// Writes what is settled of the listed files but not yet on the disk; with `_uploadLock` held.
    void WriteUnsettled();
    /// Where the disk refuses a file's settle: gives the file the name that carries its sent offset, a rename that
    /// takes no room, so that what lies before the offset is settled on the disk too. False where nothing could be
    /// recorded so.
    bool RecordSentOffsetInName(std::int64_t place);

    // With `_uploadLock` held
    Batches NextBatches(const std::stop_token& stop);
    /// Nothing for a window that is empty, gone or unreadable at present. `maxBytes` bounds the window, unless a single
    /// line is longer. Sets `next` to where the file goes on, or to nothing at its end.
    std::unique_ptr<FileSystemCachedData> ReadWindow(std::int64_t place, const ListedFile& listed, std::uint64_t from,
                                                     std::size_t maxBytes, std::optional<std::uint64_t>& next);
    /// Moves the damaged lines of a window out of the cache, and then settles them.
    void KeepDamagedLines(std::int64_t place, const Engine::Path& file,
                          const std::vector<std::pair<std::string_view, CacheLineSpan>>& damaged);
    /// The kept damaged lines with `adding` after them, bounded as any stored file: the oldest go first.
    static std::string WithDamagedLines(const Engine::Path& kept, std::string_view adding, bool& isTrimmed);
    /// Gives the lines' bytes to line ends, in one guarded write of the whole file; throws a FileError.
    static void SettleLines(const Engine::Path& file, const std::vector<CacheLineSpan>& lines);
    /// A cause is told once for each file, until the file can be read again.
    void ReportReadFailure(std::int64_t place, const Engine::FileError& error);

    std::string ToLine(std::string_view eventText) const;
    Engine::Path FilePath(std::int64_t number) const;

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
    /// What the current file holds on the disk.
    std::string _currentText;
    /// The last write failed.
    bool _isDiskRefusing = false;
    /// Lines that are not on the disk yet, oldest first: those cached since the last flush, and those that a refusing
    /// disk keeps waiting.
    std::deque<std::string> _unwritten;
    /// Events cached in this run; those that wait are the newest of them.
    std::int64_t _cachedInRun = 0;
    /// The numbers of the events pushed out, as runs from the first to the last of each.
    std::vector<std::pair<std::int64_t, std::int64_t>> _droppedNumbers;
    /// Waiting events pushed out by newer ones in this run, and how many of them the log has told.
    std::int64_t _droppedInRun = 0;
    std::int64_t _droppedReported = 0;
    /// The highest number of a name that this cache gives, among the files it has seen.
    std::int64_t _highestFileNumber = 0;
    /// The listed files by their place in the order of the upload.
    std::map<std::int64_t, ListedFile> _cachedFiles;
    std::int64_t _nextPlace = 1;
};

} // namespace Tovarin::Ventrix::Caching
