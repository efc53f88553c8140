#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

/// The work of one frame, shadows and UI included.
struct FrameStatistics {
    int drawCalls = 0;
    int triangles = 0;
};

/// Eight bits to a channel, red, green and blue, from the top row down.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
};

/// Draws the scene: shadows, opaque meshes, the backdrop, blended things from far to near, then the overlays.
/// Until `Start`, drawing is off: `DrawFrame` does nothing, and every component still works.
namespace Renderer {

/// Needs a current OpenGL ES 3 context, which must outlive `Stop`.
void Start();
void Stop();
bool IsDrawing();

/// The screen is centred between black bars when the window is larger than it.
void SetWindowSize(Vec2 pixels);
void DrawFrame();
/// For an overlay to call while it draws, if it hides the whole screen: the scene is then left out of that frame.
void CoverScene();
/// Returns once everything drawn so far is finished, so that drawing can be timed.
void WaitForDevice();
const FrameStatistics& LastFrame();
/// Draws the scene as it stands and reads the screen back. Throws with drawing off.
Screenshot TakeScreenshot();

/// The quality switch over every light's shadows. Contact shadows stay.
void SetShadowsEnabled(bool enabled);
bool ShadowsEnabled();

} // namespace Renderer
} // namespace Engine
