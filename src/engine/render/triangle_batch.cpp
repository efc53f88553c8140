/*
 * Gathers triangles into runs that share a texture, a distance field setting and a clip. Each
 * added shape first goes through `Pack`, which applies the current transform and opacity and
 * leaves the result in `_packed`; `RunForPacked` then reads that to find or open a run. The order
 * of adding is kept wherever it could show.
 */
#include "engine/render/triangle_batch.h"

#include <limits>

namespace Engine {

namespace {

// The boxes hold the least x and y, then the greatest. Boxes that merely touch do not overlap, so
// neighbours sharing an edge do not hold each other back.
bool Overlap(const Vec4& first, const Vec4& second) {
    return first.x < second.z && second.x < first.z && first.y < second.w && second.y < first.w;
}

} // namespace

// Affects only what is added from now on; the runs gathered so far stay.
void TriangleBatch::ResetState() {
    _transform = Mat4(1.0F);
    _opacity = 1.0F;
    _clip.reset();
}

void TriangleBatch::AddTriangles(std::span<const BatchVertex> vertices, const BatchStyle& style) {
    if (Pack(vertices, style)) {
        std::vector<PackedVertex>& run = RunForPacked(style).vertices;
        run.insert(run.end(), _packed.begin(), _packed.end());
    }
}

void TriangleBatch::AddQuads(std::span<const BatchVertex> vertices, const BatchStyle& style) {
    if (Pack(vertices, style)) {
        std::vector<PackedVertex>& run = RunForPacked(style).vertices;
        for (std::size_t first = 0; first + 3 < _packed.size(); first += 4) {
            // Two triangles that share the diagonal from corner 0 to corner 2, so 8 vertices
            // become 12. Fewer than four left over are dropped.
            for (const std::size_t corner : {0, 1, 2, 2, 3, 0}) {
                run.push_back(_packed[first + corner]);
            }
        }
    }
}

void TriangleBatch::AddSprite(const Sprite* sprite, Vec3 center, Vec3 right, Vec3 up, Color color, bool isAdditive) {
    const auto corner = [&](float x, float y) {
        // Maps 0 to 1 onto -1 to 1, so `right` and `up` reach from the centre to the edges and are
        // half the sprite's sides.
        const Vec3 position = center + right * (2.0F * x - 1.0F) + up * (2.0F * y - 1.0F);
        return BatchVertex{position, sprite != nullptr ? sprite->Uv({x, y}) : Vec2(0.0F), color};
    };
    const std::array corners{corner(0.0F, 0.0F), corner(0.0F, 1.0F), corner(1.0F, 1.0F), corner(1.0F, 0.0F)};
    AddQuads(corners, {.texture = sprite != nullptr ? sprite->texture.get() : nullptr, .isAdditive = isAdditive});
}

void TriangleBatch::Clear() {
    // The runs are emptied but not removed, so that their memory serves again; `_runCount` tells
    // how many are in use.
    for (Run& run : _runs) {
        run.vertices.clear();
        run.bounds.clear();
    }
    _runCount = 0;
}

bool TriangleBatch::Pack(std::span<const BatchVertex> vertices, const BatchStyle& style) {
    bool isVisible = false;
    _packed.clear();
    for (const BatchVertex& vertex : vertices) {
        // With the alpha multiplied in, adding light is blending with an alpha of zero.
        const float alpha = Clamp01(vertex.color.a * _opacity);
        const Color color = (vertex.color * alpha).WithAlpha(style.isAdditive ? 0.0F : alpha);
        _packed.push_back(
            {Vec3(_transform * Vec4(vertex.position, 1.0F)), vertex.uv, ToBytes(color), {style.edge, style.softness}});
        // Judged by the alpha before it is zeroed for adding light, or no additive shape would
        // ever be drawn.
        isVisible = isVisible || alpha > 0.0F;
    }
    return isVisible;
}

TriangleBatch::Run& TriangleBatch::RunForPacked(const BatchStyle& style) {
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max(std::numeric_limits<float>::lowest());
    for (const PackedVertex& vertex : _packed) {
        min = glm::min(min, Vec2(vertex.position));
        max = glm::max(max, Vec2(vertex.position));
    }
    const Vec4 bounds(min, max);

    // Searches from the newest run back. A flat shape may join an older run if it overlaps nothing
    // in the runs passed over: icon, text, icon takes two runs when the second icon is clear of
    // the text. When not flat, only the newest run can be joined.
    for (std::size_t index = _runCount; index > 0; --index) {
        Run& run = _runs[index - 1];
        if (run.texture == style.texture && run.isDistanceField == style.isDistanceField && run.clip == _clip) {
            run.bounds.push_back(bounds);
            return run;
        }
        if (!_isFlat || std::ranges::any_of(run.bounds, [&](const Vec4& other) { return Overlap(bounds, other); })) {
            break;
        }
    }

    // Grows only when no emptied run is left to take over. `Clear` has emptied its vertices and
    // bounds, but its style is old and is set anew.
    _runs.resize(std::max(_runs.size(), ++_runCount));
    Run& run = _runs[_runCount - 1];
    run.texture = style.texture;
    run.isDistanceField = style.isDistanceField;
    run.clip = _clip;
    run.bounds.push_back(bounds);
    return run;
}

} // namespace Engine
