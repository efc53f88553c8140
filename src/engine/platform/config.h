#pragma once

#include "engine/platform/file_system.h"

#include <nlohmann/json_fwd.hpp>

/// The settings an operator edits: the JSON files of the shipped configuration folder, with the files of the same
/// names in an override folder merged over them key by key. Files are named with their ending, as in
/// `Config::Text("endpoints.json", "consentUrl")`. For whole records see LoadConfig in engine/platform/json.h.
/// Safe to use from any thread.
namespace Engine::Config {

/// Reads every JSON file of Paths::Config() and of the override folder. Throws a JsonError that names a malformed
/// file, or a FileError when the override folder does not exist. Without this call the shipped files are read on first
/// use.
void Open(const std::optional<Path>& overrideFolder = std::nullopt);

bool Has(std::string_view file);

/// The merged file; an empty object when neither folder has it.
nlohmann::ordered_json Document(std::string_view file);

/// A top-level text, or the fallback when the key is absent. Throws a JsonError when the value is no text.
std::string Text(std::string_view file, std::string_view key, std::string_view fallback = {});

/// Merges JSON text over a file for the rest of the run, as an override folder would.
void Merge(std::string_view file, std::string_view jsonText);

} // namespace Engine::Config
