/*
 * Builds the vertices and triangles of simple solids. Each shape adds vertices with their normals
 * to a `Surface`, mostly row by row, lets `Grid` join the rows, and takes the finished geometry
 * out. `Lathe`, `Sphere`, `Cylinder` and `Torus` only work out a profile and leave the turning to
 * `Revolve`. Triangles are wound by their normals and empty ones are dropped, so shapes may repeat
 * points freely but must get their normals right. Counts of sides, steps and columns are used as
 * divisors and must be at least 1.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine::Shapes {

namespace {

constexpr float QuarterTurn = Pi / 2.0F;
/// Neighbouring faces whose normals agree at least this well (about 50 degrees) are shaded as one curve.
constexpr float SmoothCosine = 0.64F;
// Compared with squared lengths, and the smallest divisor when a texture is stretched over a flat
// shape.
constexpr float Tiny = 1e-12F;
/// Squared. Poles and seams make triangles below it, which are left out.
constexpr float SmallestArea = 1e-14F;

// Runs from exactly 0 to exactly 1 when `index` goes from 0 to `count`. A count of 0 would give
// NaN.
float Share(std::size_t index, std::size_t count) {
    return static_cast<float>(index) / static_cast<float>(count);
}

// Positive when `second` points to the left of `first`, that is, counter-clockwise from it.
float Cross(Vec2 first, Vec2 second) {
    return first.x * second.y - first.y * second.x;
}

/// The normal on the right-hand side of an edge.
Vec2 EdgeNormal(Vec2 from, Vec2 to) {
    // From (1, 0) to (1, 2) this gives (1, 0), so a profile going up faces away from the axis. An
    // edge without length gives zero, which the smoothing below treats as a sharp corner.
    const Vec2 along = to - from;
    return glm::dot(along, along) > Tiny ? glm::normalize(Vec2(along.y, -along.x)) : Vec2(0.0F);
}

Vec2 SmoothedNormal(Vec2 own, Vec2 neighbour) {
    // At a right angle the dot product is 0 and the edge keeps its own normal; at 22.5 degrees it
    // is 0.92 and both edges get the same one.
    return glm::dot(own, neighbour) >= SmoothCosine ? glm::normalize(own + neighbour) : own;
}

/// Gathers vertices and winds each triangle to agree with their normals, so that no shape has to think about it.
class Surface {
public:
    Surface() { _geometry.slots.resize(1); }

    std::uint32_t Count() const { return static_cast<std::uint32_t>(_geometry.vertices.size()); }

    void Add(Vec3 position, Vec3 normal, Vec2 uv = Vec2(0.0F)) {
        _geometry.vertices.push_back({.position = position, .normal = normal, .uv = uv});
    }

    void Triangle(std::uint32_t first, std::uint32_t second, std::uint32_t third) {
        const MeshVertex& a = _geometry.vertices[first];
        const MeshVertex& b = _geometry.vertices[second];
        const MeshVertex& c = _geometry.vertices[third];
        // Its length is twice the triangle's area, and its direction tells which way the corners
        // wind.
        const Vec3 area = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(area, area) < SmallestArea) {
            return;
        }

        if (glm::dot(area, a.normal + b.normal + c.normal) < 0.0F) {
            std::swap(second, third);
        }
        _geometry.slots[0].insert(_geometry.slots[0].end(), {first, second, third});
    }

    /// Joins the vertices from `first` on, which were added in rows of `columns`, into a sheet.
    void Grid(std::uint32_t first, std::uint32_t columns) {
        // Runs up to the last vertex added so far, so call it before adding anything that is not
        // part of the sheet. With 3 columns and 9 vertices it visits corners 0 to 4 and skips 2,
        // which ends a row, leaving 4 cells.
        for (std::uint32_t corner = first; corner + columns + 1 < Count(); ++corner) {
            if ((corner - first + 1) % columns != 0) {
                Triangle(corner, corner + 1, corner + columns);
                Triangle(corner + 1, corner + columns + 1, corner + columns);
            }
        }
    }

    /// Stretches the texture over the shape as it is seen from the front.
    void MapFromFront() {
        Bounds bounds;
        for (const MeshVertex& vertex : _geometry.vertices) {
            bounds.Include(vertex.position);
        }
        for (MeshVertex& vertex : _geometry.vertices) {
            // Replaces any coordinates given to `Add`. The lower limit avoids dividing by zero
            // when the shape has no width or height.
            vertex.uv = Vec2(vertex.position - bounds.min) / glm::max(Vec2(bounds.Size()), Vec2(Tiny));
        }
    }

    Geometry Take() { return std::move(_geometry); }

private:
    Geometry _geometry;
};

struct ProfilePoint {
    Vec2 position;
    Vec2 normal;
};

Geometry Revolve(std::span<const ProfilePoint> profile, int sides, float arc) {
    Surface surface;
    for (std::size_t row = 0; row < profile.size(); ++row) {
        const auto& [position, normal] = profile[row];
        // One column more than there are sides: on a full turn the last lies on the first, but has
        // 1 instead of 0 as its texture coordinate.
        for (int side = 0; side <= sides; ++side) {
            const float round = Share(side, sides);
            // The middle of the arc gets angle 0, which points to -z. Four sides of a full turn
            // lie at -180, -90, 0, 90 and 180 degrees.
            const float angle = glm::radians(arc) * (round - 0.5F);
            const Vec3 out(std::sin(angle), 0.0F, -std::cos(angle));
            // The profile needs at least two points, because the texture's height is the row
            // divided by the number of rows less one.
            surface.Add(out * position.x + Vec3(0.0F, position.y, 0.0F), out * normal.x + Vec3(0.0F, normal.y, 0.0F),
                        {round, Share(row, profile.size() - 1)});
        }
    }
    surface.Grid(0, sides + 1);
    return surface.Take();
}

/// Ear clipping of a counter-clockwise outline whose vertices were added from `first` on.
void FillOutline(Surface& surface, std::uint32_t first, std::span<const Vec2> outline) {
    // Positions in the outline that are not cut off yet. A square first loses corner 0 as triangle
    // 3, 0, 1; the index then steps over corner 1 and cuts 2 as triangle 1, 2, 3.
    std::vector<std::uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0U);

    std::size_t misses = 0;
    // Gives up after a full round without an ear, so an outline that cannot be filled does not
    // loop forever.
    for (std::size_t index = 0; left.size() >= 3 && misses <= left.size(); ++index) {
        index %= left.size();
        const std::uint32_t before = left[(index + left.size() - 1) % left.size()];
        const std::uint32_t after = left[(index + 1) % left.size()];
        const Vec2 a = outline[before];
        const Vec2 b = outline[left[index]];
        const Vec2 c = outline[after];
        const auto isInside = [&](std::uint32_t other) {
            const Vec2 point = outline[other];
            // Points equal to a corner do not count as inside, or the triangle's own corners would
            // block it.
            return point != a && point != b && point != c && Cross(b - a, point - a) >= 0.0F &&
                   Cross(c - b, point - b) >= 0.0F && Cross(a - c, point - c) >= 0.0F;
        };

        // Below zero the corner bends inwards and is no ear. A straight one passes, and `Triangle`
        // drops its empty triangle.
        if (Cross(b - a, c - b) < 0.0F || std::ranges::any_of(left, isInside)) {
            ++misses;
            continue;
        }
        surface.Triangle(first + before, first + left[index], first + after);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        misses = 0;
    }
}

std::vector<Vec2> CounterClockwise(std::span<const Vec2> outline) {
    std::vector<Vec2> points;
    float area = 0.0F;
    for (std::size_t index = 0; index < outline.size(); ++index) {
        const Vec2 next = outline[(index + 1) % outline.size()];
        // Adds up to twice the signed area: 2 for a unit square that runs counter-clockwise, -2
        // for the reverse.
        area += Cross(outline[index], next);
        // Leaves out a point that the next one repeats, including a last point that closes the
        // outline, since an edge without length has no normal.
        if (glm::dot(next - outline[index], next - outline[index]) > Tiny) {
            points.push_back(outline[index]);
        }
    }
    if (area < 0.0F) {
        std::ranges::reverse(points);
    }
    return points;
}

Geometry SharpBox(Vec3 size) {
    Surface surface;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0F, 1.0F}) {
            Vec3 normal(0.0F);
            normal[axis] = side;
            const std::uint32_t first = surface.Count();
            for (int corner = 0; corner < 4; ++corner) {
                // Begins on the face's centre in half sizes; the other two axes then get -1 or 1.
                // Faces share no vertices, which keeps the edges sharp.
                Vec3 position = normal;
                position[(axis + 1) % 3] = corner % 2 == 0 ? -1.0F : 1.0F;
                position[(axis + 2) % 3] = corner < 2 ? -1.0F : 1.0F;
                surface.Add(position * size * 0.5F, normal);
            }
            surface.Grid(first, 2);
        }
    }
    surface.MapFromFront();
    return surface.Take();
}

} // namespace

Geometry Box(Vec3 size, float bevel, int steps) {
    if (bevel <= 0.0F) {
        return SharpBox(size);
    }

    // A ball cut into eighths, each moved out to its corner.
    bevel = std::min(bevel, std::min({size.x, size.y, size.z}) * 0.5F);
    // The centre of the ball at a corner. With size 2 and bevel 0.5 it is 0.5, and the bevel
    // brings the surface back out to 1.
    const Vec3 core = size * 0.5F - bevel;
    const int arcPoints = steps + 1;
    // The extra column repeats the first to close the ring; `% 4` below puts it back in quarter 0.
    const int columns = 4 * arcPoints + 1;

    Surface surface;
    for (int row = 0; row < 2 * arcPoints; ++row) {
        const int half = row / arcPoints;
        // With one step the rows lie at -90, 0, 0 and 90 degrees. The two at 0 belong to different
        // halves and are moved apart, and the gap between them becomes the walls.
        const float latitude = QuarterTurn * (static_cast<float>(half - 1) + Share(row % arcPoints, steps));
        for (int column = 0; column < columns; ++column) {
            const int quarter = column / arcPoints % 4;
            const float longitude = QuarterTurn * (static_cast<float>(quarter) + Share(column % arcPoints, steps));
            const Vec3 normal(std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                              std::cos(latitude) * std::sin(longitude));
            const Vec3 corner(quarter % 3 == 0 ? 1.0F : -1.0F, half == 0 ? -1.0F : 1.0F, quarter < 2 ? 1.0F : -1.0F);
            surface.Add(core * corner + normal * bevel, normal);
        }
    }
    surface.Grid(0, columns);

    // In the first and last rows each quarter shrinks to a single point, a corner of the flat
    // bottom or top. `Grid` only joins neighbouring rows, so these two triangles close each of
    // them.
    for (const std::uint32_t pole : {0U, surface.Count() - columns}) {
        surface.Triangle(pole, pole + arcPoints, pole + 2 * arcPoints);
        surface.Triangle(pole, pole + 2 * arcPoints, pole + 3 * arcPoints);
    }
    surface.MapFromFront();
    return surface.Take();
}

Geometry Lathe(std::span<const Vec2> profile, int sides, float arc) {
    std::vector<ProfilePoint> points;
    for (std::size_t index = 0; index < profile.size(); ++index) {
        const Vec2 point = profile[index];
        const Vec2 before = EdgeNormal(profile[index == 0 ? 0 : index - 1], point);
        const Vec2 after = EdgeNormal(point, profile[std::min(index + 1, profile.size() - 1)]);

        // A point ends one edge and starts the next, and at a sharp corner it is added once for
        // each. The profile (0, 0), (1, 0), (1, 2) gives four rows: two facing down, then two
        // facing out. The first point has no edge before it and so is added once.
        if (index > 0) {
            points.push_back({point, SmoothedNormal(before, after)});
        }
        if (index + 1 < profile.size() && glm::dot(before, after) < SmoothCosine) {
            points.push_back({point, after});
        }
    }
    return Revolve(points, sides, arc);
}

Geometry Sphere(int sides, float from, float to, float arc) {
    // Keeps facets roughly square: a whole sphere of 16 sides gets 10 rows, and a thin slice still
    // gets 2.
    const int rows = std::max(2, static_cast<int>(std::ceil(static_cast<float>(sides) * 0.6F * (to - from))));
    std::vector<ProfilePoint> points;
    for (int row = 0; row <= rows; ++row) {
        const float angle = Pi * std::lerp(from, to, Share(row, rows));
        const Vec2 normal(std::sin(angle), -std::cos(angle));
        points.push_back({normal * 0.5F, normal});
    }
    return Revolve(points, sides, arc);
}

Geometry Cylinder(float bottomRadius, float topRadius, float height, float bevel, int sides, float arc) {
    const float top = height * 0.5F;
    bevel = std::min(bevel, top);
    // Leans with the wall: for a cone of radius 1 and height 2 it is about (0.89, 0.45).
    const Vec2 wall = EdgeNormal({bottomRadius, -top}, {topRadius, top});
    const Vec2 up(0.0F, 1.0F);
    // The bevel runs between a cap's normal and the wall's, so it is shaded as a rounding. With a
    // bevel of 0 its two points coincide and its triangles are dropped. The lower limit of 0 keeps
    // the rim from crossing the axis.
    const std::array<ProfilePoint, 6> points{{{{0.0F, -top}, -up},
                                              {{std::max(bottomRadius - bevel, 0.0F), -top}, -up},
                                              {{bottomRadius, bevel - top}, wall},
                                              {{topRadius, top - bevel}, wall},
                                              {{std::max(topRadius - bevel, 0.0F), top}, up},
                                              {{0.0F, top}, up}}};
    return Revolve(points, sides, arc);
}

Geometry Tube(std::span<const Vec3> path, Vec2 radii, int sides) {
    Surface surface;
    // A unit vector off the main axes, so that a path along one of them still leaves a part of it
    // to build the ring on.
    Vec3 across(0.36F, 0.48F, 0.8F);
    const auto addRing = [&](Vec3 center, Vec3 along, float radius, float latitude) {
        // Carried over from the ring before and only straightened against the new direction, which
        // keeps the tube from twisting.
        across = glm::normalize(across - along * glm::dot(across, along));
        for (int side = 0; side <= sides; ++side) {
            const float angle = 2.0F * Pi * Share(side, sides);
            const Vec3 out = across * std::cos(angle) + glm::cross(along, across) * std::sin(angle);
            const Vec3 normal = out * std::cos(latitude) + along * std::sin(latitude);
            surface.Add(center + normal * radius, normal);
        }
    };

    const int capRings = std::max(1, sides / 4);
    const std::size_t last = path.size() - 1;
    for (std::size_t index = 0; index <= last; ++index) {
        // Inner points take the direction from their previous to their next neighbour, the ends
        // that of their only edge. The path needs at least two points.
        const Vec3 along = glm::normalize(path[std::min(index + 1, last)] - path[index == 0 ? 0 : index - 1]);
        const float radius = std::lerp(radii.x, radii.y, Share(index, last));
        // The first point gets the rings of its cap, the last point those of the other, and points
        // between them one ring each. With 8 sides the first cap has rings at -90, -45 and 0
        // degrees, starting from a single point.
        for (int ring = index == 0 ? -capRings : 0; ring <= (index == last ? capRings : 0); ++ring) {
            addRing(path[index], along, radius, QuarterTurn * static_cast<float>(ring) / static_cast<float>(capRings));
        }
    }
    surface.Grid(0, sides + 1);
    return surface.Take();
}

Geometry Torus(float radius, float thickness, int sides, float arc) {
    constexpr int TubeSides = 6;
    std::vector<ProfilePoint> points;
    // The last point repeats the first, which closes the tube.
    for (int side = 0; side <= TubeSides; ++side) {
        const float angle = 2.0F * Pi * Share(side, TubeSides);
        const Vec2 normal(std::cos(angle), std::sin(angle));
        points.push_back({Vec2(radius, 0.0F) + normal * thickness, normal});
    }
    return Revolve(points, sides, arc);
}

Geometry Extrusion(std::span<const Vec2> outline, float depth, float bevel) {
    const std::vector<Vec2> points = CounterClockwise(outline);
    const std::size_t count = points.size();
    const float back = depth * 0.5F;
    // A depth of 0 therefore leaves no bevel, and the single face keeps the full outline.
    bevel = std::min(bevel, back);

    const auto normalAfter = [&](std::size_t index) {
        return EdgeNormal(points[index % count], points[(index + 1) % count]);
    };
    std::vector<Vec2> face;
    for (std::size_t index = 0; index < count; ++index) {
        // Adding `count` keeps the unsigned index from going below zero at the first point.
        const Vec2 before = normalAfter(index + count - 1);
        const Vec2 after = normalAfter(index);
        // Moves the corner inwards by the bevel from both its edges: (1, 1) between normals (1, 0)
        // and (0, 1) goes to (0.9, 0.9) for a bevel of 0.1. The limit of 0.5 stops very sharp
        // corners from shooting far inwards.
        face.push_back(points[index] - (before + after) * bevel / std::max(1.0F + glm::dot(before, after), 0.5F));
    }

    Surface surface;
    const auto addFace = [&](float side) {
        const std::uint32_t first = surface.Count();
        for (const Vec2& point : face) {
            surface.Add(Vec3(point, back * side), Vec3(0.0F, 0.0F, side));
        }
        FillOutline(surface, first, face);
    };
    const auto addWallEdge = [&](std::size_t index, Vec2 normal) {
        // Four points from the front rim to the back one. The rims have the faces' normals, so the
        // shading turns gradually across the bevel.
        surface.Add(Vec3(face[index], -back), Vec3(0.0F, 0.0F, -1.0F));
        surface.Add(Vec3(points[index], bevel - back), Vec3(normal, 0.0F));
        surface.Add(Vec3(points[index], back - bevel), Vec3(normal, 0.0F));
        surface.Add(Vec3(face[index], back), Vec3(0.0F, 0.0F, 1.0F));
    };

    addFace(-1.0F);
    if (depth > 0.0F) {
        addFace(1.0F);
        const std::uint32_t first = surface.Count();
        // Comes back to the first point to close the wall. A sharp corner gets two rows in the
        // same place, and the empty strip between them is dropped.
        for (std::size_t index = 0; index <= count; ++index) {
            const Vec2 before = normalAfter(index + count - 1);
            const Vec2 after = normalAfter(index);
            addWallEdge(index % count, SmoothedNormal(before, after));
            if (glm::dot(before, after) < SmoothCosine) {
                addWallEdge(index % count, after);
            }
        }
        surface.Grid(first, 4);
    }
    surface.MapFromFront();
    return surface.Take();
}

Geometry Quad(Vec2 size, int columns) {
    Surface surface;
    // The bottom row, then the top one. The texture coordinates also give the position, so no
    // mapping is needed afterwards.
    for (const float v : {0.0F, 1.0F}) {
        for (int column = 0; column <= columns; ++column) {
            const Vec2 uv(Share(column, columns), v);
            surface.Add(Vec3((uv - 0.5F) * size, 0.0F), Vec3(0.0F, 0.0F, -1.0F), uv);
        }
    }
    surface.Grid(0, columns + 1);
    return surface.Take();
}

std::vector<Vec2> RoundCorners(std::span<const Vec2> outline, float radius, int steps) {
    std::vector<Vec2> rounded;
    for (std::size_t index = 0; index < outline.size(); ++index) {
        const Vec2 corner = outline[index];
        const auto towards = [&](Vec2 neighbour) {
            // At most half of the edge, so the curves at its two ends can meet but not overlap. On
            // an edge of length 10, a radius of 2 gives a share of 0.2.
            return glm::mix(corner, neighbour, std::min(0.5F, radius / glm::distance(corner, neighbour)));
        };
        const Vec2 from = towards(outline[(index + outline.size() - 1) % outline.size()]);
        const Vec2 to = towards(outline[(index + 1) % outline.size()]);
        for (int step = 0; step <= steps; ++step) {
            const float share = Share(step, steps);
            // A quadratic Bezier curve pulled towards the corner without reaching it: halfway it
            // is a quarter `from`, half `corner` and a quarter `to`.
            rounded.push_back(glm::mix(glm::mix(from, corner, share), glm::mix(corner, to, share), share));
        }
    }
    return rounded;
}

} // namespace Engine::Shapes
