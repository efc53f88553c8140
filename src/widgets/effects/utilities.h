/*
 * Shared helpers for fading an image and for drawing circle gizmos in one common color.
 */
#pragma once

#include "engine/render/debug_lines.h"
#include "engine/ui/ui_tweens.h"

/// What several widgets of the kit have in common.
namespace Tovarin::UI::Widgets::Utilities {

inline constexpr Engine::Color GizmoColor{0.0F, 1.0F, 1.0F, 1.0F};
inline constexpr int GizmoSegments = 32;

inline Engine::Tween DOColorAlpha(const Engine::Ref<Engine::Image>& image, float alpha, float duration) {
    return Engine::TweenFade(Engine::Ref<Engine::Graphic>(image), alpha, duration);
}

// The two directions span the circle's plane; they must be perpendicular and of unit length for
// `radius` to hold all the way round.
inline void DrawCircleGizmo(Engine::Vec3 center, float radius, Engine::Vec3 forward, Engine::Vec3 right,
                            int segmentCount) {
    Engine::DrawDebugCircle(center, forward * radius, right * radius, segmentCount, GizmoColor);
}

} // namespace Tovarin::UI::Widgets::Utilities
