/*
 * Wears a card's cover from the brush's last position to the new point, with the brush object's
 * own position as the memory between frames.
 */
#include "game/minigames/card_scratch/scratch_brush.h"

#include "engine/core/time.h"
#include "game/minigames/card_scratch/card_scratch_object.h"

namespace Jestrum::CardScratchGame {

void ScratchBrush::Scratch(CardScratchObject& card, Engine::Vec3 point) {
    const int frame = Engine::Time::FrameCount();
    // After a frame without a touch, or on the very first one while _lastFrame is empty, this is
    // false and the stroke begins and ends at the point.
    const bool continuesStroke = _lastFrame == frame - 1;
    card.WearCover(continuesStroke ? Object()->Position() : point, point, radius);

    _lastFrame = frame;
    Object()->SetPosition(point);
    Object()->SetActive(true);
}

} // namespace Jestrum::CardScratchGame
