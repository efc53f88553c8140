#include "engine/platform/paths.h"

#include "engine/core/log.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr const char* LockFileName = ".lock";
constexpr mode_t LockFileMode = 0600;

/// The program's own names directly in the data folder, and what each is.
std::vector<std::pair<std::string, FileSystem::Own>> keptNames = {{LockFileName, FileSystem::Own::File},
                                                                  {"settings.json", FileSystem::Own::File}};

void Keep(std::string name, FileSystem::Own kind) {
    if (std::ranges::find(keptNames, name, &std::pair<std::string, FileSystem::Own>::first) == keptNames.end()) {
        keptNames.emplace_back(std::move(name), kind);
    }
}

Path contentFolder;
Path dataFolder;
Path configFolder;

Path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr ? Path(value) : Path();
}

[[noreturn]] void FailToWrite(const Path& folder, std::error_code error) {
    throw FileError(fmt::format("Cannot write to the data folder {}: {}", folder.string(), error.message()));
}

} // namespace

const Path& Paths::Content() {
    return contentFolder;
}

const Path& Paths::Data() {
    return dataFolder;
}

const Path& Paths::Config() {
    return configFolder;
}

void Paths::SetContent(Path folder) {
    contentFolder = std::move(folder);
}

void Paths::SetData(Path folder) {
    dataFolder = std::move(folder);
}

void Paths::SetConfig(Path folder) {
    configFolder = std::move(folder);
}

Path Paths::DefaultDataFolder(std::string_view application) {
    const Path dataHome = FromEnvironment("XDG_DATA_HOME");
    if (dataHome.is_absolute()) {
        return dataHome / application;
    }
    return FromEnvironment("HOME") / ".local" / "share" / application;
}

Path Paths::ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void Paths::KeepInData(std::string name) {
    Keep(std::move(name), FileSystem::Own::File);
}

void Paths::KeepFolderInData(std::string name) {
    Keep(std::move(name), FileSystem::Own::Folder);
}

FileSystem::Own Paths::KeptInData(std::string_view name) {
    // Whole names only: a user's file that merely looks like one of ours, "disk.bin" beside "GlobalSaveData.bin", is
    // the user's. A copy of a copy ("<name>.last-good.corrupt.1") is ours as far as its first name is.
    for (std::string_view from = name;;) {
        const auto kept = std::ranges::find(keptNames, from, &std::pair<std::string, FileSystem::Own>::first);
        if (kept != keptNames.end()) {
            return from == name ? kept->second : FileSystem::Own::File;
        }
        const std::string_view next = FileSystem::KeptFileOf(from);
        if (next == from) {
            return FileSystem::Own::None;
        }
        from = next;
    }
}

DataFolderLock::DataFolderLock(const Path& folder) {
    // A folder made here is its owner's alone from the start; one that was there keeps its permissions, since it may
    // be a folder of the user's, such as the home folder.
    std::error_code error;
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    constexpr mode_t OwnerOnly = 0700;
    if (!error && ::mkdir(folder.c_str(), OwnerOnly) != 0 && errno != EEXIST) {
        error = std::error_code(errno, std::generic_category());
    }
    if (error) {
        FailToWrite(folder, error);
    }

    // Like every file of ours, the lock file is opened at its own name and never through a link there.
    const Path lockFile = folder / LockFileName;
    const auto openLockFile = [&] {
        return ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, LockFileMode);
    };
    if (::access(folder.c_str(), W_OK | X_OK) == 0) {
        _descriptor = openLockFile();
        struct stat status {};
        const bool isForeign = _descriptor < 0 ? errno == ELOOP || errno == ENXIO || errno == EISDIR
                                               : ::fstat(_descriptor, &status) == 0 && !S_ISREG(status.st_mode);
        if (isForeign) {
            if (_descriptor >= 0) {
                ::close(_descriptor);
                _descriptor = -1;
            }
            if (const std::optional<Path> kept = FileSystem::MoveAside(lockFile)) {
                Log::Error("{} is no plain file. It was kept aside as {}, and a file made in its place.",
                           lockFile.string(), kept->filename().string());
                _descriptor = openLockFile();
            } else {
                errno = EEXIST;
            }
        }
    }
    if (_descriptor < 0) {
        FailToWrite(folder, std::error_code(errno, std::generic_category()));
    }

    // The lock on the folder itself holds even when the lock file is deleted while a copy runs, which would let the
    // next copy lock a new file of the same name. The lock file stays for what else may look at it.
    _folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A file system without locks fails otherwise, and is no reason to refuse to start.
    const auto isHeldElsewhere = [](int descriptor) {
        return descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    };
    if (isHeldElsewhere(_folderDescriptor) || isHeldElsewhere(_descriptor)) {
        Release();
        throw FileError(fmt::format("Another copy is already running on the data folder {}", folder.string()));
    }

    // The settings hold the installation's tokens: what earlier versions left open to others is closed now. With the
    // folder claimed, no other copy writes there, so every temporary file of ours is a leftover.
    FileSystem::TidyOwnFiles(folder, &Paths::KeptInData);
}

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() const {
    for (const int descriptor : {_descriptor, _folderDescriptor}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

} // namespace Engine
