/*
 * Puts file drivers that fail on purpose in place of the engine's own, and repeats an action with
 * the fault one file operation later each round. FaultyDisk numbers the operations before it hands
 * them to the base driver, and throws Engine::FileError at the chosen one. For a power cut it also
 * keeps two maps of earlier contents, which are written back when the cut comes. A round prepares
 * and verifies without the faulty disk, and a sweep ends with the first round that its fault did
 * not reach.
 */
#include "support/file_faults.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Testing {
namespace {

// Set only while a sweep's act runs; IsSweptProcessDead reads both of these, from whatever thread
// asks.
std::atomic<const FaultyDisk*> sweptDisk = nullptr;
std::atomic<bool> isSweptFaultLasting = false;

bool RunRound(const FileSweep& sweep, FileFault fault, int operation) {
    const char* what = fault == FileFault::Fail  ? "failing at file operation "
                       : fault == FileFault::Die ? "dying at file operation "
                                                 : "losing power at file operation ";
    SCOPED_TRACE(what + std::to_string(operation));
    sweep.prepare();

    // Held here as well as by the file system, so that HasStruck can still be asked once the
    // driver has been taken out.
    const auto disk = std::make_shared<FaultyDisk>(fault, operation);
    // Comes after prepare, whose file operations would otherwise be counted.
    Engine::FileSystem::SetDriver(disk);
    sweptDisk = disk.get();
    isSweptFaultLasting = fault != FileFault::Fail;
    try {
        sweep.act();
    } catch (const Engine::FileError&) {
        // Reporting the failure is one of the right things to do; what counts is the state it leaves.
    }
    sweptDisk = nullptr;
    Engine::FileSystem::SetDriver(nullptr);

    sweep.verify(disk->HasStruck());
    return disk->HasStruck();
}

} // namespace

std::optional<std::string> UnreadableFiles::Read(const Engine::Path& file) {
    if (std::ranges::find(_files, file) != _files.end()) {
        ++_failures;
        throw Engine::FileError(fmt::format("Cannot read {}: input/output error", file.string()));
    }
    return FileDriver::Read(file);
}

std::optional<std::string> FaultyDisk::Read(const Engine::Path& file) {
    BeginLooking();
    return FileDriver::Read(file);
}

void FaultyDisk::Write(const Engine::Path& file, std::string_view bytes) {
    // The old contents must be noted before the half write changes them. Of 5 bytes, 2 get
    // through.
    Begin([&] {
        Unsynced(file);
        FileDriver::Write(file, bytes.substr(0, bytes.size() / 2));
    });
    FileDriver::Write(file, bytes);
    const std::scoped_lock lock(_syncedLock);
    // A write that completes counts as synced, so a later cut leaves it alone, unlike an append.
    _synced.erase(file);
}

void FaultyDisk::Append(const Engine::Path& file, std::string_view bytes) {
    Begin([&] {
        Unsynced(file);
        FileDriver::Append(file, bytes.substr(0, bytes.size() / 2));
    });
    // Needed again here, since the part given to Begin runs only in the operation that goes wrong.
    Unsynced(file);
    FileDriver::Append(file, bytes);
}

void FaultyDisk::Rename(const Engine::Path& from, const Engine::Path& to) {
    Begin();
    // Both names change, so a cut must be able to bring back the old file and whatever the new
    // name held. Both are looked at before the rename.
    UnsyncedName(from);
    UnsyncedName(to);
    FileDriver::Rename(from, to);
    Renamed(from, to);
}

bool FaultyDisk::RenameToFreeName(const Engine::Path& from, const Engine::Path& to) {
    Begin();
    UnsyncedName(from);
    UnsyncedName(to);
    if (!FileDriver::RenameToFreeName(from, to)) {
        return false;
    }
    Renamed(from, to);
    return true;
}

void FaultyDisk::Renamed(const Engine::Path& from, const Engine::Path& to) {
    // A rename keeps what was synced of the file it moves, and ends what was at its new name.
    const std::scoped_lock lock(_syncedLock);
    // Must go first: emplace leaves an entry that is already there as it is.
    _synced.erase(to);
    if (const auto moved = _synced.find(from); moved != _synced.end()) {
        _synced.emplace(to, std::move(moved->second));
        _synced.erase(moved);
    }
}

void FaultyDisk::Remove(const Engine::Path& file) {
    Begin();
    UnsyncedName(file);
    FileDriver::Remove(file);
    const std::scoped_lock lock(_syncedLock);
    _synced.erase(file);
}

void FaultyDisk::CreateFolder(const Engine::Path& folder) {
    Begin();
    FileDriver::CreateFolder(folder);
}

std::vector<Engine::FileEntry> FaultyDisk::List(const Engine::Path& folder) {
    BeginLooking();
    return FileDriver::List(folder);
}

std::vector<std::string> FaultyDisk::Names(const Engine::Path& folder) {
    BeginLooking();
    return FileDriver::Names(folder);
}

void FaultyDisk::Sync(const Engine::Path& file) {
    Begin();
    FileDriver::Sync(file);
    const std::scoped_lock lock(_syncedLock);
    _synced.erase(file);
}

void FaultyDisk::SyncFolder(const Engine::Path& folder) {
    Begin();
    FileDriver::SyncFolder(folder);
    const std::scoped_lock lock(_syncedLock);
    // Settles only names directly in this folder: syncing "a" covers "a/x" but not "a/b/y".
    std::erase_if(_namedBefore, [&](const auto& named) { return named.first.parent_path() == folder; });
}

