/*
 * Builds a flat ellipse from twelve slices, each a solid triangle at the centre and a quad that
 * fades out to the rim, and adds them to the batch in world space.
 */
#include "engine/render/contact_shadow.h"

#include "engine/render/triangle_batch.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

/// Under everything else that is blended, and so all in one draw call.
constexpr int GroundOrder = -100;
constexpr int Sides = 12;
constexpr float SolidShare = 0.5F;
constexpr Color Ink = Color::Hex(0x2B2140);

} // namespace

ContactShadow::ContactShadow() {
    sortingOrder = GroundOrder;
}

void ContactShadow::Draw(TriangleBatch& batch, const DrawView& /*view*/) {
    // A share of 0 is the centre and 1 the rim, where alpha drops to 0 so that blending fades the
    // edge.
    const auto vertex = [&](int side, float share) {
        const float angle = 2.0F * Pi * static_cast<float>(side) / Sides;
        const Vec2 point = Vec2(std::cos(angle), std::sin(angle)) * size * 0.5F * share;
        return BatchVertex{
            Object()->TransformPoint({point.x, 0.0F, point.y}), {}, Ink.WithAlpha(share < 1.0F ? strength : 0.0F)};
    };

    for (int side = 0; side < Sides; ++side) {
        const std::array core{vertex(side, 0.0F), vertex(side, SolidShare), vertex(side + 1, SolidShare)};
        // Reuses the core's two outer corners, so that no seam opens between them.
        const std::array fringe{core[1], vertex(side, 1.0F), vertex(side + 1, 1.0F), core[2]};
        batch.AddTriangles(core, {});
        batch.AddQuads(fringe, {});
    }
}

} // namespace Engine
