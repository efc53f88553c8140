#include "scenes/card_pack/pack_mesh.h"

#include <span>

namespace Jestrum::Scenes::PackMesh {
namespace {

using Engine::Vec2;
using Engine::Vec3;

constexpr float CrimpLine = 0.86F;
constexpr float Bulge = 0.13F;
constexpr std::uint8_t Gloss = 150;
/// Foil catches light from everywhere, so it never looks dull.
constexpr std::uint8_t Glow = 130;

/// How far the foil stands out from the pack's plane.
float Depth(Vec2 point) {
    const auto pillow = [](float share) { return std::sqrt(1.0F - std::pow(std::min(std::abs(share), 1.0F), 6.0F)); };
    return Bulge * pillow(point.x / HalfWidth) * pillow(point.y / CrimpLine);
}

/// `side` is -1 for the front and 1 for the back.
Engine::MeshVertex FoilVertex(Vec2 point, float side) {
    constexpr float Step = 0.06F;
    const Vec2 slope(Depth(point + Vec2(Step, 0.0F)) - Depth(point - Vec2(Step, 0.0F)),
                     Depth(point + Vec2(0.0F, Step)) - Depth(point - Vec2(0.0F, Step)));

    return {.position = Vec3(point, side * Depth(point)),
            .normal = glm::normalize(Vec3(-slope / (2.0F * Step), side)),
            .uv = 0.5F + 0.5F * point * Vec2(-side / HalfWidth, 1.0F / HalfHeight),
            .gloss = Gloss,
            .glow = Glow};
}

void AddSheet(Engine::Geometry& geometry, std::span<const float> rows, std::uint32_t columns, float side) {
    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    for (const float y : rows) {
        for (std::uint32_t column = 0; column <= columns; ++column) {
            // Closest together at the edges, where the foil curves. Left to right, as each side is seen.
            const float across = std::cos(Engine::Pi * static_cast<float>(column) / static_cast<float>(columns));
            geometry.vertices.push_back(FoilVertex({side * across * HalfWidth, y}, side));
        }
    }

    std::vector<std::uint32_t>& indices = geometry.slots.at(0);
    for (std::uint32_t row = 0; row + 1 < rows.size(); ++row) {
        for (std::uint32_t column = 0; column < columns; ++column) {
            const std::uint32_t below = first + row * (columns + 1) + column;
            const std::uint32_t above = below + columns + 1;
            indices.insert(indices.end(), {below, above, above + 1, below, above + 1, below + 1});
        }
    }
}

Engine::MeshHandle Pillow(std::initializer_list<float> rows, std::uint32_t columns, float originHeight = 0.0F) {
    Engine::Geometry geometry;
    geometry.slots.resize(1);
    AddSheet(geometry, rows, columns, -1.0F);
    AddSheet(geometry, rows, columns, 1.0F);

    for (Engine::MeshVertex& vertex : geometry.vertices) {
        vertex.position.y -= originHeight;
    }
    return std::make_shared<Engine::Mesh>(std::move(geometry));
}

/// Enough for the strip to bend smoothly. The body has as many, so that the two meet exactly.
constexpr std::uint32_t TearColumns = 20;

} // namespace

Engine::MeshHandle Whole() {
    static const auto mesh = Pillow({-HalfHeight, -CrimpLine, -0.76F, -0.5F, 0.5F, 0.76F, CrimpLine, HalfHeight}, 8);
    return mesh;
}

Engine::MeshHandle Body() {
    static const auto mesh = Pillow({-HalfHeight, -CrimpLine, -0.8F, -0.7F, -0.5F, 0.4F, TearLine}, TearColumns);
    return mesh;
}

Engine::MeshHandle Strip() {
    static const auto mesh = Pillow({TearLine, 0.72F, 0.8F, CrimpLine, HalfHeight}, TearColumns, TearLine);
    return mesh;
}

} // namespace Jestrum::Scenes::PackMesh
