#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <optional>

namespace Jestrum::CardScratchGame {

class CardScratchObject;

/// The tool under the finger. It wears away the cover of whichever card it is put on, and joins the places of
/// consecutive frames into a stroke, so that a fast finger leaves no gaps.
class ScratchBrush : public Engine::Component {
public:
    /// In the units of a card, which is about 1 wide.
    float radius = 0.0F;

    /// Switches the tool on, at a world point on the card.
    void Scratch(CardScratchObject& card, Engine::Vec3 point);

private:
    std::optional<int> _lastFrame;
};

} // namespace Jestrum::CardScratchGame
