#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Jestrum {

/// The band under a rare or an epic card's cheer that says whose card raised it, in that side's colour of the laugh
/// meter. The cheer itself names the rarity in its colour; it leans towards the side that played.
class CardCheer : public Engine::Component {
public:
    Engine::Ref<Engine::Image> band;
    Engine::Ref<Engine::Text> sideText;
    Engine::Color playerColor;
    Engine::Color opponentColor;
    /// Degrees; the player's cheer leans one way and the opponent's the other.
    float lean = 0.0F;

    void ShowSide(bool isOpponent, const std::string& opponentName);
};

} // namespace Jestrum
