#pragma once

#include "engine/platform/file_system.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A file read at start that is larger than any real one could grow: it is damage, and is never read into memory.
class FileTooLargeError : public FileError {
public:
    using FileError::FileError;
};

/// A write refused since the file could not be read in this run.
class FileHeldError : public FileError {
public:
    using FileError::FileError;
};

/// One file that holds state, and the one way in which such a file is kept: each write goes to a synced temporary file
/// that is renamed into place, and the content it replaces becomes the last good copy ("<name>.last-good"), the
/// fallback of a reader that finds the file damaged.
///
/// Only content known to be sound may become the last good copy: content that this object read and that its reader
/// found whole, nothing passed over and nothing defaulted (MarkWhole), or that this object wrote while nothing it read
/// was found damaged. Once the reader has found damage (MarkDamaged), no write of this object pushes the copy out,
/// however often it writes: the copy holds what the damage cost. What the object knows lives as long as it does, so
/// that each run, and each test, starts knowing nothing.
///
/// A read that the disk fails, as it may for a while, holds the file (Hold): what it holds may well be sound, so it is
/// neither kept aside nor written over for as long as this object lives. Damage (a file too large, something other than
/// a file in its place, a text that does not parse) is what is kept aside.
///
/// A file whose earlier content would do harm if it came back keeps no copy (`Copy::None`): a file of events that
/// were sent since, or a journal's dropped lines, brought back would do so twice. No read, keeping aside or question
/// whether it exists then takes a copy that something else left beside it.
class GuardedFile {
public:
    enum class Copy { LastGood, None };

    /// The one bound of a stored file, of its JSON's size and of a line of the event cache. It lies far above any real
    /// save (a few kilobytes) and above the longest list of pending notifications that the game is made to carry
    /// (100,000, about 6.5 MB); what the settings keep beside the saves gives way where they would pass it (see
    /// StoredSettings::FlushIfChanged), and a longer list of notifications leaves out its last ones. It is low
    /// enough that a settings file at the bound, read whole and rewritten as a launch rewrites it, keeps the start-up
    /// within its budget: a launch costs about 75 ms and 5 MB more for each megabyte. Nothing larger is written, since
    /// it could not be read back.
    static constexpr std::uint64_t LargestFile = std::uint64_t{8} << 20U;

    /// `made` and `madeWith` as for FileSystem::Replace; a file that keeps a last good copy is always written as new.
    explicit GuardedFile(Path file, Copy copy = Copy::LastGood, FileSystem::Made made = FileSystem::Made::Now,
                         Path madeWith = {});

    /// The names that writing a file kept so gives beside it (see FileSystem::Beside).
    static constexpr FileSystem::Beside NamesBeside(Copy copy) {
        return copy == Copy::LastGood ? FileSystem::ReplacedKeepingLastGood : FileSystem::Replaced;
    }

    const Path& File() const { return _file; }
    Path LastGood() const { return FileSystem::LastGoodCopy(_file); }

    struct Content {
        std::string bytes;
        /// The file was missing, as a write cut short between its two renames leaves it, and its last good copy was put
        /// back in its place.
        bool wasRestored = false;
        /// The disk failed to give the file: these are its last good copy's bytes, and the file is held.
        bool isHeld = false;
    };

    /// How often a read that the disk fails is tried before the file is held, and the pause before the first retry,
    /// which doubles at each.
    static constexpr int ReadAttempts = 4;
    static constexpr std::chrono::milliseconds FirstRetryPause{10};

    /// The file's bytes, or nothing when neither it nor its last good copy is there. A read that the disk fails is
    /// tried again a few times, since such a failure usually passes; where it lasts, the file is held, with one logged
    /// error, and its last good copy's bytes are given, marked held, or nothing where that copy cannot be read either.
    /// Throws a FileError for damage: a ForeignFileError for anything but a plain file, a FileTooLargeError beyond
    /// LargestFile.
    std::optional<Content> Read();

    /// Whether the disk failed to give a file, as it may for a while, so that what it holds may well be sound. A file
    /// too large, something other than a file in its place, or content that cannot be understood is damage.
    static bool IsPassingFailure(const std::runtime_error& error);
    /// The last good copy's bytes, or nothing when there is none or the file keeps none. Throws as Read.
    std::optional<std::string> ReadLastGood() const;

    /// The reader found what it read whole: it may become the last good copy.
    void MarkWhole();
    /// The reader found damage in what it read: from now on, no write replaces the last good copy.
    void MarkDamaged();
    bool IsDamaged() const { return _knowledge == Knowledge::Damaged; }
    /// A read failed in passing: from now on nothing is written over the file, and nothing kept aside.
    void Hold();
    bool IsHeld() const { return _knowledge == Knowledge::Held; }

    /// Replaces the file, keeping what it held as the last good copy where that is known to be sound. Throws a
    /// FileError, a FileTooLargeError for more than LargestFile bytes, or a FileHeldError for a held file; either
    /// leaves the file as it was.
    void Write(std::string_view bytes);

    /// Moves the file, damaged, to "<name>.corrupt.<n>", and puts its last good copy in its place where there is one.
    /// Never throws; the name the file was kept under, or nothing when it could not be moved or is held.
    std::optional<Path> KeepAside();
    /// Moves the last good copy, found damaged too, to "<name>.last-good.corrupt.<n>" by the same numbering. Never
    /// throws; the name it was kept under, or nothing when there is none, it could not be moved, or the file is held.
    std::optional<Path> KeepLastGoodAside();

    /// Whether there is the file or, in its place, its last good copy.
    bool Exists() const;
    /// Removes the file and its last good copy, which would otherwise stand in for it. Throws a FileError, or a
    /// FileHeldError for a held file, which is left as it was.
    void Remove();

    /// Any one file's bytes, bounded as Read is, touching nothing else; nothing when there is no such file.
    static std::optional<std::string> ReadBounded(const Path& file);

private:
    enum class Knowledge { Unread, Whole, Damaged, Held };

    /// Throws a FileHeldError for a held file, which nothing may change.
    void RefuseIfHeld(std::string_view what) const;
    /// There is a last good copy, and this file keeps one.
    bool HasCopy() const;
    /// One read of the file, or of its last good copy in its missing place; throws as the disk fails.
    std::optional<Content> ReadOnce();
    /// Holds the file that the disk keeps failing, and gives its last good copy where that can be read.
    std::optional<Content> ReadHeld(const std::runtime_error& failure);

    Path _file;
    Copy _copy;
    FileSystem::Made _made;
    Path _madeWith;
    Knowledge _knowledge = Knowledge::Unread;
};

} // namespace Engine
