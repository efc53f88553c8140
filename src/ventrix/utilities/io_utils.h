#pragma once

#include "engine/platform/file_system.h"

/// Text files that may begin with a byte-order mark. A failure is logged as an error and not thrown.
namespace Tovarin::Ventrix::Utilities::IOUtils {

/// Puts the mark first when the file is new or empty. False when not all of the text may have been written.
bool AppendStringToFile(const Engine::Path& path, std::string_view text);
/// The same, but the failure is handed back and not logged.
std::optional<Engine::FileError> TryAppendStringToFile(const Engine::Path& path, std::string_view text);

/// Without the mark. Nothing when the file cannot be read or, which is no failure, does not exist.
std::optional<std::string> ReadAllFromFile(const Engine::Path& path);

} // namespace Tovarin::Ventrix::Utilities::IOUtils
