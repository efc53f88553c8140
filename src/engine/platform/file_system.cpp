#include "engine/platform/file_system.h"

#include "engine/core/log.h"
#include "engine/platform/paths.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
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

std::string_view KindOf(mode_t mode) {
    if (S_ISLNK(mode)) {
        return "a link";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return S_ISSOCK(mode) ? "a socket" : "something strange";
}

ForeignFileError Refusal(std::string_view action, const Path& path, mode_t mode) {
    return ForeignFileError(
        fmt::format("Cannot {} {}: it is {}, not a plain file", action, path.string(), KindOf(mode)));
}

/// What stands at the path itself, links not followed; nothing when nothing does.
std::optional<mode_t> ModeAt(const Path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? std::optional(status.st_mode) : std::nullopt;
}

/// The same folder, written without a closing separator.
Path Plain(const Path& folder) {
    Path normal = folder.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

/// Whether the path is the data folder or lies within it, as far as its text shows.
bool IsPrivate(const Path& path) {
    if (Paths::Data().empty()) {
        return false;
    }
    const Path folder = Plain(Paths::Data());
    const Path normal = path.lexically_normal();
    return std::mismatch(folder.begin(), folder.end(), normal.begin(), normal.end()).first == folder.end();
}

/// What the program keeps, it opens at its own name and never through a link there, for reading as for writing; what
/// it is given to read (content, configuration) may be a link.
int ReadFlags(const Path& file) {
    return IsPrivate(file) ? O_RDONLY | O_NOFOLLOW : O_RDONLY;
}

mode_t CreationMode(const Path& file) {
    constexpr mode_t OwnerOnly = 0600;
    constexpr mode_t Everyone = 0666;
    return IsPrivate(file) ? OwnerOnly : Everyone;
}

/// A descriptor of a plain file, closed when it goes out of scope. Opening never waits: whatever else stands at the
/// name (with O_NOFOLLOW, a link too) is refused with a ForeignFileError.
class OpenFile {
public:
    OpenFile(std::string_view action, const Path& path, int flags)
        : _descriptor(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, CreationMode(path))) {
        struct stat status {};
        if (IsOpen() && ::fstat(_descriptor, &status) == 0 && !S_ISREG(status.st_mode)) {
            ::close(_descriptor);
            throw Refusal(action, path, status.st_mode);
        }

        // A link refused, a pipe without a reader or a folder opened for writing fails to open at all.
        if (!IsOpen() && errno != ENOENT) {
            const int reason = errno;
            const bool isFollowingLinks = (flags & O_NOFOLLOW) == 0;
            const int result = isFollowingLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
            if (result == 0 && !S_ISREG(status.st_mode)) {
                throw Refusal(action, path, status.st_mode);
            }
            errno = reason;
        }
    }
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

    /// Up to `length` bytes from `offset` on: fewer where the file ends sooner.
    bool ReadAt(std::uint64_t offset, std::size_t length, std::string& bytes) const {
        bytes.resize(length);
        std::size_t count = 0;
        while (count < length) {
            const ssize_t read =
                ::pread(_descriptor, bytes.data() + count, length - count, static_cast<off_t>(offset + count));
            if (read > 0) {
                count += static_cast<std::size_t>(read);
            } else if (read == 0) {
                break;
            } else if (errno != EINTR) {
                return false;
            }
        }
        bytes.resize(count);
        return true;
    }

    bool WriteAt(std::uint64_t offset, std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = ::pwrite(_descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (count >= 0) {
                bytes.remove_prefix(static_cast<std::size_t>(count));
                offset += static_cast<std::uint64_t>(count);
            } else if (errno != EINTR) {
                return false;
            }
        }
        return true;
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
    static constexpr std::size_t BlockSize = 64 * 1024;

    int _descriptor;
};

std::chrono::system_clock::time_point TimeOf(const statx_timestamp& time) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(time.tv_sec) +
                                                 std::chrono::nanoseconds(time.tv_nsec));
}

