#pragma once

#include "engine/platform/file_system.h"
#include "engine/platform/guarded_file.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

/// Integers, reals and texts kept by key from one launch to the next, in one flat JSON file. They belong to the running
/// engine (Application::RunState), which opens the data folder's file as it starts and forgets the values as it ends;
/// while no engine runs nothing is read or kept: a read gives the fallback, a change is dropped, a write fails, and
/// that is said once with an error. Safe to use from any thread.
///
/// Every reader takes one kind of value: reading a key as another kind than it holds is reading a damaged member (see
/// Expect), so that the value comes from the last good copy, else the fallback is read, and it is named once.
///
/// The file is kept as a GuardedFile: each write keeps the file it replaces as the last good copy, as long as that file
/// was read whole or written by this process, and no reader has found damage in it since it was opened.
namespace Engine::StoredSettings {

/// The file's name in the data folder.
inline constexpr std::string_view FileName = "settings.json";
/// The names that writing the file gives beside it: those of its GuardedFile, and the copies kept of it as found.
inline constexpr FileSystem::Beside NamesBeside =
    GuardedFile::NamesBeside(GuardedFile::Copy::LastGood) | FileSystem::CopyKept;

/// Drops what is in memory and loads the file, member by member. A file that holds no object at all is kept aside and
/// its last good copy loaded in its place, with one logged error. A file that the disk fails to give is held instead:
/// its last good copy serves the run, and nothing is written over the file until it is opened again. A member that
/// cannot be read (a broken string, a bad byte) or is of no stored type comes from the last good copy where that holds
/// the key, else reads as absent, and so does what a text lost after a break; of a key found twice the first value
/// counts. Each keeps a copy of the file as found, with one warning that names the keys, and the file is not read
/// whole.
void Open(const Path& file);

/// A reader of the value under the key found it damaged, or it was made from a damaged value: the file's last good
/// copy, which may still hold the value, stays as it is for the rest of this run.
void MarkDamaged(std::string_view key);

/// A text of parts made smaller: what is left of it, nothing when no part is; and each part that gave way, as the
/// warning that it is not kept names it ("The remote value \"RoundCount\""). The warnings are said once the write
/// that needed the room has succeeded.
struct Shrunk {
    std::optional<std::string> text;
    std::vector<std::string> givenWay;
};

/// Makes a text of parts smaller by at least `bytes` of the stored settings, the largest parts going first. Called
/// with the settings locked, so it must not use them, and it tells nothing itself.
using Shrink = std::function<Shrunk(const std::string& text, std::size_t bytes)>;

/// The value under the key is a text of parts, which gives way part by part when the settings grow past their bound.
void GivesWayInParts(std::string_view key, Shrink shrink);

/// Whether the disk failed to give the file when it was opened, or the run holds it with a save that the disk failed
/// to give, so that nothing is stored over it: what it holds was told once and for all, and a run with a stand-in for
/// it, or for the save it was told of, starts nothing that is told once.
bool IsHeld();

/// Holds the file for the rest of the run, as one that the disk failed to give: nothing is written over it until it is
/// opened again.
void Hold();

/// Whether the value under the key was marked damaged since the file was opened.
bool IsDamaged(std::string_view key);

/// The kinds of stored value.
enum class Kind { Int, Float, String };

/// The value under the key is of one of `kinds`, as its reader takes it. One of another kind is a damaged member, as
/// one that cannot be read is: it comes from the file's last good copy where that holds the key with one of the kinds,
/// else it reads as absent, with one warning that names the key, and the file is not read whole. GetInt, GetFloat and
/// GetString expect their own kind; a reader that takes several kinds expects them before it reads.
void Expect(std::string_view key, std::initializer_list<Kind> kinds);

/// The text under the key in the file's last good copy; nothing when there is none, or it cannot be read.
std::optional<std::string> LastGoodString(std::string_view key);

/// Writes the file when a value has changed since the last write, and says whether the disk is now up to date. A
/// failure is logged once, and the next call tries again; a held file is not written.
///
/// Settings that would grow past the bound of a stored file make room by one rule, each value that gives way named
/// once the write has succeeded: the values that give way in parts lose their largest parts first, since they come
/// again; then the texts kept aside for damage ("<key>.corrupt.<n>") go, each key's oldest in turn. Nothing else gives
/// way, and nothing in memory does for a write that fails: what is left is written, or refused whole when even it is
/// too large.
bool FlushIfChanged();

bool HasKey(std::string_view key);
/// Whether the key holds a text, as opposed to a number or nothing.
bool HasString(std::string_view key);
void DeleteKey(std::string_view key);
/// Moves a value, whatever its type, to another key. A missing key moves nothing.
void RenameKey(std::string_view from, std::string_view to);
/// The keys that begin so, in order.
std::vector<std::string> KeysStartingWith(std::string_view prefix);
void DeleteAll();

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0F);
std::string GetString(std::string_view key, std::string_view fallback = {});
/// The value under the key as a text, whichever type it was stored with (a number as it would be written); nothing
/// when there is none. For readers that take a number however it was stored.
std::optional<std::string> GetAsText(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

} // namespace Engine::StoredSettings
