/*
 * Turns a sprite, or a plain colour without one, into triangles: one quad, or up to nine slices
 * when the sprite has a border, then cuts them down to the fill amount. Changed settings only mark
 * the mesh dirty; BuildMesh() runs when Mesh() is next asked for. ShineEffect cuts its slanted
 * band out of that finished mesh, so the band stays within what the image shows.
 */
#include "engine/ui/image.h"

#include <array>

namespace Engine {
namespace {

Rect FitInside(const Rect& room, Vec2 shape) {
    // The smaller scale fits both sides: a 50 by 50 shape in a room of 200 by 100 takes 2, not 4,
    // and becomes 100 by 100 in the middle.
    const Vec2 scale = room.Size() / shape;
    const Vec2 half = shape * std::min(scale.x, scale.y) / 2.0F;
    return {room.Center() - half, room.Center() + half};
}

/// Keeps a wedge from twelve o'clock; `side` is 1 to go clockwise and -1 to go the other way.
void CutToWedge(UiMesh& mesh, Vec2 center, float turns, float side) {
    const float angle = turns * 2.0F * Pi;
    // Points to the part the hand has already swept. ClipMesh() keeps the side its direction
    // points to, so a clockwise quarter gives (0, 1): the upper part of the right half.
    const Vec2 behindHand(-std::cos(angle) * side, std::sin(angle));

    UiMesh secondHalf;
    if (turns > 0.5F) {
        // Past half a turn the wedge is no longer convex, so it is made of the whole first half
        // and a cut second half, copied before the first is clipped.
        secondHalf = mesh;
        ClipMesh(secondHalf, center, {-side, 0.0F});
    }
    ClipMesh(mesh, center, {side, 0.0F});
    ClipMesh(turns > 0.5F ? secondHalf : mesh, center, behindHand);
    mesh.insert(mesh.end(), secondHalf.begin(), secondHalf.end());
}

} // namespace

void Image::SetSprite(SpriteHandle sprite) {
    if (_sprite != sprite) {
        _sprite = std::move(sprite);
        MarkDirty();
    }
}

void Image::SetNativeSize() {
    if (_sprite) {
        GetRect()->SetSize(_sprite->size);
    }
}

void Image::SetPreserveAspect(bool preservesAspect) {
    _preservesAspect = preservesAspect;
    MarkDirty();
}

void Image::SetBorderScale(float scale) {
    _borderScale = scale;
    MarkDirty();
}

void Image::SetFillAmount(float amount) {
    _fillAmount = Clamp01(amount);
    MarkDirty();
}

void Image::SetFillDirection(FillDirection direction) {
    _fillDirection = direction;
    MarkDirty();
}

void Image::Draw(TriangleBatch& batch) {
    if (Alpha() <= 0.0F) {
        return;
    }

    const BatchStyle style{.texture = _sprite ? _sprite->texture.get() : nullptr, .isAdditive = isAdditive};
    batch.AddTriangles(Mesh(), style);
    if (const Ref<ShineEffect> shine = Object()->Get<ShineEffect>(); shine && shine->IsEnabled()) {
        shine->Draw(batch, Mesh(), GetRect()->LocalRect(), style);
    }
}

void Image::BuildMesh(UiMesh& mesh, const Rect& rect, Color color) {
    if (_fillAmount == 0.0F || rect.Width() <= 0.0F || rect.Height() <= 0.0F) {
        return;
    }

    Rect shown = rect;
    if (!_sprite) {
        AddQuad(mesh, rect, {}, color);
    } else if (_sprite->border != Vec4(0.0F)) {
        AddSlices(mesh, rect, color);
    } else {
        // The fill is measured on the picture, not the room: with a picture 100 wide centred in
        // 200, a fill of 0.25 to the right cuts at 75, not 50.
        shown = _preservesAspect ? FitInside(rect, _sprite->size) : rect;
        AddQuad(mesh, shown, {_sprite->uvMin, _sprite->uvMax}, color);
    }

    if (_fillAmount < 1.0F) {
        CutToFill(mesh, shown);
    }
}

void Image::AddSlices(UiMesh& mesh, const Rect& rect, Color color) const {
    const Vec2 low(_sprite->border.x, _sprite->border.y);
    const Vec2 high(_sprite->border.z, _sprite->border.w);
    // The lower limit of 1 avoids dividing by zero where an axis has no border. Borders of 40 and
    // 40 in a width of 60 allow 0.75, so they shrink to 30 each and the empty middle column is
    // skipped.
    const Vec2 room = rect.Size() / glm::max(low + high, 1.0F);
    const float scale = std::min({_borderScale, room.x, room.y});

    const std::array<Vec2, 4> cuts{rect.min, rect.min + low * scale, rect.max - high * scale, rect.max};
    const std::array<Vec2, 4> uvs{_sprite->uvMin, _sprite->Uv(low / _sprite->size),
                                  _sprite->Uv(1.0F - high / _sprite->size), _sprite->uvMax};

    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vec2, 4>& lines) {
                return Rect{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
            };
            if (cell(cuts).Width() > 0.0F && cell(cuts).Height() > 0.0F) {
                AddQuad(mesh, cell(cuts), cell(uvs), color);
            }
        }
    }
}

void Image::CutToFill(UiMesh& mesh, const Rect& rect) const {
    const Vec2 fromMin = rect.min + rect.Size() * _fillAmount;
    const Vec2 fromMax = rect.max - rect.Size() * _fillAmount;

    switch (_fillDirection) {
    case FillDirection::Right: return ClipMesh(mesh, fromMin, {-1.0F, 0.0F});
    case FillDirection::Left: return ClipMesh(mesh, fromMax, {1.0F, 0.0F});
    case FillDirection::Up: return ClipMesh(mesh, fromMin, {0.0F, -1.0F});
    case FillDirection::Down: return ClipMesh(mesh, fromMax, {0.0F, 1.0F});
    case FillDirection::Clockwise: return CutToWedge(mesh, rect.Center(), _fillAmount, 1.0F);
    case FillDirection::CounterClockwise: return CutToWedge(mesh, rect.Center(), _fillAmount, -1.0F);
    }
}

void ShineEffect::Draw(TriangleBatch& batch, const UiMesh& mesh, const Rect& rect, BatchStyle style) {
    constexpr Vec2 Across{0.94F, -0.34F};

    // The margin lets the band's centre start left of the rectangle and end right of it: width
    // 200, height 100 and reach 30 move it from -80 to 280.
    const float margin = reach + rect.Height() / 2.0F;
    const Vec2 center(Lerp(rect.min.x - margin, rect.max.x + margin, _position), rect.Center().y);
    style.isAdditive = true;

    // Split at the centre line, because colour is interpolated between vertices and the peak
    // brightness needs vertices of its own there.
    for (const float side : {-1.0F, 1.0F}) {
        _side = mesh;
        ClipMesh(_side, center, Across * side);
        ClipMesh(_side, center + Across * side * reach, -Across * side);
        for (UiVertex& vertex : _side) {
            const float distance = std::abs(glm::dot(Vec2(vertex.position) - center, Across));
            vertex.color.a *= brightness * Clamp01(1.0F - distance / reach);
        }
        batch.AddTriangles(_side, style);
    }
}

} // namespace Engine
