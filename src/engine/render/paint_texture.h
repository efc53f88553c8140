#pragma once

#include "engine/render/texture.h"

namespace Engine {

/// A texture that the player paints on. The painting happens in memory, so it works with drawing off and reading it
/// back (`Pixels`, four bytes to a pixel) costs nothing; only the rows that changed are sent to the device.
class PaintTexture : public Texture {
public:
    struct Brush {
        Color color{0.0F, 0.0F, 0.0F, 1.0F};
        Vec2 radius{0.1F, 0.1F}; ///< In texture coordinates; unequal values keep it round on an oblong surface.
        float hardness = 0.85F;  ///< The share of the radius that is painted fully.
    };

    PaintTexture(int width, int height, Color fill);

    void Fill(Color color);
    /// Paints a stroke between two texture coordinates; the same point twice makes a dab.
    void Paint(Vec2 from, Vec2 to, const Brush& brush);
};

} // namespace Engine
