#include "support/file_faults.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Testing {
namespace {

bool RunRound(const FileSweep& sweep, FileFault fault, int operation) {
    const char* what = fault == FileFault::Fail  ? "failing at file operation "
                       : fault == FileFault::Die ? "dying at file operation "
                                                 : "losing power at file operation ";
    SCOPED_TRACE(what + std::to_string(operation));
    sweep.prepare();

    const auto disk = std::make_shared<FaultyDisk>(fault, operation);
    Engine::FileSystem::SetDriver(disk);
    try {
        sweep.act();
    } catch (const Engine::FileError&) {
        // Reporting the failure is one of the right things to do; what counts is the state it leaves.
    }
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
    Begin();
    return FileDriver::Read(file);
}

void FaultyDisk::Write(const Engine::Path& file, std::string_view bytes) {
    Begin([&] {
        Unsynced(file);
        FileDriver::Write(file, bytes.substr(0, bytes.size() / 2));
    });
    FileDriver::Write(file, bytes);
    const std::scoped_lock lock(_syncedLock);
    _synced.erase(file);
}

void FaultyDisk::Append(const Engine::Path& file, std::string_view bytes) {
    Begin([&] {
        Unsynced(file);
        FileDriver::Append(file, bytes.substr(0, bytes.size() / 2));
    });
    Unsynced(file);
    FileDriver::Append(file, bytes);
}

void FaultyDisk::Rename(const Engine::Path& from, const Engine::Path& to) {
    Begin();
    FileDriver::Rename(from, to);
    // A rename keeps what was synced of the file it moves, and ends what was at its new name.
    const std::scoped_lock lock(_syncedLock);
    _synced.erase(to);
    if (const auto moved = _synced.find(from); moved != _synced.end()) {
        _synced.emplace(to, std::move(moved->second));
        _synced.erase(moved);
    }
}

void FaultyDisk::Remove(const Engine::Path& file) {
    Begin();
    FileDriver::Remove(file);
    const std::scoped_lock lock(_syncedLock);
    _synced.erase(file);
}

void FaultyDisk::CreateFolder(const Engine::Path& folder) {
    Begin();
    FileDriver::CreateFolder(folder);
}

std::vector<Engine::FileEntry> FaultyDisk::List(const Engine::Path& folder) {
    Begin();
    return FileDriver::List(folder);
}

std::optional<std::string> FaultyDisk::ReadRange(const Engine::Path& file, std::uint64_t offset, std::size_t length) {
    Begin();
    return FileDriver::ReadRange(file, offset, length);
}

bool FaultyDisk::WriteRange(const Engine::Path& file, std::uint64_t offset, std::string_view bytes) {
    Begin([&] {
        Unsynced(file);
        FileDriver::WriteRange(file, offset, bytes.substr(0, bytes.size() / 2));
    });
    // The real driver syncs what it writes in place.
    return FileDriver::WriteRange(file, offset, bytes);
}

void FaultyDisk::Unsynced(const Engine::Path& file) {
    if (_fault != FileFault::Cut) {
        return;
    }
    const std::scoped_lock lock(_syncedLock);
    if (!_synced.contains(file)) {
        _synced.emplace(file, FileDriver::Read(file));
    }
}

void FaultyDisk::LoseUnsynced() {
    const std::scoped_lock lock(_syncedLock);
    for (const auto& [file, bytes] : _synced) {
        if (bytes) {
            FileDriver::Write(file, *bytes);
        } else {
            FileDriver::Remove(file);
        }
    }
    _synced.clear();
}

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

void SweepFileFaults(const FileSweep& sweep, const std::vector<FileFault>& faults) {
    for (const FileFault fault : faults) {
        int operation = 1;
        while (RunRound(sweep, fault, operation)) {
            ++operation;
        }
        EXPECT_GT(operation, 1) << "The swept action made no file operation";
    }
}

} // namespace Testing
