/*
 * Turns the points into flat triangles that face the viewer and gives them to the batch in one
 * call. An outline is the same ribbon submitted first with a wider radius, so the line's own
 * colour follows over it.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/triangle_batch.h"

namespace Engine {

namespace {

constexpr int CapSteps = 6;

} // namespace

void LineRenderer::Draw(TriangleBatch& batch, const DrawView& view) {
    if (outlineWidth > 0.0F) {
        DrawRibbon(batch, view, outlineWidth, outlineColor);
    }
    DrawRibbon(batch, view, 0.0F, material ? material->color : Color::White());
}

void LineRenderer::DrawRibbon(TriangleBatch& batch, const DrawView& view, float margin, Color color) const {
    const auto radiusAt = [&](std::size_t index) {
        // Width goes by point index, not by distance: the middle of three points has the mean of
        // both widths. With fewer than two points this is never called, so the divisor is at least
        // one.
        return Lerp(startWidth, endWidth, static_cast<float>(index) / static_cast<float>(points.size() - 1)) * 0.5F +
               margin;
    };

    std::vector<BatchVertex> triangles;
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
        const Vec3 side = Normalized(glm::cross(points[index + 1] - points[index], view.forward));
        const Vec3 back = glm::cross(side, view.forward);

        // Each stretch is a fan over its outline: half a circle round either end.
        std::vector<Vec3> outline;
        // The start sweeps from 0 to Pi and the far end from Pi to 2 Pi, so the 14 corners run
        // once round the stretch.
        for (const std::size_t end : {index, index + 1}) {
            for (int step = 0; step <= CapSteps; ++step) {
                const float angle = Pi * (static_cast<float>(step) / CapSteps + static_cast<float>(end - index));
                outline.push_back(points[end] + (side * std::cos(angle) + back * std::sin(angle)) * radiusAt(end));
            }
        }
        for (std::size_t corner = 1; corner + 1 < outline.size(); ++corner) {
            for (const Vec3& position : {outline[0], outline[corner], outline[corner + 1]}) {
                triangles.push_back({position, {}, color});
            }
        }
    }
    batch.AddTriangles(triangles, {.isAdditive = material && material->blend == BlendMode::Additive});
}

} // namespace Engine
