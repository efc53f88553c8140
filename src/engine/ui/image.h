#pragma once

#include "engine/ui/graphic.h"

namespace Engine {

/// The way in which an image fills as its amount goes from 0 to 1. The round ones start at the top.
enum class FillDirection { Right, Left, Up, Down, Clockwise, CounterClockwise };

/// A sprite stretched over its rectangle, or the plain colour when there is none. A sprite with slice borders keeps
/// its corners, which shrink in proportion where the rectangle is too small for them. Any image can be partly filled.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(SpriteHandle sprite) : _sprite(std::move(sprite)) {}

    const SpriteHandle& GetSprite() const { return _sprite; }
    void SetSprite(SpriteHandle sprite);
    /// Shows a whole texture.
    void SetTexture(TextureHandle texture) { SetSprite(MakeSprite(std::move(texture))); }
    /// Sizes the rectangle to the sprite.
    void SetNativeSize();
    /// Fits a sprite without borders into the middle of the rectangle instead of stretching it.
    void SetPreserveAspect(bool preservesAspect);
    /// Draws the slice borders at this share of their size.
    void SetBorderScale(float scale);

    float FillAmount() const { return _fillAmount; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);
    void SetFillDirection(FillDirection direction);

    /// Adds its light to what lies behind.
    bool isAdditive = false;

    void Draw(TriangleBatch& batch) override;

protected:
    void BuildMesh(UiMesh& mesh, const Rect& rect, Color color) override;

private:
    void AddSlices(UiMesh& mesh, const Rect& rect, Color color) const;
    void CutToFill(UiMesh& mesh, const Rect& rect) const;

    SpriteHandle _sprite;
    bool _preservesAspect = false;
    float _borderScale = 1.0F;
    float _fillAmount = 1.0F;
    FillDirection _fillDirection = FillDirection::Right;
};

/// A band of light across the image on the same object, within the image's own shape.
class ShineEffect : public Component {
public:
    /// Half the band's width, in canvas units.
    float reach = 60.0F;
    float brightness = 0.45F;

    /// At 0 the band has not yet entered from the left; at 1 it has left on the right.
    float Position() const { return _position; }
    void SetPosition(float position) { _position = Clamp01(position); }

    /// Draws over an image's mesh.
    void Draw(TriangleBatch& batch, const UiMesh& mesh, const Rect& rect, BatchStyle style);

private:
    float _position = 0.0F;
    UiMesh _side;
};

} // namespace Engine
