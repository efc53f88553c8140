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

/// Something other than a plain file stands where a file is read or written: a link (where one is written), a named
/// pipe, a device, a folder or a socket. It is refused at once, without waiting on it.
class ForeignFileError : public FileError {
public:
    using FileError::FileError;
};

struct FileEntry {
    Path path;
    /// When the file was made: the earlier of its creation and its last change, so that a file replaced as made before
    /// (Made::AsBefore), which carries the time its first content was made as its time of change, or copied with its
    /// times, keeps its place.
    /// The time of the last change where the file system records no creation time.
    std::chrono::system_clock::time_point created;
};

/// The few operations that all file access is made of. This class works on the real disk; tests derive from it to
/// make single operations fail. Every failure is a FileError. Only plain files are read and written, and a file is
/// written or appended to only at its own name, never through a link there; within the data folder, the same holds for
/// reading. Within the data folder (Paths::Data()) new
/// files are readable by their owner alone, and new folders open to their owner alone.
class FileDriver {
public:
    virtual ~FileDriver() = default;

    virtual std::optional<std::string> Read(const Path& file);
    /// Creates or truncates the file, and returns once the bytes have reached the disk.
    virtual void Write(const Path& file, std::string_view bytes);
    virtual void Append(const Path& file, std::string_view bytes);
    virtual void Rename(const Path& from, const Path& to);
    /// Renames only where nothing stands at `to`: false, and nothing moved, where something does.
    virtual bool RenameToFreeName(const Path& from, const Path& to);
    virtual void Remove(const Path& file);
    virtual void CreateFolder(const Path& folder);
    virtual std::vector<FileEntry> List(const Path& folder);
    /// The names of everything directly in a folder, whatever it is. A missing folder has none; a listing that
    /// cannot be finished throws.
    virtual std::vector<std::string> Names(const Path& folder);
    /// Returns once what was written to the file has reached the disk.
    virtual void Sync(const Path& file);
    /// Returns once the names made, renamed and removed in the folder have reached the disk: until then a power cut
    /// may undo them.
    virtual void SyncFolder(const Path& folder);

    // Ranged access, for files too large to be read whole

    /// Up to `length` bytes from `offset`; fewer only at the end of the file. Nothing when there is no such file.
    /// Anything but a plain file (within the data folder, a link too) throws a ForeignFileError.
    virtual std::optional<std::string> ReadRange(const Path& file, std::uint64_t offset, std::size_t length);
    /// Overwrites bytes from `offset` on, in place, without a sync (see Sync): the file keeps its name and the time it
    /// was made. Says false when there is no such file, which is not made. Anything but a plain
    /// file throws a ForeignFileError.
    virtual bool WriteRange(const Path& file, std::uint64_t offset, std::string_view bytes);
};

