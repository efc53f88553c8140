#include "engine/platform/file_system.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <tuple>

namespace Engine {
namespace {

[[noreturn]] void Fail(std::string_view action, const Path& path, std::error_code error) {
    throw FileError(fmt::format("Cannot {} {}: {}", action, path.string(), error.message()));
}

[[noreturn]] void FailWithErrno(std::string_view action, const Path& path) {
    Fail(action, path, std::error_code(errno, std::generic_category()));
}

/// A descriptor that is closed when it goes out of scope.
class OpenFile {
public:
    OpenFile(const Path& path, int flags) : _descriptor(::open(path.c_str(), flags | O_CLOEXEC, NewFileMode)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    ~OpenFile() {
        if (IsOpen()) {
            ::close(_descriptor);
        }
    }

    bool IsOpen() const { return _descriptor >= 0; }
    bool Sync() const { return ::fsync(_descriptor) == 0; }

    bool ReadAll(std::string& bytes) const {
        char block[BlockSize];
        while (true) {
            const ssize_t count = ::read(_descriptor, block, sizeof block);
            if (count > 0) {
                bytes.append(block, static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                return count == 0;
            }
        }
    }

    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = ::write(_descriptor, bytes.data(), bytes.size());
            if (count >= 0) {
                bytes.remove_prefix(static_cast<std::size_t>(count));
            } else if (errno != EINTR) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr mode_t NewFileMode = 0666;
    static constexpr std::size_t BlockSize = 64 * 1024;

    int _descriptor;
};

std::chrono::system_clock::time_point CreationTime(const struct statx& status) {
    const statx_timestamp& time = (status.stx_mask & STATX_BTIME) != 0 ? status.stx_btime : status.stx_mtime;
    return std::chrono::system_clock::time_point(std::chrono::seconds(time.tv_sec) +
                                                 std::chrono::nanoseconds(time.tv_nsec));
}

std::mutex driverMutex;
std::shared_ptr<FileDriver> currentDriver;

std::shared_ptr<FileDriver> Driver() {
    const std::scoped_lock lock(driverMutex);
    if (!currentDriver) {
        currentDriver = std::make_shared<FileDriver>();
    }
    return currentDriver;
}

} // namespace

std::optional<std::string> FileDriver::Read(const Path& file) {
    const OpenFile source(file, O_RDONLY);
    if (!source.IsOpen() && errno == ENOENT) {
        return std::nullopt;
    }

    std::string bytes;
    if (!source.IsOpen() || !source.ReadAll(bytes)) {
        FailWithErrno("read", file);
    }
    return bytes;
}

void FileDriver::Write(const Path& file, std::string_view bytes) {
    const OpenFile target(file, O_WRONLY | O_CREAT | O_TRUNC);
    if (!target.IsOpen() || !target.WriteAll(bytes) || !target.Sync()) {
        FailWithErrno("write", file);
    }
}

void FileDriver::Append(const Path& file, std::string_view bytes) {
    const OpenFile target(file, O_WRONLY | O_CREAT | O_APPEND);
    if (!target.IsOpen() || !target.WriteAll(bytes)) {
        FailWithErrno("append to", file);
    }
}

void FileDriver::Rename(const Path& from, const Path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        FailWithErrno("rename", from);
    }
}

void FileDriver::Remove(const Path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        FailWithErrno("remove", file);
    }
}

void FileDriver::CreateFolder(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Fail("create the folder", folder, error);
    }
}

std::vector<FileEntry> FileDriver::List(const Path& folder) {
    std::vector<FileEntry> files;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        struct statx status {};
        const int result = ::statx(AT_FDCWD, entry->path().c_str(), 0, STATX_TYPE | STATX_BTIME | STATX_MTIME, &status);
        if (result == 0 && S_ISREG(status.stx_mode)) {
            files.push_back({entry->path(), CreationTime(status)});
        }
    }

    if (error && error != std::errc::no_such_file_or_directory) {
        Fail("list", folder, error);
    }
    return files;
}

bool FileSystem::Exists(const Path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::optional<std::string> FileSystem::Read(const Path& file) {
    return Driver()->Read(file);
}

void FileSystem::Append(const Path& file, std::string_view bytes) {
    Driver()->Append(file, bytes);
}

void FileSystem::Replace(const Path& file, std::string_view bytes) {
    // The temporary name is the same for every write of this process, so that failures leave no growing litter, and
    // its writers therefore take turns; the process id keeps it apart from another program's.
    static std::mutex replaceMutex;
    const std::scoped_lock lock(replaceMutex);

    const std::shared_ptr<FileDriver> driver = Driver();
    if (file.has_parent_path() && !Exists(file.parent_path())) {
        driver->CreateFolder(file.parent_path());
    }

    const Path temporary = file.parent_path() / fmt::format(".{}.{}.tmp", file.filename().string(), ::getpid());
    try {
        driver->Write(temporary, bytes);
        driver->Rename(temporary, file);
    } catch (const FileError&) {
        try {
            driver->Remove(temporary);
        } catch (const FileError&) {
            // The first failure is the one to report, and the next write reuses the leftover.
        }
        throw;
    }
}

void FileSystem::Rename(const Path& from, const Path& to) {
    Driver()->Rename(from, to);
}

void FileSystem::Remove(const Path& file) {
    Driver()->Remove(file);
}

void FileSystem::CreateFolder(const Path& folder) {
    Driver()->CreateFolder(folder);
}

std::vector<FileEntry> FileSystem::List(const Path& folder) {
    std::vector<FileEntry> files = Driver()->List(folder);
    std::ranges::sort(files, [](const FileEntry& left, const FileEntry& right) {
        return std::tie(left.created, left.path.native()) < std::tie(right.created, right.path.native());
    });
    return files;
}

bool FileSystem::KeepAside(const Path& file) {
    try {
        Rename(file, file.string() + ".corrupt");
        return true;
    } catch (const FileError&) {
        return false;
    }
}

void FileSystem::SetDriver(std::shared_ptr<FileDriver> driver) {
    const std::scoped_lock lock(driverMutex);
    currentDriver = std::move(driver);
}

// Ranged access

std::optional<std::string> FileDriver::ReadRange(const Path& file, std::uint64_t offset, std::size_t length) {
    // Not blocking, so that a pipe in the file's place cannot hold the reader.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT) {
        return std::nullopt;
    }
    if (descriptor < 0) {
        FailWithErrno("read", file);
    }

    std::string bytes(length, '\0');
    std::size_t count = 0;
    int failure = 0;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        failure = errno;
    } else if (!S_ISREG(status.st_mode)) {
        failure = EINVAL;
    }
    while (failure == 0 && count < length) {
        const ssize_t read =
            ::pread(descriptor, bytes.data() + count, length - count, static_cast<off_t>(offset + count));
        if (read > 0) {
            count += static_cast<std::size_t>(read);
        } else if (read == 0) {
            break;
        } else if (errno != EINTR) {
            failure = errno;
        }
    }
    ::close(descriptor);

    if (failure != 0) {
        Fail("read", file, std::error_code(failure, std::generic_category()));
    }
    bytes.resize(count);
    return bytes;
}

std::optional<std::string> FileSystem::ReadRange(const Path& file, std::uint64_t offset, std::size_t length) {
    return Driver()->ReadRange(file, offset, length);
}

} // namespace Engine
