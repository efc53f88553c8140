#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// Copies the files of an SDK module into a phone project. It serves packaging, and is no part of the game.
namespace QuentFileUtil {

using Path = std::filesystem::path;
/// A path below the source is left out when one of its steps starts with an entry, when it is an entry's ".meta" file,
/// or when it is a "DS_Store" file.
using Excludes = std::vector<std::string>;

/// Deletes the folders in a folder, with all they hold. Its own files stay.
void DeletePathContent(const Path& path);

/// Copies a file or a whole tree over whatever is there.
void CopyFiles(const Path& sourcePath, const Path& destPath, const Excludes& excludes = {});
/// A file that cannot be copied is logged, and the others are copied all the same.
void CopyFilesRecursively(const Path& sourcePath, const Path& targetPath, const Excludes& excludes = {});

/// Creates the folder that `destPath` lies in.
void CreateDirectoryIfNeeded(const Path& destPath);
/// Mirrors the folders of a tree, without their files.
void CreateDirectory(const Path& sourcePath, const Path& targetPath, const Excludes& excludes = {});

/// The files of a tree, sorted.
std::vector<Path> GetFiles(const Path& sourcePath, const Excludes& excludes = {});

} // namespace QuentFileUtil
