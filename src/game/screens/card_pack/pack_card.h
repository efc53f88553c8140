#pragma once

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/core/cards/card.h"

namespace Jestrum {
class DuplicateStamp;
}

namespace Jestrum::PackSelectionGame {

/// A card that is being won: it can be stamped as a duplicate, and leaves to the side once it has been seen.
class PackCard : public Card {
public:
    Engine::Template<DuplicateStamp> stampPrefab;
    /// Along the parent's x axis.
    float movementAmount = 0.0F;
    Engine::Ease outOfPackEase = Engine::Ease::OutQuad;
    float outOfScreenMovementTime = 0.0F;

    Engine::Tween StampDuplicate();
    /// Stamps the card if the player owns it already.
    void StampIfOwned();
    void HideDuplicate();
    Engine::Tween MoveOutOfScreen();

private:
    Engine::Ref<DuplicateStamp> _duplicateStamp;
};

} // namespace Jestrum::PackSelectionGame
