/*
 * Builds the ordinary image mesh, cuts it into upright strips between colour stops and tints the
 * vertices of each strip.
 */
#include "widgets/effects/gradient_color_image.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void GradientColorImage::BuildMesh(UiMesh& mesh, const Rect& rect, Color color) {
    UiMesh plain;
    Image::BuildMesh(plain, rect, color);

    // The colour is linear between these stops, so cutting the mesh at them lets vertex colours draw it exactly.
    const float center = rect.min.x + foreColorPosition * rect.Width();
    // With the default shares and a rect from 0 to 200, the stops lie at 0, 75, 100, 100, 125 and
    // 200.
    const float outer = 0.5F * foreColorWidth * rect.Width();
    const float inner = outer * Clamp01(foreColorSolidifyFactor);
    const std::pair<float, Color> stops[] = {{rect.min.x, backColor},     {center - outer, backColor},
                                             {center - inner, foreColor}, {center + inner, foreColor},
                                             {center + outer, backColor}, {rect.max.x, backColor}};

    for (std::size_t i = 0; i + 1 < std::size(stops); ++i) {
        const auto [left, leftColor] = stops[i];
        const auto [right, rightColor] = stops[i + 1];
        // Skips strips without width, such as the solid middle at factor 0 or the fades at factor
        // 1, and those turned inside out by a band that overhangs the rect.
        if (right <= left) {
            continue;
        }
        UiMesh strip = plain;
        ClipMesh(strip, {left, 0.0F}, {1.0F, 0.0F});
        ClipMesh(strip, {right, 0.0F}, {-1.0F, 0.0F});
        for (UiVertex vertex : strip) {
            // Multiplying keeps the image's own tint and alpha.
            vertex.color = vertex.color * Lerp(leftColor, rightColor, InverseLerp(left, right, vertex.position.x));
            mesh.push_back(vertex);
        }
    }
}

} // namespace Tovarin::UI::Widgets
