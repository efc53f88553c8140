#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "widgets/theme/place.h"

namespace Jestrum::Scenes {

/// How the card round's cameras use a screen wider than the design: they zoom in until each card of the hand is a
/// quarter of the width, about a line just under the hand, so that the offer of a new hand keeps its room below it.
namespace RoundFraming {

constexpr float WiderZoom = 0.66F;
constexpr float KeptLine = 300.0F;
constexpr float CroppedBelow = KeptLine / Engine::Canvas::ReferenceSize.y;

} // namespace RoundFraming

/// Keeps the places in it on what they belong to in the card round's picture as the cameras zoom in on a wider screen:
/// they spread with the picture, about the line that keeps its place, and keep their sizes. It stands, of the
/// design's shape, on the bottom edge of the screen, as the cameras' picture does.
class FollowsTheRoundsZoom : public Engine::Component {
private:
    void OnLateFrame() override;
};

/// A group at `place` in the card round's picture, which follows the cameras' zoom (see `FollowsTheRoundsZoom`).
Engine::Ref<Engine::SceneObject> AddZoomedPlace(Engine::SceneObject& screen, std::string name,
                                                const Theme::Place& place);

} // namespace Jestrum::Scenes
