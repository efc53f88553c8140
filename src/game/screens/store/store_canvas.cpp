/*
 * Shows one store button in the look of its state and takes the payment that the state asks for.
 * The owner sets price and state; a tap then leads to an ad or to PayForPack, and OnButtonClicked
 * is raised once either has succeeded.
 */
#include "game/screens/store/store_canvas.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/screens/store/pack_payment.h"

namespace Jestrum {

using Idle::UnlockableState;

void StoreCanvas::OnCreate() {
    button->OnClick.Subscribe(this, &StoreCanvas::ButtonClicked);
}

void StoreCanvas::SetState(UnlockableState state) {
    _state = state;
    switch (state) {
    case UnlockableState::Rewarded: Show(rewardedSprite, true); break;
    case UnlockableState::AlwaysRewarded: Show(alwaysRewardedSprite, true); break;
    case UnlockableState::Sufficient: Show(sufficientSprite, false); break;
    case UnlockableState::InSufficient: Show(inSufficientSprite, false); break;
    default: break;
    }
}

// The icon for an ad and the price with its coin exclude each other, so a button names one kind of
// payment.
void StoreCanvas::Show(const Engine::SpriteHandle& background, bool isPaidByAd) {
    buttonImage->SetSprite(background);
    rewardedIcon->SetActive(isPaidByAd);
    priceText->Object()->SetActive(!isPaidByAd);
    coin->SetActive(!isPaidByAd);
}

// The price is kept even while an ad state hides it, so a return to a coin state needs no new
// call.
void StoreCanvas::SetPrice(int price) {
    _price = price;
    priceText->SetText(std::to_string(price));
}

void StoreCanvas::ButtonClicked() {
    switch (_state) {
    case UnlockableState::Rewarded:
    case UnlockableState::AlwaysRewarded: Store::WatchAdForPack(this, [this] { OnButtonClicked.Raise(true); }); break;
    case UnlockableState::Sufficient:
        // The state may be older than the balance.
        if (Store::PayForPack(_price)) {
            OnButtonClicked.Raise(false);
        }
        break;
    // A tap does nothing here, even if the balance has grown since; the owner has to set the state
    // anew.
    case UnlockableState::InSufficient: break;
    default: throw Engine::ArgumentOutOfRangeError("_state", _state);
    }
}

} // namespace Jestrum
