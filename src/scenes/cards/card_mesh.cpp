#include "scenes/cards/card_mesh.h"

#include "engine/render/shapes.h"
#include "scenes/cards/card_looks.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Jestrum::Scenes {

using namespace Engine;

namespace {

constexpr Vec2 FaceSize{CardSize.x, CardSize.z};
constexpr float HalfThickness = CardSize.y / 2.0F;
constexpr float FrameWidth = 0.077F;
constexpr float CornerRadius = 0.11F;
constexpr float WindowCornerRadius = 0.04F;
constexpr int CornerSteps = 4;
/// A card keeps most of its own colours in any light, so that it can always be read.
constexpr std::uint8_t Glow = 225;

constexpr float FrameHalf = 0.0F;
constexpr float BackHalf = 0.5F;

/// Clockwise.
std::vector<Vec2> RoundedRectangle(Vec2 size, float radius) {
    const Vec2 half = size / 2.0F;
    const Vec2 corners[] = {{-half.x, half.y}, half, {half.x, -half.y}, -half};
    return Shapes::RoundCorners(corners, radius, CornerSteps);
}

Vec2 UvOf(Vec2 point, float half) {
    const Vec2 share = point / FaceSize + 0.5F;
    return {half + share.x / 2.0F, share.y};
}

/// Joins two loops of as many points. `makeVertex` is told which of the two a point belongs to.
template <class MakeVertex>
Geometry Band(std::size_t pointCount, const MakeVertex& makeVertex) {
    Geometry band;
    std::vector<std::uint32_t>& indices = band.slots.emplace_back();
    for (std::size_t point = 0; point < pointCount; ++point) {
        band.vertices.push_back(makeVertex(point, false));
        band.vertices.push_back(makeVertex(point, true));

        const auto here = static_cast<std::uint32_t>(2 * point);
        const auto next = static_cast<std::uint32_t>(2 * ((point + 1) % pointCount));
        indices.insert(indices.end(), {here, next, next + 1, here, next + 1, here + 1});
    }
    return band;
}

Geometry Frame() {
    const std::vector<Vec2> outer = RoundedRectangle(FaceSize, CornerRadius);
    const std::vector<Vec2> inner = RoundedRectangle(FaceSize - 2.0F * FrameWidth, WindowCornerRadius);
    return Band(outer.size(), [&](std::size_t index, bool isInner) {
        const Vec2 point = isInner ? inner[index] : outer[index];
        return MeshVertex{Vec3(point, -HalfThickness), -Axis::Forward, UvOf(point, FrameHalf)};
    });
}

Geometry Edge() {
    // The pale border of the back, so that a deck shows its layers.
    constexpr Vec2 PaperUv{0.52F, 0.5F};

    const std::vector<Vec2> outline = RoundedRectangle(FaceSize, CornerRadius);
    return Band(outline.size(), [&](std::size_t index, bool isFront) {
        const Vec3 position(outline[index], isFront ? -HalfThickness : HalfThickness);
        return MeshVertex{position, Normalized(Vec3(outline[index], 0.0F)), PaperUv};
    });
}

Geometry Back() {
    Geometry back = Shapes::Extrusion(RoundedRectangle(FaceSize, CornerRadius), 0.0F);
    for (MeshVertex& vertex : back.vertices) {
        vertex.uv = UvOf(Vec2(vertex.position), BackHalf);
    }
    return back;
}

/// Adds an upright piece to the card, `height` in front of its middle, on its face or turned round onto its back.
void Lay(Geometry& card, Geometry piece, int slot, float height = 0.0F, float turn = 0.0F) {
    for (MeshVertex& vertex : piece.vertices) {
        vertex.glow = Glow;
    }

    const Mat4 pose = glm::mat4_cast(Euler(OnCardFace) * Euler(0.0F, turn, 0.0F));
    card.Append(piece, glm::translate(pose, -Axis::Forward * height), static_cast<std::size_t>(slot));
}

} // namespace

MeshHandle MakeCardMesh() {
    Geometry card;
    Lay(card, Frame(), Card::FrontMaterialIndex);
    Lay(card, Edge(), Card::BackMaterialIndex);
    Lay(card, Back(), Card::BackMaterialIndex, HalfThickness, 180.0F);
    Lay(card, Shapes::Quad(CardPictureSize), Card::MemeMaterialIndex, CardPictureHeight);
    return std::make_shared<Mesh>(std::move(card));
}

MeshHandle MakeBlankCardMesh() {
    Geometry card;
    Lay(card, Edge(), 0);
    Lay(card, Back(), 0, HalfThickness);
    Lay(card, Back(), 0, HalfThickness, 180.0F);
    return std::make_shared<Mesh>(std::move(card));
}

} // namespace Jestrum::Scenes