/// The earlier of the two: a file that a Replace as made before gave new content carries the time its first content was
/// made as its time of change (see CarryTimeMade), and so does a file copied with its times.
std::chrono::system_clock::time_point CreationTime(const struct statx& status) {
    const auto changed = TimeOf(status.stx_mtime);
    return (status.stx_mask & STATX_BTIME) != 0 ? std::min(TimeOf(status.stx_btime), changed) : changed;
}

/// Gives the temporary file that is about to replace `file` the time at which `file` was made, as its time of change,
/// so that a file keeps its place among files ordered by when they were made, however often it is replaced. It
/// reaches the disk with the folder's sync after the rename. Nothing where `file` is missing or no plain file.
void CarryTimeMade(const Path& file, const Path& temporary) {
    struct statx status {};
    if (::statx(AT_FDCWD, file.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_BTIME | STATX_MTIME, &status) != 0 ||
        !S_ISREG(status.stx_mode)) {
        return;
    }
    const auto made = CreationTime(status).time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(made);
    const std::array<timespec, 2> times = {
        timespec{.tv_sec = 0, .tv_nsec = UTIME_OMIT},
        timespec{.tv_sec = static_cast<time_t>(seconds.count()),
                 .tv_nsec = static_cast<long>(std::chrono::nanoseconds(made - seconds).count())},
    };
    // At worst the file's place follows its last content, as it did before.
    (void)::utimensat(AT_FDCWD, temporary.c_str(), times.data(), AT_SYMLINK_NOFOLLOW);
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

constexpr std::string_view LastGoodEnding = ".last-good";
constexpr std::string_view KeptCopyEnding = ".corrupt";

/// The number of a kept copy of `name`: 0 for the unnumbered copy of earlier versions.
std::optional<std::uint64_t> KeptCopyNumber(std::string_view name, std::string_view candidate) {
    if (!candidate.starts_with(name) || !candidate.substr(name.size()).starts_with(KeptCopyEnding)) {
        return std::nullopt;
    }
    std::string_view rest = candidate.substr(name.size() + KeptCopyEnding.size());
    if (rest.empty()) {
        return 0;
    }
    if (!rest.starts_with('.')) {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    const std::optional<std::uint64_t> number = FileSystem::ParseNameNumber(rest);
    return number && *number > 0 ? number : std::nullopt;
}

} // namespace

void FileSystem::SortOldestFirst(std::vector<std::pair<std::uint64_t, std::string>>& copies) {
    std::ranges::sort(copies);
    // The numbers go round: after the top comes 1 again. The newest copy is the one before the widest run of free
    // numbers, which the next copies fill, so the oldest is the one after it; the unnumbered copy is older than all.
    const auto numbered = std::ranges::find_if(copies, [](const auto& copy) { return copy.first > 0; });
    if (numbered == copies.end()) {
        return;
    }
    auto oldest = numbered;
    std::uint64_t widest = (MostNameNumber - copies.back().first) + (numbered->first - 1);
    for (auto copy = std::next(numbered); copy != copies.end(); ++copy) {
        if (const std::uint64_t free = copy->first - std::prev(copy)->first - 1; free > widest) {
            widest = free;
            oldest = copy;
        }
    }
    std::rotate(numbered, oldest, copies.end());
}

FileSystem::KeptCopyNames FileSystem::NameKeptCopy(std::string_view name, const std::vector<std::string>& taken) {
    std::vector<std::pair<std::uint64_t, std::string>> copies;
    for (const std::string& candidate : taken) {
        if (const std::optional<std::uint64_t> number = KeptCopyNumber(name, candidate)) {
            copies.emplace_back(*number, candidate);
        }
    }
    SortOldestFirst(copies);

    constexpr auto Kept = static_cast<std::size_t>(KeptCopyCount);
    KeptCopyNames names;
    const std::uint64_t newest = copies.empty() ? 0 : copies.back().first;
    names.next = fmt::format("{}{}.{}", name, KeptCopyEnding, newest < MostNameNumber ? newest + 1 : 1);
    const std::size_t surplus = copies.size() + 1 > Kept ? copies.size() + 1 - Kept : 0;
    for (std::size_t index = 0; index < surplus; ++index) {
        names.surplus.push_back(std::move(copies[index].second));
    }
    return names;
}

namespace {

std::mutex keptCopyMutex;
std::map<Path, Path> keptCopyFolders;

/// Where the copies of a file are kept aside: beside it, unless its folder says otherwise.
Path KeptCopyFolder(const Path& file) {
    const Path folder = file.parent_path();
    const std::scoped_lock lock(keptCopyMutex);
    const auto elsewhere = keptCopyFolders.find(Plain(folder));
    return elsewhere != keptCopyFolders.end() ? elsewhere->second : folder;
}

/// The names of everything in the folder where the file's copies are kept, whatever it is; nothing when the folder
/// cannot be listed whole.
void RemoveSurplus(const Path& file, const std::vector<std::string>& surplus);

std::optional<std::vector<std::string>> NamesBeside(const Path& file) {
    const Path folder = KeptCopyFolder(file);
    try {
        return Driver()->Names(folder.empty() ? Path(".") : folder);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

/// How many taken names a copy tries before it is kept nowhere: more than a listing that failed can hide of the
/// copies the program keeps itself.
constexpr int FreeNameTries = 4 * FileSystem::KeptCopyCount;

/// The copy stands at its name once moved there; a folder that cannot be synced says no more than that a power cut
/// may yet undo the move, and the copy is still named as kept.
void SyncFolderOfCopy(const Path& copy) {
    try {
        Driver()->SyncFolder(copy.parent_path());
    } catch (const FileError&) {
        // As above.
    }
}

/// Puts a copy of the file aside under the first free name its numbering gives, `put` moving it there without
/// replacing anything (false where the name is taken). Prunes the surplus only where the folder was listed whole.
/// Nothing when no free name was found.
template <class Put>
std::optional<Path> PutAside(const Path& file, const Put& put) {
    const std::optional<std::vector<std::string>> listed = NamesBeside(file);
    std::vector<std::string> taken = listed.value_or(std::vector<std::string>{});
    for (int tried = 0; tried < FreeNameTries; ++tried) {
        FileSystem::KeptCopyNames names = FileSystem::NameKeptCopy(file.filename().string(), taken);
        const Path kept = KeptCopyFolder(file) / names.next;
        if (put(kept)) {
            if (listed) {
                RemoveSurplus(file, names.surplus);
            }
            return kept;
        }
        taken.push_back(std::move(names.next));
    }
    return std::nullopt;
}

void RemoveSurplus(const Path& file, const std::vector<std::string>& surplus) {
    for (const std::string& name : surplus) {
        try {
            FileSystem::Remove(KeptCopyFolder(file) / name);
        } catch (const FileError&) {
            // A kept copy that is a folder, or cannot go, stays; the next one kept tries again.
        }
    }
}

/// Says that what stood at a file's name was kept aside, and where.
void SayKeptAside(const ForeignFileError& refusal, const Path& file, const Path& kept, bool isReplaced) {
    Log::Error("{}. It was kept aside as {}{}.", refusal.what(), FileSystem::KeptAsName(file, kept),
               isReplaced ? ", and a file made in its place" : "");
}

/// Keeps aside what stands at a file's name where a plain file of ours belongs, and says so; throws the refusal when
/// it cannot be moved.
void ClearTheWay(const Path& file, const ForeignFileError& refusal) {
    const std::optional<Path> kept = FileSystem::MoveAside(file);
    if (!kept) {
        throw refusal;
    }
    SayKeptAside(refusal, file, *kept, true);
}

/// Does the work at the file's name, clearing the way once when something else stands there; says only what was done.
template <class Work>
void ClearingTheWay(const Path& file, const Work& work) {
    try {
        work();
    } catch (const ForeignFileError& refusal) {
        const std::optional<Path> kept = FileSystem::MoveAside(file);
        if (!kept) {
            throw;
        }
        try {
            work();
        } catch (const FileError&) {
            SayKeptAside(refusal, file, *kept, false);
            throw;
        }
        SayKeptAside(refusal, file, *kept, true);
    }
}

void ReplaceFile(const Path& file, std::string_view bytes, bool isKeepingLastGood, FileSystem::Made made,
                 const Path& madeWith = {}) {
    // The temporary name is the same for every write of this process, so that failures leave no growing litter, and
    // its writers therefore take turns; the process id keeps it apart from another program's.
    static std::mutex replaceMutex;
    const std::scoped_lock lock(replaceMutex);

    const std::shared_ptr<FileDriver> driver = Driver();
    if (file.has_parent_path() && !FileSystem::Exists(file.parent_path())) {
        driver->CreateFolder(file.parent_path());
    }

    const Path temporary = file.parent_path() / fmt::format(".{}.{}.tmp", file.filename().string(), ::getpid());
    try {
        ClearingTheWay(temporary, [&] { driver->Write(temporary, bytes); });
        if (made == FileSystem::Made::AsBefore) {
            CarryTimeMade(madeWith.empty() ? file : madeWith, temporary);
        }

        // Only a plain file is ever kept as the last good copy, and only a plain file stands in its place.
        std::optional<mode_t> present = ModeAt(file);
        if (present && !S_ISREG(*present)) {
            ClearTheWay(file, Refusal("replace", file, *present));
            present.reset();
        }
        if (isKeepingLastGood && present) {
            const Path lastGood = FileSystem::LastGoodCopy(file);
            if (const std::optional<mode_t> held = ModeAt(lastGood); held && !S_ISREG(*held)) {
                ClearTheWay(lastGood, Refusal("replace", lastGood, *held));
            }
            driver->Rename(file, lastGood);
        }
        driver->Rename(temporary, file);
        driver->SyncFolder(file.parent_path());
    } catch (const FileError&) {
        try {
            driver->Remove(temporary);
        } catch (const FileError&) {
            // The first failure is the one to report, and the next write reuses the leftover.
        }
        throw;
    }
}

} // namespace

std::optional<std::string> FileDriver::Read(const Path& file) {
    const OpenFile source("read", file, ReadFlags(file));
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
    const OpenFile target("write", file, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (!target.IsOpen() || !target.WriteAll(bytes) || !target.Sync()) {
        FailWithErrno("write", file);
    }
}

void FileDriver::Append(const Path& file, std::string_view bytes) {
    const OpenFile target("append to", file, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW);
    if (!target.IsOpen() || !target.WriteAll(bytes)) {
        FailWithErrno("append to", file);
    }
}

void FileDriver::Rename(const Path& from, const Path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        FailWithErrno("rename", from);
    }
}

bool FileDriver::RenameToFreeName(const Path& from, const Path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        FailWithErrno("rename", from);
    }

    // A file system that cannot refuse to replace in a rename: a second name, which is refused where one stands.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        FailWithErrno("rename", from);
    }
    if (::unlink(from.c_str()) != 0) {
        FailWithErrno("rename", from);
    }
    return true;
}

void FileDriver::Remove(const Path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        FailWithErrno("remove", file);
    }
}