std::optional<std::string> FaultyDisk::ReadRange(const Engine::Path& file, std::uint64_t offset, std::size_t length) {
    BeginLooking();
    return FileDriver::ReadRange(file, offset, length);
}

bool FaultyDisk::WriteRange(const Engine::Path& file, std::uint64_t offset, std::string_view bytes) {
    Begin([&] {
        Unsynced(file);
        FileDriver::WriteRange(file, offset, bytes.substr(0, bytes.size() / 2));
    });
    Unsynced(file);
    return FileDriver::WriteRange(file, offset, bytes);
}

void FaultyDisk::Unsynced(const Engine::Path& file) {
    if (_fault != FileFault::Cut) {
        return;
    }
    const std::scoped_lock lock(_syncedLock);
    // The first record wins, as it is the synced state. If a file holding "a" gets "b" and then
    // "c" appended, a cut takes it back to "a". The qualified Read bypasses the override, so this
    // bookkeeping is not counted as an operation.
    if (!_synced.contains(file)) {
        _synced.emplace(file, FileDriver::Read(file));
    }
}

void FaultyDisk::UnsyncedName(const Engine::Path& name) {
    if (_fault != FileFault::Cut) {
        return;
    }
    const std::scoped_lock lock(_syncedLock);
    if (!_namedBefore.contains(name)) {
        const auto synced = _synced.find(name);
        std::error_code error;
        const bool isFile = std::filesystem::is_regular_file(name, error);
        // Synced bytes take precedence over those on the disk, which may include an append that a
        // cut would lose.
        _namedBefore.emplace(name, synced != _synced.end() ? synced->second
                                   : isFile                ? FileDriver::Read(name)
                                                           : std::nullopt);
    }
}

void FaultyDisk::LoseUnsynced() {
    // Held throughout, which works because putBack calls the base driver; the overrides would lock
    // this mutex again.
    const std::scoped_lock lock(_syncedLock);
    const auto putBack = [this](const Engine::Path& file, const std::optional<std::string>& bytes) {
        if (bytes) {
            FileDriver::Write(file, *bytes);
        } else {
            FileDriver::Remove(file);
        }
    };
    for (const auto& [file, bytes] : _synced) {
        putBack(file, bytes);
    }
    // Names come second so that they win where both maps know a path. After "new" is renamed over
    // "old", the first map may hold the bytes of "new" under "old", but the folder was not synced,
    // so "old" must get its former bytes back.
    for (const auto& [name, bytes] : _namedBefore) {
        putBack(name, bytes);
    }
    _synced.clear();
    _namedBefore.clear();
}

// The order matters: the partial work is done first, then a cut undoes what was not synced,
// including that partial work, and only then does the caller see the error. With the fault at
// operation 3, Fail throws at 3 alone, while Die and Cut throw at 3 and at every later one.
void FaultyDisk::Begin(const std::function<void()>& doPart) {
    const int operation = ++_operationCount;
    if (operation == _faultyOperation && doPart) {
        doPart();
    }
    if (operation == _faultyOperation && _fault == FileFault::Cut) {
        LoseUnsynced();
    }
    if (operation == _faultyOperation || (operation > _faultyOperation && _fault != FileFault::Fail)) {
        throw Engine::FileError("Injected disk fault");
    }
}

// When only changes are counted, a look takes no number and cannot be the one struck, but it still
// fails after a lasting fault.
void FaultyDisk::BeginLooking() {
    if (_counted == Counted::Every) {
        Begin();
    } else if (_fault != FileFault::Fail && HasStruck()) {
        throw Engine::FileError("Injected disk fault");
    }
}

void FullDisk::Refuse(const Engine::Path& file) {
    // Checked before the driver is called, so a refused write leaves no byte. With two failing
    // writes, the third goes through.
    if (_refused < _failingWrites) {
        ++_refused;
        throw Engine::FileError(fmt::format("Cannot write {}: No space left on device", file.string()));
    }
}

void FullDisk::Write(const Engine::Path& file, std::string_view bytes) {
    Refuse(file);
    FileDriver::Write(file, bytes);
}

void FullDisk::Append(const Engine::Path& file, std::string_view bytes) {
    Refuse(file);
    FileDriver::Append(file, bytes);
}

bool FullDisk::WriteRange(const Engine::Path& file, std::uint64_t offset, std::string_view bytes) {
    Refuse(file);
    return FileDriver::WriteRange(file, offset, bytes);
}

bool IsSweptProcessDead() {
    // Read once, so that the null check and the question go to the same disk.
    const FaultyDisk* disk = sweptDisk;
    return disk != nullptr && isSweptFaultLasting && disk->HasStruck();
}

void SweepFileFaults(const FileSweep& sweep, const std::vector<FileFault>& faults) {
    for (const FileFault fault : faults) {
        int operation = 1;
        // If the action makes 3 operations, rounds 1 to 3 are struck and round 4 runs undisturbed
        // and ends the loop.
        while (RunRound(sweep, fault, operation)) {
            ++operation;
        }
        // Still 1 means that the very first round was not struck, so no fault was tested at all.
        EXPECT_GT(operation, 1) << "The swept action made no file operation";
    }
}

} // namespace Testing
