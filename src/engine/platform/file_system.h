#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Path = std::filesystem::path;

/// A file operation that failed. The message names the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FileEntry {
    Path path;
    /// The time of the last change where the file system records no creation time.
    std::chrono::system_clock::time_point created;
};

/// The few operations that all file access is made of. This class works on the real disk; tests derive from it to
/// make single operations fail. Every failure is a FileError.
class FileDriver {
public:
    virtual ~FileDriver() = default;

    virtual std::optional<std::string> Read(const Path& file);
    /// Creates or truncates the file, and returns once the bytes have reached the disk.
    virtual void Write(const Path& file, std::string_view bytes);
    virtual void Append(const Path& file, std::string_view bytes);
    virtual void Rename(const Path& from, const Path& to);
    virtual void Remove(const Path& file);
    virtual void CreateFolder(const Path& folder);
    virtual std::vector<FileEntry> List(const Path& folder);

    // Ranged access, for files too large to be read whole

    /// Up to `length` bytes from `offset`; fewer only at the end of the file. Nothing when there is no such file.
    /// Refuses a link and anything that is no regular file.
    virtual std::optional<std::string> ReadRange(const Path& file, std::uint64_t offset, std::size_t length);
};

/// Whole-file access, from any thread. Failures are thrown as FileError.
namespace FileSystem {

bool Exists(const Path& path);

/// The file's bytes, or nothing when there is no such file.
std::optional<std::string> Read(const Path& file);

/// Adds bytes to the end of a file, which is created when missing. They survive the process, but are not synced.
void Append(const Path& file, std::string_view bytes);

/// Gives a file new content through a synced temporary file (".<name>.<process id>.tmp") and a rename: whatever
/// happens, the file is afterwards wholly old or wholly new. Missing folders are created.
void Replace(const Path& file, std::string_view bytes);

void Rename(const Path& from, const Path& to);

/// Removing a file that does not exist is no failure.
void Remove(const Path& file);

/// Creates the folder and its missing parents.
void CreateFolder(const Path& folder);

/// The files directly in a folder, oldest first and then by name. A missing folder has none.
std::vector<FileEntry> List(const Path& folder);

/// Moves an unreadable file to "<name>.corrupt". Never throws; says whether the file was moved.
bool KeepAside(const Path& file);

/// Routes all file access through the driver; an empty pointer restores the real disk.
void SetDriver(std::shared_ptr<FileDriver> driver);

// Ranged access, for files too large to be read whole

/// Up to `length` bytes from `offset`; fewer only at the end of the file. Nothing when there is no such file. A link or
/// anything that is no regular file is refused.
std::optional<std::string> ReadRange(const Path& file, std::uint64_t offset, std::size_t length);

} // namespace FileSystem
} // namespace Engine
