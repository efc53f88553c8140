#include "engine/platform/paths.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace Engine {
namespace {

constexpr const char* LockFileName = ".lock";
constexpr mode_t LockFileMode = 0600;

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

DataFolderLock::DataFolderLock(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        FailToWrite(folder, error);
    }

    if (::access(folder.c_str(), W_OK | X_OK) == 0) {
        _descriptor = ::open((folder / LockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, LockFileMode);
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

    // The settings hold the installation's tokens: what earlier versions left open to others is closed now.
    FileSystem::MakePrivate(folder);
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
