#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

struct BatchVertex {
    Vec3 position{0.0F};
    Vec2 uv{0.0F};
    Color color{1.0F, 1.0F, 1.0F, 1.0F};
};

/// How triangles are filled. Only `texture` and `isDistanceField` can cost a draw call; the rest rides on the vertices.
struct BatchStyle {
    Texture* texture = nullptr; ///< Must live until the frame is drawn. None: the vertex colour alone.
    bool isAdditive = false;

    /// The texture's red channel is a distance field, larger inside. Text is drawn in up to three passes over its
    /// glyphs, all in one draw call: a moved, soft shadow, an outline with a lower `edge`, then the face.
    bool isDistanceField = false;
    float edge = 0.5F;     ///< The field's value on the outline of the shape.
    float softness = 0.0F; ///< Blur on each side of the edge, in field values, beyond the one-pixel smoothing.
};

/// Collects the unlit, blended triangles of sprites, particles, lines, text and UI into as few draw calls as it can.
///
/// What is added later is drawn on top. On the screen, where bounds tell what overlaps, triangles join an earlier run
/// of the same texture whenever that cannot change the picture, so text and images may alternate freely.
class TriangleBatch {
public:
    /// A vertex as the device takes it: placed, with its alpha multiplied in.
    struct PackedVertex {
        Vec3 position;
        Vec2 uv;
        std::array<std::uint8_t, 4> color;
        Vec2 field; ///< Edge and softness.
    };

    /// One draw call.
    struct Run {
        Texture* texture = nullptr;
        bool isDistanceField = false;
        std::optional<Rect> clip;
        std::vector<PackedVertex> vertices; ///< Three to a triangle.
        std::vector<Vec4> bounds;           ///< Of each addition: lowest x and y, highest x and y.
    };

    /// `isFlat` promises that positions are screen pixels.
    explicit TriangleBatch(bool isFlat) : _isFlat(isFlat) {}

    /// Applied to the positions that are added from now on.
    void SetTransform(const Mat4& transform) { _transform = transform; }
    /// Multiplies the alpha of what is added from now on.
    void SetOpacity(float opacity) { _opacity = opacity; }
    /// Cuts what is added from now on to a rectangle in screen pixels.
    void SetClip(const std::optional<Rect>& clip) { _clip = clip; }
    /// Back to no transform, full opacity and no clip.
    void ResetState();

    /// Three vertices to a triangle. Both sides are drawn.
    void AddTriangles(std::span<const BatchVertex> vertices, const BatchStyle& style);
    /// Four vertices to a quad, in order round its edge.
    void AddQuads(std::span<const BatchVertex> vertices, const BatchStyle& style);
    /// A quad that reaches `right` and `up` from `center` in both directions and shows `sprite`, if there is one.
    void AddSprite(const Sprite* sprite, Vec3 center, Vec3 right, Vec3 up, Color color, bool isAdditive = false);

    std::span<const Run> Runs() const { return {_runs.data(), _runCount}; }
    /// Empties the batch and keeps its memory.
    void Clear();

private:
    /// Fills `_packed`; false when all of it is invisible.
    bool Pack(std::span<const BatchVertex> vertices, const BatchStyle& style);
    Run& RunForPacked(const BatchStyle& style);

    bool _isFlat;
    Mat4 _transform{1.0F};
    float _opacity = 1.0F;
    std::optional<Rect> _clip;
    std::vector<PackedVertex> _packed;
    std::vector<Run> _runs;
    std::size_t _runCount = 0;
};

} // namespace Engine