std::vector<std::string> FileDriver::Names(const Path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        Fail("list", folder, error);
    }
    return names;
}

void FileDriver::Sync(const Path& file) {
    const OpenFile target("sync", file, O_WRONLY | O_NOFOLLOW);
    if (!target.IsOpen() || !target.Sync()) {
        FailWithErrno("sync", file);
    }
}

void FileDriver::SyncFolder(const Path& folder) {
    const Path named = folder.empty() ? Path(".") : folder;
    const int descriptor = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT) {
        return; // No folder holds no name to keep.
    }
    if (descriptor < 0) {
        FailWithErrno("sync the folder", named);
    }
    const bool isSynced = ::fsync(descriptor) == 0;
    const int reason = errno;
    ::close(descriptor);
    if (!isSynced) {
        errno = reason;
        FailWithErrno("sync the folder", named);
    }
}

void FileDriver::CreateFolder(const Path& folder) {
    if (!IsPrivate(folder)) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            Fail("create the folder", folder, error);
        }
        return;
    }

    // Step by step, so that each folder made within the data folder is its owner's alone from the start.
    constexpr mode_t OwnerOnly = 0700;
    constexpr mode_t Everyone = 0777;
    Path made;
    for (const Path& part : Plain(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), IsPrivate(made) ? OwnerOnly : Everyone) != 0 && errno != EEXIST) {
            FailWithErrno("create the folder", folder);
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Fail("create the folder", folder, std::make_error_code(std::errc::not_a_directory));
    }
}

