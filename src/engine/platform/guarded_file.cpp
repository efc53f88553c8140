#include "engine/platform/guarded_file.h"

#include "engine/core/log.h"

#include <fmt/format.h>

#include <system_error>
#include <thread>

namespace Engine {

GuardedFile::GuardedFile(Path file, Copy copy, FileSystem::Made made, Path madeWith)
    : _file(std::move(file)), _copy(copy), _made(made), _madeWith(std::move(madeWith)) {}

std::optional<std::string> GuardedFile::ReadBounded(const Path& file) {
    // The size is looked at before anything is read, so that an oversized file costs neither time nor memory. Anything
    // but a plain file has no size to look at, and the read refuses it.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))
                                    ? std::filesystem::file_size(file, error)
                                    : 0;
    if (!error && size > LargestFile) {
        throw FileTooLargeError(fmt::format("Cannot read {}: it holds {} bytes, more than the {} that any sound file "
                                            "could",
                                            file.string(), size, LargestFile));
    }
    return FileSystem::Read(file);
}

bool GuardedFile::IsPassingFailure(const std::runtime_error& error) {
    return dynamic_cast<const FileError*>(&error) != nullptr &&
           dynamic_cast<const FileTooLargeError*>(&error) == nullptr &&
           dynamic_cast<const ForeignFileError*>(&error) == nullptr;
}

std::optional<GuardedFile::Content> GuardedFile::Read() {
    std::chrono::milliseconds pause = FirstRetryPause;
    for (int attempt = 1;; ++attempt) {
        try {
            return ReadOnce();
        } catch (const std::runtime_error& error) {
            if (!IsPassingFailure(error)) {
                throw;
            }
            if (attempt < ReadAttempts) {
                std::this_thread::sleep_for(pause);
                pause *= 2;
                continue;
            }
            return ReadHeld(error);
        }
    }
}

std::optional<GuardedFile::Content> GuardedFile::ReadOnce() {
    if (std::optional<std::string> bytes = ReadBounded(_file)) {
        return Content{std::move(*bytes), false};
    }

    std::optional<std::string> copy = ReadLastGood();
    if (!copy) {
        return std::nullopt;
    }
    try {
        // In the file's place, the copy is what a later failure of its content would keep aside.
        FileSystem::Rename(LastGood(), _file);
    } catch (const FileError&) {
        // The copy still stands in for the missing file at the next read.
    }
    return Content{std::move(*copy), true};
}

std::optional<GuardedFile::Content> GuardedFile::ReadHeld(const std::runtime_error& failure) {
    Hold();
    std::optional<std::string> copy;
    try {
        copy = ReadLastGood();
    } catch (const std::runtime_error&) {
        // A disk that fails the file usually fails its copy too; a damaged copy serves no better.
    }
    Log::Error("{} could not be read{}; nothing is stored over it until the next launch. {}", _file.string(),
               copy ? "; its last good copy serves this run" : ", and this run goes on without it", failure.what());
    return copy ? std::optional(Content{std::move(*copy), false, true}) : std::nullopt;
}

std::optional<std::string> GuardedFile::ReadLastGood() const {
    return HasCopy() ? ReadBounded(LastGood()) : std::nullopt;
}

bool GuardedFile::HasCopy() const {
    // A copy that something else left beside a file that keeps none is never taken for it.
    return _copy == Copy::LastGood && FileSystem::Exists(LastGood());
}

void GuardedFile::MarkWhole() {
    if (_knowledge == Knowledge::Unread || _knowledge == Knowledge::Whole) {
        _knowledge = Knowledge::Whole;
    }
}

void GuardedFile::MarkDamaged() {
    if (!IsHeld()) {
        _knowledge = Knowledge::Damaged;
    }
}

void GuardedFile::Hold() {
    _knowledge = Knowledge::Held;
}

void GuardedFile::RefuseIfHeld(std::string_view what) const {
    if (IsHeld()) {
        throw FileHeldError(fmt::format("Cannot {} {}: it could not be read in this run, and what it holds may well "
                                        "be sound; it keeps what it held",
                                        what, _file.string()));
    }
}

void GuardedFile::Write(std::string_view bytes) {
    RefuseIfHeld("write");
    if (bytes.size() > LargestFile) {
        throw FileTooLargeError(
            fmt::format("Cannot write {}: {} bytes are more than the {} that a sound file holds; it "
                        "keeps what it held",
                        _file.string(), bytes.size(), LargestFile));
    }
    if (_knowledge == Knowledge::Whole && _copy == Copy::LastGood) {
        FileSystem::ReplaceKeepingLastGood(_file, bytes);
        return;
    }

    // A file this object never read, or found damaged, is replaced without being kept.
    FileSystem::Replace(_file, bytes, _made, _madeWith);
    if (_knowledge == Knowledge::Unread) {
        _knowledge = Knowledge::Whole;
    }
}

std::optional<Path> GuardedFile::KeepAside() {
    if (IsHeld()) {
        return std::nullopt;
    }
    std::optional<Path> kept = FileSystem::MoveAside(_file);
    if (kept && HasCopy()) {
        try {
            FileSystem::Rename(LastGood(), _file);
        } catch (const FileError&) {
            // The copy still stands in for the missing file at the next read.
        }
    }
    if (_knowledge == Knowledge::Whole) {
        _knowledge = Knowledge::Unread;
    }
    return kept;
}

std::optional<Path> GuardedFile::KeepLastGoodAside() {
    if (IsHeld() || !HasCopy()) {
        return std::nullopt;
    }
    return FileSystem::MoveAside(LastGood());
}

bool GuardedFile::Exists() const {
    return FileSystem::Exists(_file) || HasCopy();
}

void GuardedFile::Remove() {
    RefuseIfHeld("remove");
    // The copy first: were the file to go first, a stop between the two would bring the copy back as the file. A file
    // that keeps none leaves alone what stands under that name.
    if (_copy == Copy::LastGood) {
        FileSystem::Remove(LastGood());
    }
    FileSystem::Remove(_file);
    if (_knowledge == Knowledge::Whole) {
        _knowledge = Knowledge::Unread;
    }
}

} // namespace Engine
