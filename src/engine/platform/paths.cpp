#include "engine/platform/paths.h"

#include "engine/core/log.h"
#include "engine/platform/guarded_file.h"
#include "engine/platform/stored_settings.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr const char* LockFileName = ".lock";
constexpr mode_t LockFileMode = 0600;

/// A name that the program keeps directly in the data folder.
struct KeptName {
    std::string name;
    FileSystem::Own own;
    FileSystem::Beside beside;
    std::vector<Paths::Within> within;
    /// Within a folder, what no path of `within` names.
    FileSystem::Own rest = FileSystem::Own::Within;

    bool operator==(const KeptName& other) const {
        return name == other.name && own == other.own && beside == other.beside && rest == other.rest &&
               std::ranges::equal(within, other.within, [](const Paths::Within& left, const Paths::Within& right) {
                   return left.path == right.path && left.own == right.own && left.beside == right.beside &&
                          left.copiesBeside == right.copiesBeside;
               });
    }
};

/// The engine's own: the lock file, opened in place and kept aside where something else stands there, and the
/// settings.
std::vector<KeptName> EngineNames() {
    return {{LockFileName, FileSystem::Own::File, FileSystem::MovedAside, {}},
            {std::string(StoredSettings::FileName), FileSystem::Own::File, StoredSettings::NamesBeside, {}}};
}

std::vector<KeptName> keptNames = EngineNames();

void Keep(KeptName kept) {
    const auto present = std::ranges::find(keptNames, kept.name, &KeptName::name);
    if (present == keptNames.end()) {
        keptNames.push_back(std::move(kept));
    } else if (!(*present == kept)) {
        throw std::logic_error(fmt::format("{} is declared twice in the data folder, each time as another", kept.name));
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

void Paths::KeepInData(std::string name, FileSystem::Beside beside) {
    Keep({std::move(name), FileSystem::Own::File, beside, {}});
}

void Paths::KeepFolderInData(std::string name, FileSystem::Beside beside, std::vector<Within> within,
                             FileSystem::Own rest) {
    Keep({std::move(name), FileSystem::Own::Folder, beside, std::move(within), rest});
}

void Paths::ForgetKeptNames() {
    keptNames = EngineNames();
}

FileSystem::Own Paths::KeptInData(std::string_view path) {
    // Whole names only: a user's file that merely looks like one of ours, "disk.bin" beside "GlobalSaveData.bin", is
    // the user's, and so is a name beside one of ours that no writer of ours gives.
    const std::size_t separator = path.find('/');
    const std::string_view top = path.substr(0, separator);
    const auto kept = std::ranges::find(keptNames, top, &KeptName::name);
    if (separator == std::string_view::npos) {
        if (kept != keptNames.end()) {
            return kept->own;
        }
        const bool isBeside = std::ranges::any_of(
            keptNames, [&](const KeptName& name) { return FileSystem::IsNameBeside(top, name.name, name.beside); });
        return isBeside ? FileSystem::Own::File : FileSystem::Own::None;
    }
    if (kept == keptNames.end() || kept->own != FileSystem::Own::Folder) {
        return FileSystem::Own::None;
    }

    // Within a folder of ours, the deepest path that is named says; directly in it, a name beside a named one is a
    // file of its writer's, by the rule of the data folder's top.
    const std::string_view inner = path.substr(separator + 1);
    FileSystem::Own own = kept->rest;
    std::size_t longest = 0;
    bool isNamed = false;
    for (const Within& part : kept->within) {
        const bool isAtOrBelow =
            inner.starts_with(part.path) && (inner.size() == part.path.size() || inner[part.path.size()] == '/');
        if (isAtOrBelow && part.path.size() >= longest) {
            longest = part.path.size();
            own = part.own;
            isNamed = true;
        }
    }
    if (isNamed || inner.find('/') != std::string_view::npos) {
        return own;
    }
    const bool isBeside = std::ranges::any_of(kept->within, [&](const Within& part) {
        return FileSystem::IsNameBeside(inner, part.path, part.beside) ||
               (part.copiesBeside && FileSystem::IsKeptCopyOfAny(inner));
    });
    return isBeside ? FileSystem::Own::File : own;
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
            // The lock file holds nothing and has no last good copy: it is cleared out of the way by the numbering
            // of every kept copy, not kept as a stored file is.
            if (const std::optional<Path> kept = FileSystem::MoveAside(lockFile)) {
                Log::Error("{} is no plain file. It was kept aside as {}, and a file made in its place.",
                           lockFile.string(), FileSystem::KeptAsName(lockFile, *kept));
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