std::vector<FileEntry> FileDriver::List(const Path& folder) {
    std::vector<FileEntry> files;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        struct statx status {};
        // Within the data folder a link is no file of ours, as everywhere it is read or written.
        const int flags = IsPrivate(entry->path()) ? AT_SYMLINK_NOFOLLOW : 0;
        const int result =
            ::statx(AT_FDCWD, entry->path().c_str(), flags, STATX_TYPE | STATX_BTIME | STATX_MTIME, &status);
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
    const std::shared_ptr<FileDriver> driver = Driver();
    ClearingTheWay(file, [&] { driver->Append(file, bytes); });
}

void FileSystem::Replace(const Path& file, std::string_view bytes, Made made, const Path& madeWith) {
    ReplaceFile(file, bytes, false, made, madeWith);
}

Path FileSystem::LastGoodCopy(const Path& file) {
    return file.string().append(LastGoodEnding);
}

void FileSystem::ReplaceKeepingLastGood(const Path& file, std::string_view bytes) {
    ReplaceFile(file, bytes, true, Made::Now);
}

void FileSystem::Rename(const Path& from, const Path& to) {
    const std::shared_ptr<FileDriver> driver = Driver();
    driver->Rename(from, to);
    driver->SyncFolder(to.parent_path());
    if (from.parent_path() != to.parent_path()) {
        driver->SyncFolder(from.parent_path());
    }
}

