#pragma once

#include "engine/platform/file_system.h"

#include <string>
#include <string_view>

/// A save class kept as a file: "<save key>.bin" in the data folder. The file holds the enciphered text after its
/// length, and nothing else: no signature, version or checksum. Bytes after the text are never read.
///
/// Each write keeps the file it replaces as the last good copy ("<save key>.bin.last-good"), as long as that file is
/// known to be sound: written by this process, or read back whole. A file that cannot be read is kept aside and its
/// last good copy read in its place, so that one damaged file costs at most what its last write added.
namespace Tovarin::Utility::GenericUtilities::SaveFile {

inline constexpr std::string_view Ending = ".bin";

Engine::Path PathOf(const std::string& saveKey);

/// Standard Base64 of the text enciphered with the pass phrase.
std::string Encipher(std::string_view text, std::string_view passPhrase);
/// Throws a SaveFormatError when the text was not enciphered with this pass phrase.
std::string Decipher(std::string_view cipherText, std::string_view passPhrase);

/// Replaces the file. Throws an Engine::FileError when it cannot be written.
void Write(const std::string& saveKey, std::string_view text, std::string_view passPhrase);
/// Empty when there is neither the file nor its last good copy. A file that cannot be read while its last good copy can
/// is kept aside, with one logged error, and the copy's text is returned. Otherwise it throws an Engine::FileError when
/// the file cannot be read, and a SaveFormatError when it is shorter than it says or does not decipher; the file then
/// stays where it is.
std::string Read(const std::string& saveKey, std::string_view passPhrase);

/// Whether the class has a file to read: the file itself, or the last good copy that a write cut short between its
/// two renames leaves in its place.
bool Exists(const std::string& saveKey);

/// Removes the file and its last good copy, which would otherwise stand in for it.
void Remove(const std::string& saveKey);

} // namespace Tovarin::Utility::GenericUtilities::SaveFile
