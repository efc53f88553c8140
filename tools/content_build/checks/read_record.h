#pragma once

#include "engine/platform/json.h"

namespace ContentBuild {

/// Reads a content file as the game will; what does not fit throws, naming the key.
template <class Record>
Record Read(const nlohmann::json& json, Engine::UnknownKeys unknownKeys = Engine::UnknownKeys::Reject) {
    const Engine::Json document(json);
    return Engine::JsonReader(document, "key", unknownKeys).As<Record>();
}

} // namespace ContentBuild
