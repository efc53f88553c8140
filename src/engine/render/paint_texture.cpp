/*
 * Paints into the texture's pixels in memory and marks the touched rows as changed. A stroke
 * visits only the pixels in its bounding rectangle and blends each by its distance from the line
 * between the two points.
 */
#include "engine/render/paint_texture.h"

namespace Engine {

PaintTexture::PaintTexture(int width, int height, Color fill) : Texture(width, height) {
    Fill(fill);
}

void PaintTexture::Fill(Color color) {
    const std::array<std::uint8_t, 4> bytes = ToBytes(color);
    const std::span<std::uint8_t> pixels = Pixels();
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        pixels[index] = bytes[index % 4];
    }
    MarkRowsChanged(0, Height());
}

void PaintTexture::Paint(Vec2 from, Vec2 to, const Brush& brush) {
    const Vec2 size(Width(), Height());
    // Start rounds down and end rounds up, so partly touched pixels are included. Clamping keeps a
    // stroke that leaves the texture within the pixel array; one wholly outside gives an empty
    // range.
    const glm::ivec2 first(glm::clamp((glm::min(from, to) - brush.radius) * size, Vec2(0.0F), size));
    const glm::ivec2 end(glm::clamp(glm::ceil((glm::max(from, to) + brush.radius) * size), Vec2(0.0F), size));
    // The brush's alpha serves as the strength of the blend, so the paint itself is opaque and
    // repeated strokes drive the pixel's alpha towards 255.
    const std::array<std::uint8_t, 4> paint = ToBytes(brush.color.WithAlpha(1.0F));

    // Measured in brush radii, the stroke is a round capsule of radius 1.
    const Vec2 stroke = (to - from) / brush.radius;
    const float strokeSquared = glm::dot(stroke, stroke);
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            const Vec2 point = ((Vec2(x, y) + 0.5F) / size - from) / brush.radius;
            // Nearest place on the stroke, from 0 to 1. A dab has no length, and the test avoids
            // dividing by zero.
            const float along = strokeSquared > 0.0F ? Clamp01(glm::dot(point, stroke) / strokeSquared) : 0.0F;
            const float distance = glm::distance(point, stroke * along);
            // With a hardness of 0.85, a pixel at distance 0.925 is halfway through the soft edge
            // and gets half the cover.
            const float cover = distance <= brush.hardness ? 1.0F : InverseLerp(1.0F, brush.hardness, distance);

            std::uint8_t* pixel = &Pixels()[(static_cast<std::size_t>(y) * Width() + x) * 4];
            for (int channel = 0; channel < 4; ++channel) {
                const float mixed = Lerp<float>(pixel[channel], paint[channel], cover * brush.color.a);
                pixel[channel] = RoundToByte(mixed);
            }
        }
    }
    MarkRowsChanged(first.y, end.y - first.y);
}

} // namespace Engine
