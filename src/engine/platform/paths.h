#pragma once

#include "engine/platform/file_system.h"

#include <string>
#include <vector>

namespace Engine {

/// The folders the program works in. They are set once at start, before any worker thread runs.
namespace Paths {

/// The built assets; read only.
const Path& Content();
/// Where saves, settings and caches are kept.
const Path& Data();
/// The shipped configuration files; read them through Engine::Config.
const Path& Config();

void SetContent(Path folder);
void SetData(Path folder);
void SetConfig(Path folder);

/// "$XDG_DATA_HOME/<application>", or "$HOME/.local/share/<application>" without that variable.
Path DefaultDataFolder(std::string_view application);

/// The folder that holds the running program.
Path ProgramFolder();

/// Declares a file that the program keeps directly in the data folder, by its whole name, with the names that its
/// writer gives beside it (FileSystem::Replaced, GuardedFile::NamesBeside, ...). The data folder may be one of the
/// user's, such as the home folder: these names, and the folders declared with KeepFolderInData, alone are the
/// program's own; anything else there belongs to the user and is never changed, whatever its name looks like. A name
/// declared again must be declared alike; otherwise it throws a std::logic_error. Called before the folder is claimed.
void KeepInData(std::string name, FileSystem::Beside beside);

/// What a path within a folder of the program's own is, by that path: FileSystem::Own::None for a folder that others
/// write into, FileSystem::Own::TightenedOnly for one whose writer removes what it leaves, FileSystem::Own::File for a
/// file kept there. A path directly in the folder also covers the names that its writer gives beside it, and where
/// `copiesBeside` is set, the copies kept aside of the files within it, which lie beside it (see
/// FileSystem::KeepCopiesElsewhere): any kept copy's name, since every file there is one of the program's.
struct Within {
    std::string path;
    FileSystem::Own own;
    FileSystem::Beside beside = FileSystem::Beside::Nothing;
    bool copiesBeside = false;
};

/// Declares a folder that the program keeps directly in the data folder, by its whole name, with the names that its
/// writer gives beside it; within it, what `within` names is as it says, and anything else is as `rest` says: all of
/// it the program's own by default, or, for a folder that is the program's only by the names it declares, as the data
/// folder itself is, nothing (FileSystem::Own::None). Declared again as KeepInData says.
void KeepFolderInData(std::string name, FileSystem::Beside beside, std::vector<Within> within = {},
                      FileSystem::Own rest = FileSystem::Own::Within);

/// Forgets every name declared, but for those of the engine itself, as a new process starts. For tests, which run many
/// programs in one process.
void ForgetKeptNames();

/// What a path within the data folder ("name", "folder/name") is of the program's own (see FileSystem::TidyOwnFiles).
FileSystem::Own KeptInData(std::string_view path);

} // namespace Paths

/// Claims a data folder for one running copy of the program, creating it when needed, through locks of the operating
/// system: a lock file that is left behind or deleted neither blocks nor admits a copy. The claim ends with this object
/// or with the process, however that ends. Once claimed, what the program keeps there (Paths::KeepInData and
/// Paths::KeepFolderInData) is made its owner's alone, and the temporary files that a kill left behind are removed.
class DataFolderLock {
public:
    /// Throws a FileError fit to show to the user when the folder cannot be written or another copy holds it.
    explicit DataFolderLock(const Path& folder);
    ~DataFolderLock();

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    void Release() const;

    int _descriptor = -1;
    int _folderDescriptor = -1;
};

} // namespace Engine