/// Whole-file access, from any thread. Failures are thrown as FileError.
namespace FileSystem {

bool Exists(const Path& path);

/// The file's bytes, or nothing when there is no such file. Anything but a plain file there (within the data folder, a
/// link too) throws a ForeignFileError.
std::optional<std::string> Read(const Path& file);

/// Adds bytes to the end of a file, which is created when missing. They survive the process, but are not synced. A
/// link or anything else but a plain file at the file's name is kept aside with a logged error, and a file made.
void Append(const Path& file, std::string_view bytes);

/// What time of change a replaced file has: that of its new content, as for every file that copy and backup tools look
/// at, or the time its first content was made (see FileEntry::created), for files whose order is when they were made.
enum class Made { Now, AsBefore };

/// Gives a file new content through a synced temporary file (".<name>.<process id>.tmp") and a rename: whatever
/// happens, the file is afterwards wholly old or wholly new. Missing folders are created. A link or anything else but a
/// plain file at the file's name is kept aside with a logged error. With Made::AsBefore, a new file takes the time at
/// which `madeWith` was made, where one is named, so that a file cut out of another keeps the other's place.
void Replace(const Path& file, std::string_view bytes, Made made = Made::Now, const Path& madeWith = {});

/// "<name>.last-good" beside the file: what the file held before its last ReplaceKeepingLastGood.
Path LastGoodCopy(const Path& file);

/// Replace, and the content replaced becomes the file's last good copy: the file is renamed to it just before the new
/// content is renamed in. Whatever happens, the file, or where it is missing its last good copy, is afterwards wholly
/// old or wholly new, and its reader should take the copy where the file is missing. Only for a file known to be sound,
/// read whole or written by this process: a damaged one would push the good copy out. Where the file is missing the
/// last good copy stays.
void ReplaceKeepingLastGood(const Path& file, std::string_view bytes);

/// Renames, and returns once the rename has reached the disk.
void Rename(const Path& from, const Path& to);

/// Removing a file that does not exist is no failure. Returns once the removal has reached the disk.
void Remove(const Path& file);

/// Creates the folder and its missing parents.
void CreateFolder(const Path& folder);

/// The files directly in a folder, oldest first and then by name. A missing folder has none.
std::vector<FileEntry> List(const Path& folder);

/// How many copies of one file are kept aside at most; the oldest go first, so that a file damaged anew at every
/// start cannot fill the disk.
inline constexpr int KeptCopyCount = 5;

/// Moves a file that cannot be used (or whatever stands at its name) to "<name>.corrupt.<n>" beside it (or where
/// KeepCopiesElsewhere says), numbered on from its
/// newest kept copy (after the top of the numbering, from 1 again), and removes all but the newest KeptCopyCount of
/// them. It never moves onto a name that is taken: on a clash it takes the next number, and where no free name is
/// found (or the folder cannot be listed whole, then without removing any) it keeps nothing and warns once.
/// Never throws; the name it was kept under, or nothing when it could not be moved.
std::optional<Path> MoveAside(const Path& file);

/// Keeps the copies of the files in `folder` in `keptIn` instead, for a folder where every file has a meaning of its
/// own. MoveAside, KeepCopy and KeptCopies follow it.
void KeepCopiesElsewhere(const Path& folder, const Path& keptIn);

/// How a message names the copy `kept` of `file`: by its name where it lies beside the file, by its path elsewhere.
std::string KeptAsName(const Path& file, const Path& kept);

/// MoveAside, saying only whether the file was moved.
bool KeepAside(const Path& file);

/// Keeps a copy of bytes read from the file, under the name that MoveAside would give it, never over a taken name,
/// and prunes the kept copies alike. Returns that name; throws a FileError, also when no free name is found.
Path KeepCopy(const Path& file, std::string_view bytes);

/// The copies of the file kept aside, oldest first: "<name>.corrupt" of earlier versions, then by number.
std::vector<Path> KeptCopies(const Path& file);

/// A name that MoveAside or KeepCopy gives: the name it was kept from, and its number (0 for the unnumbered copy of
/// earlier versions). Nothing for any other name.
struct KeptCopyName {
    std::string keptFrom;
    std::uint64_t number = 0;
};
std::optional<KeptCopyName> ParseKeptCopy(std::string_view candidate);

/// The one naming rule of kept copies, for files and for texts kept under a key alike: the name for the next copy kept
/// aside from `name`, given the names already taken, and those of the taken copies that are then too many (all but
/// the newest KeptCopyCount), oldest first.
struct KeptCopyNames {
    std::string next;
    std::vector<std::string> surplus;
};
KeptCopyNames NameKeptCopy(std::string_view name, const std::vector<std::string>& taken);

/// Puts the kept copies of one name, each with its number, in the order in which they were kept, oldest first. The
/// numbering goes round after MostNameNumber, so that no kept copy is ever written over.
void SortOldestFirst(std::vector<std::pair<std::uint64_t, std::string>>& copies);

/// The largest number in a name that the program numbers: eighteen digits, which leave room to count on from any of
/// them without overflow. A name is never given a larger one, since no reader would know it.
inline constexpr std::uint64_t MostNameNumber = 999'999'999'999'999'999;

/// The number in a name that the program numbers (a kept copy, a cache file): decimal digits as it writes them, without
/// a leading zero, and at most MostNameNumber. Nothing for any other text.
std::optional<std::uint64_t> ParseNameNumber(std::string_view digits);

/// Whether the name is that of a temporary file of a Replace: ".<name>.<process id>.tmp".
bool IsTemporaryName(std::string_view name);

/// The names that writing a file gives beside it, one kind to a bit. Each writer says which it gives (Replaced,
/// GuardedFile::NamesBeside, ...), so that only these are taken for the program's own.
enum class Beside : unsigned {
    Nothing = 0,
    /// ".<name>.<process id>.tmp", and what was kept aside from that place.
    Temporary = 1U << 0U,
    /// "<name>.last-good", and what was kept aside from that place.
    LastGood = 1U << 1U,
    /// "<name>.corrupt.<n>" (and "<name>.corrupt" of earlier versions): the file, or what stood at its name, kept
    /// aside.
    KeptCopies = 1U << 2U,
    /// The temporary file of a kept copy written by KeepCopy.
    WrittenCopies = 1U << 3U,
};
constexpr Beside operator|(Beside left, Beside right) {
    return static_cast<Beside>(static_cast<unsigned>(left) | static_cast<unsigned>(right));
}
constexpr bool Gives(Beside beside, Beside kind) {
    return (static_cast<unsigned>(beside) & static_cast<unsigned>(kind)) != 0;
}
/// What MoveAside, and Append as it clears the way, give beside a file.
inline constexpr Beside MovedAside = Beside::KeptCopies;
/// What Replace gives beside a file.
inline constexpr Beside Replaced = Beside::Temporary | MovedAside;
/// What ReplaceKeepingLastGood gives beside a file.
inline constexpr Beside ReplacedKeepingLastGood = Replaced | Beside::LastGood;
/// What KeepCopy gives beside a file.
inline constexpr Beside CopyKept = MovedAside | Beside::WrittenCopies;

/// Whether `candidate` is one of the names that writing the file `name` as `beside` says gives beside it.
bool IsNameBeside(std::string_view candidate, std::string_view name, Beside beside);

/// Whether `candidate` is a name that keeping a copy of some file (MoveAside, KeepCopy) gives, whatever that file is.
bool IsKeptCopyOfAny(std::string_view candidate);

/// What a path stands for among the program's own, as TidyOwnFiles treats it.
enum class Own {
    /// Nothing of its own: left as it is, and a folder not entered.
    None,
    /// Only a plain file there is its own: tightened, and removed where it is a temporary file.
    File,
    /// Only a folder there is its own: tightened, and what it holds asked for in turn.
    Folder,
    /// Within a folder of its own: a plain file there is its own as File is, a folder as Folder is.
    Within,
    /// Within a folder of its own whose writer removes what it leaves there itself: tightened, and nothing removed.
    TightenedOnly,
};

/// Within `folder`, for what `kindOf` calls the program's own, by its path within `folder` ("a", "a/b"): takes group
/// and other permissions from it, and removes the temporary files that a write cut short left. Only for a folder that
/// no other copy of the program writes to. Links are neither followed nor changed, and nothing else is touched: neither
/// what bears no name of the program's, nor a folder where one of its files belongs. Never throws.
void TidyOwnFiles(const Path& folder, Own (*kindOf)(std::string_view path));

/// Routes all file access through the driver; an empty pointer restores the real disk.
void SetDriver(std::shared_ptr<FileDriver> driver);

// Ranged access, for files too large to be read whole

/// Up to `length` bytes from `offset`; fewer only at the end of the file. Nothing when there is no such file. Anything
/// but a plain file (within the data folder, a link too) throws a ForeignFileError.
std::optional<std::string> ReadRange(const Path& file, std::uint64_t offset, std::size_t length);

/// Overwrites bytes of a file in place, as FileDriver::WriteRange does.
bool WriteRange(const Path& file, std::uint64_t offset, std::string_view bytes);

/// Returns once what was written to the file, in place or appended, has reached the disk.
void Sync(const Path& file);

} // namespace FileSystem
} // namespace Engine
