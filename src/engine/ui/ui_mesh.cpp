/*
 * Builds and cuts plain triangle lists: a rectangle becomes two triangles, and a list can be
 * clipped against a line, with texture coordinates and colour interpolated along the cut edges.
 */
#include "engine/ui/ui_mesh.h"

#include <array>

namespace Engine {
namespace {

UiVertex Between(const UiVertex& from, const UiVertex& to, float share) {
    return {Lerp(from.position, to.position, share), Lerp(from.uv, to.uv, share), Lerp(from.color, to.color, share)};
}

} // namespace

void AddQuad(UiMesh& mesh, const Rect& rect, const Rect& uv, Color color) {
    constexpr Vec2 Corners[] = {{0.0F, 0.0F}, {0.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, 0.0F}, {0.0F, 0.0F}};
    for (const Vec2& corner : Corners) {
        mesh.push_back({Vec3(glm::mix(rect.min, rect.max, corner), 0.0F), glm::mix(uv.min, uv.max, corner), color});
    }
}

void ClipMesh(UiMesh& mesh, Vec2 point, Vec2 normal) {
    // Positive on the kept side. Only signs and ratios of it are used, so `normal` need not have
    // length one.
    const auto height = [&](const UiVertex& vertex) { return glm::dot(Vec2(vertex.position) - point, normal); };

    const std::size_t count = mesh.size();
    for (std::size_t first = 0; first + 3 <= count; first += 3) {
        // A triangle cut by one line has at most four corners left.
        std::array<UiVertex, 4> kept;
        std::size_t keptCount = 0;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const UiVertex& from = mesh[first + corner];
            const UiVertex& to = mesh[first + (corner + 1) % 3];
            if (height(from) > 0.0F) {
                kept[keptCount++] = from;
            }
            if ((height(from) > 0.0F) != (height(to) > 0.0F)) {
                // Heights of 3 and -1 give 3 / 4 of the way. The two lie on different sides, so
                // the divisor is not zero.
                kept[keptCount++] = Between(from, to, height(from) / (height(from) - height(to)));
            }
        }

        // A fan around the first corner: three corners give one triangle, four give two, none
        // gives nothing.
        for (std::size_t last = 2; last < keptCount; ++last) {
            mesh.insert(mesh.end(), {kept[0], kept[last - 1], kept[last]});
        }
    }
    // The results were appended behind the `count` old vertices, which are dropped only now.
    mesh.erase(mesh.begin(), mesh.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace Engine
