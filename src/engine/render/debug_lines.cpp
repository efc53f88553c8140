/*
 * Shows debug lines as ordinary scene objects, each with its own line renderer, material and a
 * routine that removes it when its time is up; a circle is a ring of such lines.
 */
#include "engine/render/debug_lines.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {
constexpr float LineWidth = 0.01F;

Routine Expire(Ref<SceneObject> line, float seconds) {
    co_await Seconds(seconds);
    DestroyImmediate(line);
}
} // namespace

void DrawDebugLine(Vec3 from, Vec3 to, Color color, float seconds) {
    const Ref<SceneObject> object = SceneObject::Create("Debug line");
    const Ref<LineRenderer> line = object->Add<LineRenderer>();
    line->points = {from, to};
    line->startWidth = LineWidth;
    line->endWidth = LineWidth;
    line->material = MakeMaterial({.color = color});
    line->StartRoutine(Expire(object, seconds));
}

void DrawDebugCircle(Vec3 center, Vec3 forward, Vec3 right, int segmentCount, Color color, float seconds) {
    const auto point = [&](int index) {
        const float angle = 2.0F * Pi * static_cast<float>(index) / static_cast<float>(segmentCount);
        return center + forward * std::sin(angle) + right * std::cos(angle);
    };
    // The last line ends at a full turn, back at the first point, which closes the ring. A count
    // of 0 draws nothing and never reaches the division.
    for (int index = 0; index < segmentCount; ++index) {
        DrawDebugLine(point(index), point(index + 1), color, seconds);
    }
}

} // namespace Engine
