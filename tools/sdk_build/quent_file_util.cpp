/*
 * Lists, copies and clears folder trees on disk, leaving out excluded paths. Walk gathers the
 * sorted files or folders of a tree, and both the mirroring of folders and the copying of files
 * work from its lists. CopyFiles hands a folder to CopyFilesRecursively, which calls CopyFiles
 * again for each single file.
 */
#include "sdk_build/quent_file_util.h"

#include "engine/core/log.h"
#include "sdk/core/sdk_log.h"

#include <algorithm>

namespace QuentFileUtil {
namespace {

namespace fs = std::filesystem;

enum class Kind { File, Folder };

/// Only the part below the source counts, so that the place of the source itself cannot exclude everything.
bool IsExcluded(const Path& relativePath, const Excludes& excludes) {
    // The leading slash lets the first step match like the others: "Editor" excludes
    // "Editor/a.txt" and "EditorTools/b.txt", but not "MyEditor/a.txt".
    const std::string path = "/" + relativePath.generic_string();
    const auto matches = [&](const std::string& name) {
        return path.find("/" + name) != std::string::npos || path.ends_with(name + ".meta");
    };
    return path.find("DS_Store") != std::string::npos || std::ranges::any_of(excludes, matches);
}

std::vector<Path> Walk(const Path& root, Kind kind, const Excludes& excludes) {
    std::vector<Path> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory() == (kind == Kind::Folder) &&
            !IsExcluded(entry.path().lexically_relative(root), excludes)) {
            paths.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the result repeatable.
    std::ranges::sort(paths);
    return paths;
}

} // namespace

void DeletePathContent(const Path& path) {
    // The entries are gathered first, so that nothing is removed from under a running iterator.
    const std::vector<fs::directory_entry> entries(fs::directory_iterator(path), fs::directory_iterator{});
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_directory()) {
            fs::remove_all(entry.path());
        }
    }
}

void CopyFiles(const Path& sourcePath, const Path& destPath, const Excludes& excludes) {
    if (fs::is_directory(sourcePath)) {
        CopyFilesRecursively(sourcePath, destPath, excludes);
    } else {
        // Here `destPath` names the file itself, not a folder to put it in, and `excludes` plays
        // no part.
        CreateDirectoryIfNeeded(destPath);
        fs::copy_file(sourcePath, destPath, fs::copy_options::overwrite_existing);
    }
}

void CopyFilesRecursively(const Path& sourcePath, const Path& targetPath, const Excludes& excludes) {
    // Also brings over empty folders, which the file list cannot show. It stands outside the try,
    // so a missing source throws instead of being logged.
    CreateDirectory(sourcePath, targetPath, excludes);
    for (const Path& file : GetFiles(sourcePath, excludes)) {
        try {
            if (fs::exists(file)) {
                CopyFiles(file, targetPath / file.lexically_relative(sourcePath));
            } else {
                Engine::Log::Error("FileNotFound : {}", file.string());
            }
        } catch (const fs::filesystem_error& error) {
            Sdk::SDKLog::Error(error.what(), "CopyFilesRecursively");
        }
    }
}

void CreateDirectoryIfNeeded(const Path& destPath) {
    if (destPath.has_parent_path()) {
        fs::create_directories(destPath.parent_path());
    }
}

void CreateDirectory(const Path& sourcePath, const Path& targetPath, const Excludes& excludes) {
    // The root is not in its own list: for a source without subfolders nothing is created here,
    // and the target folder appears with the first file copied.
    for (const Path& folder : Walk(sourcePath, Kind::Folder, excludes)) {
        fs::create_directories(targetPath / folder.lexically_relative(sourcePath));
    }
}

std::vector<Path> GetFiles(const Path& sourcePath, const Excludes& excludes) {
    return Walk(sourcePath, Kind::File, excludes);
}

} // namespace QuentFileUtil
