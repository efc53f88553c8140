/*
 * Stocks a box with display packs and turns a tap on it into a sale. While the box is clickable,
 * each frame looks for a tap, takes coins or an ad as payment, and then raises OnClick.
 */
#include "game/screens/store/pack_box.h"

#include "engine/physics/collider.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/store/pack_payment.h"
#include "utilities/input_handler.h"

namespace Jestrum::Store {

using Tovarin::Utility::GenericUtilities::InputHandler;

void PackBox::CreatePacks(int packCount) {
    _packs.clear();
    for (int index = 0; index < packCount; ++index) {
        _packs.push_back(Engine::Instantiate(cardPackPrefab, Object()));
        _packs.back()->SetPackData(rarity);
    }
    // IsTapped dereferences this, so CreatePacks must run before the box is made clickable.
    _collider = Object()->Get<Engine::BoxCollider>();
}

void PackBox::PlacePacks() {
    PackSelectionGame::PlaceInRow(_packs, packLocalStartPosition, packOffset, packLocalRotation);
}

void PackBox::OnFrame() {
    if (!_isClickable || !IsTapped()) {
        return;
    }

    // The store sets no price for this rarity, so _price stays 0 and must not reach PayForPack.
    if (rarity == Rarity::Surprise) {
        WatchAdForPack(this, [this] { Sell(true); });
    } else if (PayForPack(_price)) {
        Sell(false);
    }
}

bool PackBox::IsTapped() const {
    // A tap on a dialog or an ad that covers the box must not spend the player's coins.
    Engine::RaycastHit hit;
    return InputHandler::GetMouseButtonDown() && InputHandler::IsPointerOverWorld() &&
           InputHandler::RaycastWithMousePosition(hit, TapRange, *_collider);
}

void PackBox::Sell(bool isRewarded) {
    // Cleared before the event, so that a listener which makes the box clickable again is not
    // overruled.
    _isClickable = false;
    OnClick.Raise(isRewarded);
}

} // namespace Jestrum::Store
