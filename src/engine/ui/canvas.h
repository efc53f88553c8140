#pragma once

#include "engine/core/event.h"
#include "engine/render/drawable.h"
#include "engine/ui/rect_transform.h"

#include <optional>

namespace Engine {

enum class CanvasSpace { Screen, World };

/// Draws the graphics below it, parents before children and siblings in order, and makes them touchable. Disabling the
/// component hides all of that while the objects stay switched on.
///
/// A screen canvas stands at the world's origin, one world unit to a canvas unit, and is at least `ReferenceSize`
/// large: the screen's shape adds to one of its sides. A world canvas is a rectangle in its object's x-y plane, seen
/// by the main camera; that is also how text gets onto 3-D objects. A canvas inside another one is only a switch.
class Canvas : public Drawable {
public:
    static constexpr Vec2 ReferenceSize{1080.0F, 1920.0F};

    /// Raised whenever the canvas, or one around it, is switched on.
    Event<> OnShown;

    explicit Canvas(CanvasSpace space = CanvasSpace::Screen, int order = 0) : _space(space) { sortingOrder = order; }

    /// Screen pixels to the unit of a screen canvas.
    static float ScaleFactor();
    /// Whether the canvas is drawn at half its size or less, where a picture made at one texel to a unit never shows
    /// its finest level.
    static bool IsDrawnAtHalfOrLess();
    /// The size of every screen canvas.
    static Vec2 ScreenSize();
    /// Gives every screen canvas its new size when the screen has changed; the frame loop calls it.
    static void FollowScreen();

    bool IsNested() const;
    bool IsOverlay() const override { return Outermost()._space == CanvasSpace::Screen; }

    /// The line of sight through a screen point, in the world that this canvas's objects stand in. None for a world
    /// canvas without a camera.
    std::optional<Ray> RayThrough(Vec2 screenPoint) const;
    /// The world position at which an object of this canvas appears at the screen point.
    Vec3 ScreenToWorld(Vec2 screenPoint) const;
    /// Where an object of this canvas appears.
    Vec2 WorldToScreen(Vec3 worldPoint) const;

    void Draw(TriangleBatch& batch, const DrawView& view) override;
    bool DrawsDescendants() const override { return true; }

private:
    void OnCreate() override { Fit(); }
    void OnEnable() override;

    const Canvas& Outermost() const;
    void Fit();

    CanvasSpace _space;
};

/// Fades and locks everything below it. At alpha 0 nothing is drawn, yet touches are caught until it stops blocking.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);

    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool isInteractable);

    bool BlocksTouches() const { return _blocksTouches; }
    void SetBlocksTouches(bool blocksTouches);

    /// The frame in which what is below it last came back into sight or within reach: alpha up from 0, or touches let
    /// through again.
    int ShownSinceFrame() const { return _shownSinceFrame; }

private:
    void NoteShown();

    float _alpha = 1.0F;
    bool _isInteractable = true;
    bool _blocksTouches = true;
    int _shownSinceFrame = 0;
};

/// Cuts off what the objects below it show, and where they can be touched, at the edges of its upright rectangle.
class Mask : public Component {};

} // namespace Engine
