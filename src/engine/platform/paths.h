#pragma once

#include "engine/platform/file_system.h"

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

/// Declares a file that the program keeps directly in the data folder, by its whole name. The data folder may be one
/// of the user's, such as the home folder: these files, their last good copies, kept copies and temporary files, and
/// the folders declared with KeepFolderInData, alone are the program's own; anything else there belongs to the user
/// and is never changed, whatever its name looks like. Called before the folder is claimed.
void KeepInData(std::string name);

/// Declares a folder that the program keeps directly in the data folder, by its whole name; all within it is its own.
void KeepFolderInData(std::string name);

/// What a name directly in the data folder is of the program's own: one of its files (a declared one, or a copy or
/// temporary file of anything declared), one of its folders, or nothing of its own.
FileSystem::Own KeptInData(std::string_view name);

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
