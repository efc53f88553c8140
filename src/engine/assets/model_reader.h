#pragma once

#include "engine/assets/model.h"
#include "engine/platform/file_system.h"

namespace Engine {

Path ModelFile(std::string_view name);

/// Reads a model's file, and those that it includes, into one mesh. Use `Assets::LoadModel`, which shares the result.
Model ReadModel(std::string_view name, const ModelPalette& palette);

} // namespace Engine
