#pragma once

#include "engine/platform/file_system.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Testing {

enum class FileFault {
    /// One operation fails; the later ones work again.
    Fail,
    /// The process dies in the operation: nothing reaches the disk from then on.
    Die,
    /// The power goes in the operation: as Die, and what was appended or written in place without a sync is lost too,
    /// as are the names made, renamed or removed in a folder that was not synced since.
    Cut,
};

/// Which operations of a faulty disk count towards the one that goes wrong.
enum class Counted {
    Every,
    /// Only those that change the disk (writes, renames, removals, syncs): a fault meant for a store does not strike
    /// a read made on the way to it. Once the process has died, reads go wrong too.
    Changes,
};

/// A disk on which the Nth operation goes wrong. A write that goes wrong leaves half of its bytes behind.
class FaultyDisk : public Engine::FileDriver {
public:
    /// Operations are counted from 1.
    FaultyDisk(FileFault fault, int faultyOperation, Counted counted = Counted::Every)
        : _fault(fault), _faultyOperation(faultyOperation), _counted(counted) {}

    bool HasStruck() const { return _operationCount >= _faultyOperation; }

    std::optional<std::string> Read(const Engine::Path& file) override;
    void Write(const Engine::Path& file, std::string_view bytes) override;
    void Append(const Engine::Path& file, std::string_view bytes) override;
    void Rename(const Engine::Path& from, const Engine::Path& to) override;
    bool RenameToFreeName(const Engine::Path& from, const Engine::Path& to) override;
    void Remove(const Engine::Path& file) override;
    void CreateFolder(const Engine::Path& folder) override;
    std::vector<Engine::FileEntry> List(const Engine::Path& folder) override;
    std::vector<std::string> Names(const Engine::Path& folder) override;
    void Sync(const Engine::Path& file) override;
    void SyncFolder(const Engine::Path& folder) override;

    std::optional<std::string> ReadRange(const Engine::Path& file, std::uint64_t offset, std::size_t length) override;
    bool WriteRange(const Engine::Path& file, std::uint64_t offset, std::string_view bytes) override;

private:
    /// Counts an operation and throws when it is to fail, after doing the part of it that gets through.
    void Begin(const std::function<void()>& doPart = {});
    /// The same for an operation that only looks at the disk.
    void BeginLooking();

    /// Remembers what a file held when last synced, before bytes that are not synced change it.
    void Unsynced(const Engine::Path& file);
    /// Carries what was synced of a file to the name it was renamed to.
    void Renamed(const Engine::Path& from, const Engine::Path& to);
    /// Remembers what stood at a name before a rename or removal there, until its folder is synced.
    void UnsyncedName(const Engine::Path& name);
    /// Puts back what every file held when last synced, and what stood at every name whose folder was not synced.
    void LoseUnsynced();

    FileFault _fault;
    int _faultyOperation;
    Counted _counted;
    std::atomic<int> _operationCount = 0;
    std::mutex _syncedLock;
    std::map<Engine::Path, std::optional<std::string>> _synced;
    std::map<Engine::Path, std::optional<std::string>> _namedBefore;
};

/// A disk that fails every read of the given files for as long as it is in place, as a disk failing for a while
/// does; everything else works.
class UnreadableFiles : public Engine::FileDriver {
public:
    explicit UnreadableFiles(std::vector<Engine::Path> files) : _files(std::move(files)) {}

    /// How many reads it failed.
    int Failures() const { return _failures; }

    std::optional<std::string> Read(const Engine::Path& file) override;

private:
    std::vector<Engine::Path> _files;
    std::atomic<int> _failures = 0;
};

/// A full disk: each of the next `failingWrites` writes fails as one finds no space, and none of them leaves a byte;
/// everything else works.
class FullDisk : public Engine::FileDriver {
public:
    explicit FullDisk(int failingWrites) : _failingWrites(failingWrites) {}

    /// How many writes it refused.
    int Refused() const { return _refused; }

    void Write(const Engine::Path& file, std::string_view bytes) override;
    void Append(const Engine::Path& file, std::string_view bytes) override;
    bool WriteRange(const Engine::Path& file, std::uint64_t offset, std::string_view bytes) override;

private:
    void Refuse(const Engine::Path& file);

    int _failingWrites;
    std::atomic<int> _refused = 0;
};

/// The three steps of one round of a sweep.
struct FileSweep {
    /// Sets up the old state, on a sound disk.
    std::function<void()> prepare;
    /// Changes the state, on the faulty disk. A FileError that leaves it is swallowed.
    std::function<void()> act;
    /// Reopens the state and checks it, on a sound disk. `wasFaulted` is false in the round that ran undisturbed.
    std::function<void(bool wasFaulted)> verify;
};

/// Within a sweep's `act`: the process has died or lost power by now, so that nothing reaches the disk any more.
bool IsSweptProcessDead();

/// Runs the sweep for each kind of fault at the 1st, 2nd, ... file operation, until `act` gets through untouched.
void SweepFileFaults(const FileSweep& sweep, const std::vector<FileFault>& faults = {FileFault::Fail, FileFault::Die});

} // namespace Testing
