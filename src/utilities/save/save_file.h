#pragma once

#include "engine/platform/guarded_file.h"

#include <string>
#include <string_view>

/// A save class kept as a file: "<save key>.bin" in the data folder. The file holds the enciphered text after its
/// length, and nothing else: no signature, version or checksum. Bytes after the text are never read.
///
/// The file is kept as an Engine::GuardedFile, with its last good copy ("<save key>.bin.last-good") beside it. A file
/// that cannot be read is kept aside and its last good copy read in its place, so that one damaged file costs at most
/// what its last write added.
namespace Tovarin::Utility::GenericUtilities::SaveFile {

inline constexpr std::string_view Ending = ".bin";

Engine::Path PathOf(const std::string& saveKey);

/// Standard Base64 of the text enciphered with the pass phrase.
std::string Encipher(std::string_view text, std::string_view passPhrase);
/// Throws a SaveFormatError when the text was not enciphered with this pass phrase.
std::string Decipher(std::string_view cipherText, std::string_view passPhrase);

/// Replaces the file, as the GuardedFile keeps it. Throws an Engine::FileError when it cannot be written.
void Write(Engine::GuardedFile& file, std::string_view text, std::string_view passPhrase);
/// Empty when there is neither the file nor its last good copy. A damaged file whose last good copy can be read is kept
/// aside, with one logged error, the copy put in its place and its text returned. Otherwise it throws an
/// Engine::FileError when the file cannot be read, and a SaveFormatError when it is shorter than it says or does not
/// decipher; the file then stays where it is, as it does whenever the disk fails to give it, which holds the file.
std::string Read(Engine::GuardedFile& file, std::string_view passPhrase);
/// The text of a file as it stands, touching nothing: nothing when there is no such file, or it cannot be read.
std::optional<std::string> Peek(const Engine::Path& file, std::string_view passPhrase);
/// The text of the last good copy; nothing when there is none, or it cannot be read.
std::optional<std::string> ReadLastGood(const Engine::GuardedFile& file, std::string_view passPhrase);

} // namespace Tovarin::Utility::GenericUtilities::SaveFile