void FileSystem::Remove(const Path& file) {
    const std::shared_ptr<FileDriver> driver = Driver();
    driver->Remove(file);
    driver->SyncFolder(file.parent_path());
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

std::optional<Path> FileSystem::MoveAside(const Path& file) {
    try {
        const std::shared_ptr<FileDriver> driver = Driver();
        std::optional<Path> kept = PutAside(file, [&](const Path& name) {
            if (!driver->RenameToFreeName(file, name)) {
                return false;
            }
            SyncFolderOfCopy(name);
            return true;
        });
        if (!kept) {
            Log::Warning("{} was not kept aside: no free name was found beside it.", file.string());
        }
        return kept;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void FileSystem::KeepCopiesElsewhere(const Path& folder, const Path& keptIn) {
    const std::scoped_lock lock(keptCopyMutex);
    keptCopyFolders[Plain(folder)] = keptIn;
}

std::string FileSystem::KeptAsName(const Path& file, const Path& kept) {
    return kept.parent_path() == file.parent_path() ? kept.filename().string() : kept.string();
}

bool FileSystem::KeepAside(const Path& file) {
    return MoveAside(file).has_value();
}

Path FileSystem::KeepCopy(const Path& file, std::string_view bytes) {
    // Written whole under a name of its own first, so that a copy is never seen half written.
    static std::mutex keepMutex;
    const std::scoped_lock lock(keepMutex);
    const std::shared_ptr<FileDriver> driver = Driver();
    const Path temporary =
        KeptCopyFolder(file) / fmt::format(".{}{}.{}.tmp", file.filename().string(), KeptCopyEnding, ::getpid());
    try {
        driver->Write(temporary, bytes);
        const std::optional<Path> kept = PutAside(file, [&](const Path& name) {
            if (!driver->RenameToFreeName(temporary, name)) {
                return false;
            }
            SyncFolderOfCopy(name);
            return true;
        });
        if (!kept) {
            throw FileError(fmt::format("No copy of {} was kept: no free name was found beside it.", file.string()));
        }
        return *kept;
    } catch (const FileError&) {
        try {
            driver->Remove(temporary);
        } catch (const FileError&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

std::vector<Path> FileSystem::KeptCopies(const Path& file) {
    const std::string name = file.filename().string();
    std::vector<std::pair<std::uint64_t, std::string>> copies;
    for (std::string& taken : NamesBeside(file).value_or(std::vector<std::string>{})) {
        if (const std::optional<std::uint64_t> number = KeptCopyNumber(name, taken)) {
            copies.emplace_back(*number, std::move(taken));
        }
    }
    SortOldestFirst(copies);

    std::vector<Path> paths;
    for (const auto& [number, taken] : copies) {
        paths.push_back(KeptCopyFolder(file) / taken);
    }
    return paths;
}

std::optional<FileSystem::KeptCopyName> FileSystem::ParseKeptCopy(std::string_view candidate) {
    const std::size_t ending = candidate.rfind(KeptCopyEnding);
    if (ending == std::string_view::npos || ending == 0) {
        return std::nullopt;
    }
    const std::string_view name = candidate.substr(0, ending);
    const std::optional<std::uint64_t> number = KeptCopyNumber(name, candidate);
    return number ? std::optional(KeptCopyName{std::string(name), *number}) : std::nullopt;
}

std::optional<std::uint64_t> FileSystem::ParseNameNumber(std::string_view digits) {
    // The digits of MostNameNumber.
    constexpr std::size_t MostDigits = 18;
    if (digits.empty() || digits.size() > MostDigits || (digits.size() > 1 && digits.front() == '0') ||
        !std::ranges::all_of(digits, [](char digit) { return digit >= '0' && digit <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

bool FileSystem::IsTemporaryName(std::string_view name) {
    constexpr std::string_view Ending = ".tmp";
    if (name.size() <= 1 + Ending.size() || !name.starts_with('.') || !name.ends_with(Ending)) {
        return false;
    }
    const std::string_view inner = name.substr(1, name.size() - 1 - Ending.size());
    const std::size_t dot = inner.rfind('.');
    return dot != std::string_view::npos && dot > 0 && ParseNameNumber(inner.substr(dot + 1)).has_value();
}

namespace {

/// The name of which `candidate` is a temporary file: "<name>" of ".<name>.<process id>.tmp".
std::optional<std::string_view> TemporaryOf(std::string_view candidate) {
    if (!FileSystem::IsTemporaryName(candidate)) {
        return std::nullopt;
    }
    const std::string_view inner = candidate.substr(1, candidate.size() - 1 - std::string_view(".tmp").size());
    return inner.substr(0, inner.rfind('.'));
}

} // namespace

bool FileSystem::IsNameBeside(std::string_view candidate, std::string_view name, Beside beside) {
    const std::optional<KeptCopyName> kept = ParseKeptCopy(candidate);
    const std::optional<std::string_view> temporaryOf = TemporaryOf(candidate);
    const std::string lastGood = std::string(name).append(LastGoodEnding);
    const bool isKeptCopy = kept && kept->keptFrom == name;
    const bool isLastGood = candidate == lastGood || (kept && kept->keptFrom == lastGood);
    const bool isTemporary = temporaryOf == name || (kept && TemporaryOf(kept->keptFrom) == name);
    const bool isWrittenCopy = temporaryOf && KeptCopyNumber(name, *temporaryOf).has_value();
    return (Gives(beside, Beside::KeptCopies) && isKeptCopy) || (Gives(beside, Beside::LastGood) && isLastGood) ||
           (Gives(beside, Beside::Temporary) && isTemporary) || (Gives(beside, Beside::WrittenCopies) && isWrittenCopy);
}

bool FileSystem::IsKeptCopyOfAny(std::string_view candidate) {
    std::optional<KeptCopyName> kept = ParseKeptCopy(candidate);
    if (!kept) {
        const std::optional<std::string_view> temporaryOf = TemporaryOf(candidate);
        kept = temporaryOf ? ParseKeptCopy(*temporaryOf) : std::nullopt;
    }
    return kept && IsNameBeside(candidate, kept->keptFrom, CopyKept);
}

void FileSystem::TidyOwnFiles(const Path& folder, Own (*kindOf)(std::string_view path)) {
    constexpr auto Shared = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    std::error_code error;
    std::filesystem::recursive_directory_iterator entry(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    for (; !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code inner;
        const std::filesystem::file_status status = entry->symlink_status(inner);
        const Own kind = kindOf(entry->path().lexically_relative(folder).generic_string());
        const bool isFile = !inner && std::filesystem::is_regular_file(status);
        const bool isFolder = !inner && std::filesystem::is_directory(status);
        const bool isOwnFile = isFile && (kind == Own::File || kind == Own::Within || kind == Own::TightenedOnly);
        const bool isOwnFolder = isFolder && (kind == Own::Folder || kind == Own::Within || kind == Own::TightenedOnly);
        if (!isOwnFolder) {
            entry.disable_recursion_pending();
        }
        if (!isOwnFile && !isOwnFolder) {
            continue;
        }
        if (isOwnFile && kind != Own::TightenedOnly && IsTemporaryName(entry->path().filename().string())) {
            RunLogged([&] { Remove(entry->path()); });
            continue;
        }
        if ((status.permissions() & Shared) != std::filesystem::perms::none) {
            // A file of another owner stays as it is; it is no reason to stop.
            ::chmod(entry->path().c_str(), static_cast<mode_t>(status.permissions() & ~Shared));
        }
    }
}

void FileSystem::SetDriver(std::shared_ptr<FileDriver> driver) {
    const std::scoped_lock lock(driverMutex);
    currentDriver = std::move(driver);
}

// Ranged access

std::optional<std::string> FileDriver::ReadRange(const Path& file, std::uint64_t offset, std::size_t length) {
    const OpenFile source("read", file, ReadFlags(file));
    if (!source.IsOpen() && errno == ENOENT) {
        return std::nullopt;
    }

    std::string bytes;
    if (!source.IsOpen() || !source.ReadAt(offset, length, bytes)) {
        FailWithErrno("read", file);
    }
    return bytes;
}

std::optional<std::string> FileSystem::ReadRange(const Path& file, std::uint64_t offset, std::size_t length) {
    return Driver()->ReadRange(file, offset, length);
}

bool FileDriver::WriteRange(const Path& file, std::uint64_t offset, std::string_view bytes) {
    const OpenFile target("write", file, O_WRONLY | O_NOFOLLOW);
    if (!target.IsOpen() && errno == ENOENT) {
        return false;
    }
    if (!target.IsOpen() || !target.WriteAt(offset, bytes)) {
        FailWithErrno("write", file);
    }
    return true;
}

bool FileSystem::WriteRange(const Path& file, std::uint64_t offset, std::string_view bytes) {
    return Driver()->WriteRange(file, offset, bytes);
}

void FileSystem::Sync(const Path& file) {
    Driver()->Sync(file);
}

} // namespace Engine
