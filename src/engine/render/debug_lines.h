#pragma once

#include "engine/core/math.h"

namespace Engine {

/// A developer's aid: shows a thin line in the scene for `seconds` of game time, and for one frame at least.
void DrawDebugLine(Vec3 from, Vec3 to, Color color = Color::White(), float seconds = 0.0F);

/// The circle through `center + forward * sin + right * cos` in `segmentCount` lines; the two vectors carry the radius.
void DrawDebugCircle(Vec3 center, Vec3 forward, Vec3 right, int segmentCount, Color color = Color::White(),
                     float seconds = 0.0F);

} // namespace Engine
