/*
 * Keeps pieces where the card round's picture has them while the cameras zoom, on the canvas and
 * in the 3-D scene. Both components read the zoom factors again in each late frame and work about
 * the same kept line, so that their places agree.
 */
#include "scenes/card_round/round_framing.h"

#include "engine/scene/scene_object.h"

namespace Jestrum::Scenes {

using namespace Engine;

void ZoomedPlaces::OnLateFrame() {
    const float factor = _zoom.Factor();
    Object()->SetLocalScale(factor);
    // At a factor of 1.25 each child gets 0.8, which cancels the parent's scale. This overwrites a
    // child's own scale, so a piece that must grow or shrink has to do it further down.
    for (SceneObject* piece : Object()->Children()) {
        piece->SetLocalScale(1.0F / factor);
    }
}

Ref<SceneObject> AddZoomedPicture(SceneObject& screen, std::string name, ShapeZoom zoom) {
    using namespace Theme;
    const Ref<SceneObject> picture =
        Group(screen, std::move(name),
              At::Bottom(0.0F, RoundFraming::KeptLine).Pivot(0.5F, zoom.keptLine).Size(Canvas::ReferenceSize));
    picture->Add<ZoomedPlaces>(zoom);
    return picture;
}

Ref<SceneObject> AddZoomedPlace(SceneObject& screen, std::string name, const Theme::Place& place) {
    return Theme::Group(AddZoomedPicture(screen, "Zoomed picture", RoundFraming::Zoom), std::move(name), place);
}

// The scale is read once, from x alone, so `scaled` needs its final, even scale beforehand.
HeldOnScreen::HeldOnScreen(Shot shot, Vec2 onScreen, float distance, Ref<SceneObject> scaled, ShapeZoom place,
                           ShapeZoom size)
    : _shot(shot), _onScreen(onScreen), _distance(distance), _scaled(std::move(scaled)),
      _scale(_scaled->LocalScale().x), _place(place), _size(size) {}

void HeldOnScreen::OnLateFrame() {
    // The cameras show a point of the design's picture at `keptLine + (point - keptLine) * zoom`.
    const float zoom = RoundFraming::Zoom.Factor();
    const float halfHeight = std::tan(glm::radians(_shot.fieldOfView) / 2.0F);
    const Vec2 keptLine(0.0F, halfHeight * (2.0F * RoundFraming::Zoom.keptLine - 1.0F));
    const Vec2 onScreen = _onScreen * (2.0F * halfHeight / Canvas::ReferenceSize.y);
    // Solves the cameras' formula for the point: dividing by their zoom beforehand leaves just
    // `_place`'s factor on the screen.
    const Vec2 seen = keptLine + (onScreen - keptLine) * _place.Factor() / zoom;
    Object()->SetLocalPosition(_shot.position + _shot.rotation * Vec3(seen * _distance, _distance));
    _scaled->SetLocalScale(_scale * _size.Factor() / zoom);
}

} // namespace Jestrum::Scenes
