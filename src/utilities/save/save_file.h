#pragma once

#include "engine/platform/file_system.h"

#include <string>
#include <string_view>

/// A save class kept as a file: "<save key>.bin" in the data folder. The file holds the enciphered text after its
/// length, and nothing else: no signature, version or checksum. Bytes after the text are never read.
namespace Tovarin::Utility::GenericUtilities::SaveFile {

Engine::Path PathOf(const std::string& saveKey);

/// Standard Base64 of the text enciphered with the pass phrase.
std::string Encipher(std::string_view text, std::string_view passPhrase);
/// Throws a SaveFormatError when the text was not enciphered with this pass phrase.
std::string Decipher(std::string_view cipherText, std::string_view passPhrase);

/// Replaces the file. Throws an Engine::FileError when it cannot be written.
void Write(const std::string& saveKey, std::string_view text, std::string_view passPhrase);
/// Empty when there is no file. Throws an Engine::FileError when it cannot be read, and a SaveFormatError when it is
/// shorter than it says or does not decipher.
std::string Read(const std::string& saveKey, std::string_view passPhrase);

} // namespace Tovarin::Utility::GenericUtilities::SaveFile
