/*
 * Gives a card its duplicate stamp and its exit to the side, both as tweens that the caller can
 * wait for.
 */
#include "game/screens/card_pack/pack_card.h"

#include "engine/tween/transform_tweens.h"
#include "game/core/cards/duplicate_stamp.h"
#include "game/core/data/global_save_data.h"

namespace Jestrum::PackSelectionGame {

Engine::Tween PackCard::StampDuplicate() {
    // Built at the first stamping and kept, so that later calls use the same stamp and don't pile
    // up a second.
    if (!_duplicateStamp) {
        _duplicateStamp = Engine::Instantiate(stampPrefab, Object());
    }
    return _duplicateStamp->Stamp();
}

void PackCard::StampIfOwned() {
    if (GlobalSaveData::CollectedCardDictionary.at(ID()).isOpened) {
        StampDuplicate();
    }
}

void PackCard::HideDuplicate() {
    if (_duplicateStamp) {
        _duplicateStamp->Hide();
    }
}

Engine::Tween PackCard::MoveOutOfScreen() {
    const Engine::Vec3 target = Object()->LocalPosition() + Engine::Axis::Right * movementAmount;
    return Engine::TweenLocalMove(Object(), target, outOfScreenMovementTime).SetEase(outOfPackEase);
}

} // namespace Jestrum::PackSelectionGame
