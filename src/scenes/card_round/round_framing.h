#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "scenes/theme/place.h"

namespace Jestrum::Scenes {

/// How the card round's cameras use a screen of another shape than the design's. A wider one zooms in until each card
/// of the hand is a quarter of the width; a taller one zooms in on the crowd and the table rather than show bare wall
/// above them. Both zoom about a line just under the hand, so that the offer of a new hand keeps its room below it.
namespace RoundFraming {

constexpr float KeptLine = 300.0F;
constexpr Engine::ShapeZoom Zoom{
    .wider = 0.66F, .taller = 0.75F, .keptLine = KeptLine / Engine::Canvas::ReferenceSize.y};
constexpr Engine::ShapeZoom WiderOnly{.wider = Zoom.wider, .keptLine = Zoom.keptLine};
constexpr Engine::ShapeZoom TallerOnly{.taller = Zoom.taller, .keptLine = Zoom.keptLine};
constexpr Engine::ShapeZoom None{.keptLine = Zoom.keptLine};

} // namespace RoundFraming

/// Keeps the places in it where `zoom` would show them in the card round's picture, but at their own sizes: they
/// spread about the kept line as far as it zooms. It stands, of the design's shape, on the bottom edge of the screen,
/// as the cameras' picture does.
class ZoomedPlaces : public Engine::Component {
public:
    explicit ZoomedPlaces(Engine::ShapeZoom zoom) : _zoom(zoom) {}

private:
    void OnLateFrame() override;

    Engine::ShapeZoom _zoom;
};

/// A group in `screen` with `ZoomedPlaces`, for pieces placed as in the design's picture.
Engine::Ref<Engine::SceneObject> AddZoomedPicture(Engine::SceneObject& screen, std::string name,
                                                  Engine::ShapeZoom zoom);
/// A group at `place` in the card round's picture, which stays on what is there as the cameras zoom.
Engine::Ref<Engine::SceneObject> AddZoomedPlace(Engine::SceneObject& screen, std::string name,
                                                const Theme::Place& place);

/// Holds an object of the card round's scene, seen from its game shot, where `place` would show what stands `onScreen`
/// canvas units from the middle of the design's picture, and as large as `size` would show it, whatever the cameras'
/// own zoom; `scaled` is the part of it that takes the size.
class HeldOnScreen : public Engine::Component {
public:
    struct Shot {
        Engine::Vec3 position;
        Engine::Quat rotation;
        float fieldOfView;
    };

    HeldOnScreen(Shot shot, Engine::Vec2 onScreen, float distance, Engine::Ref<Engine::SceneObject> scaled,
                 Engine::ShapeZoom place, Engine::ShapeZoom size);

private:
    void OnLateFrame() override;

    Shot _shot;
    Engine::Vec2 _onScreen;
    float _distance;
    Engine::Ref<Engine::SceneObject> _scaled;
    float _scale;
    Engine::ShapeZoom _place;
    Engine::ShapeZoom _size;
};

} // namespace Jestrum::Scenes
