#pragma once

// The pieces of the model format that need no context. docs/models.md describes it.

#include "engine/assets/model.h"
#include "engine/platform/json.h"

namespace Engine::ModelParts {

/// Fails on a key that is not among the space-separated `known` ones, which catches misspellings.
void CheckKeys(const JsonReader& object, std::string_view known);

/// Three numbers, or one that stands for all three.
Vec3 ReadSize(const JsonReader& object, std::string_view key, Vec3 fallback);
/// "#RRGGBB", "#RRGGBBAA" or a palette name, then perhaps "*factor" to darken or lighten it.
Color ReadColor(const JsonReader& text, const ModelPalette& palette);
/// The solid that a part with a "shape" describes, before it is placed and painted.
Geometry ReadShape(const JsonReader& part);
/// Adds the file's "clips" to `clips`, replacing those of the same name.
void ReadClips(const JsonReader& file, AnimationClips& clips);

/// The name of a node's mirror image: "arm_r" gives "arm_l".
std::string MirroredName(std::string name);

} // namespace Engine::ModelParts
