/*
 * Builds and plays the fan of won cards for the panels derived from it. `FillFan` must run before
 * `AppearCards`: it grows the pool to fit `ids`, scales the fan and loads the cards, which then
 * appear one by one. Pool objects are reused between showings, so there can be more of them than
 * there are ids.
 */
#include "game/screens/results/card_fan_panel.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cards/card_2d.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/services/haptic_helper.h"
#include "widgets/effects/japanese_sun_pop.h"

namespace Jestrum::UI {

bool CardFanPanel::CheckDuplicate(int index) const {
    const int id = ids.at(index);
    // The collection's count already includes this showing. For ids 7, 7, 3 and a count of 2 for
    // card 7, none was owned before, so only the second 7 is a duplicate; with a count of 3 both
    // are.
    const bool wasOwned = std::ranges::count(ids, id) < GlobalSaveData::CollectedCardDictionary.at(id).count;
    const bool isFirstCopy = std::ranges::find(ids, id) == ids.begin() + index;
    return wasOwned || !isFirstCopy;
}

void CardFanPanel::FillFan() {
    sunPop->PlayPop();
    SwitchCardsOff();

    const CardList assets = CollectionController::Instance()->GetCardsWithIdsNotUnique(ids);
    while (cards.size() < assets.size()) {
        cards.push_back(Engine::Instantiate(cardPrefab, cardsRoot));
    }
    // Below, `ids.size() - 1` would wrap around and `cards[0]` might not exist.
    if (ids.empty()) {
        return;
    }

    const float width = cardOffset * static_cast<float>(ids.size() - 1) + Engine::RectOf(*cards[0])->Size().x;
    // Five cards of width 200 at an offset of 100 span 600; a `fanWidth` of 480 then gives a scale
    // of 0.8.
    const float scale = std::min(maxFanScale, fanWidth / width);
    cardsRoot->SetLocalScale(scale);
    // A card's picture has a texel to a canvas unit. A fan of several is drawn smaller than that, and in a window of
    // half the canvas or less its pictures' full size would never be read; one or two cards are drawn larger.
    const int halvings = scale <= 1.0F && Engine::Canvas::IsDrawnAtHalfOrLess() ? 1 : 0;

    for (std::size_t i = 0; i < assets.size(); ++i) {
        // A tween left from the previous showing would go on moving the reused card.
        Engine::KillTweens(cards[i]->Object());
        cards[i]->Object()->SetActive(true);
        cards[i]->pictureHalvings = halvings;
        cards[i]->Initialize(assets[i]);
        cards[i]->SetScaleZero();
    }
}

Engine::Routine CardFanPanel::AppearCards() {
    const auto count = static_cast<int>(ids.size());
    const float firstX = center.x - cardOffset * static_cast<float>(count - 1) / 2.0F;

    for (int i = 0; i < count; ++i) {
        cards[i]->PlayOutlineEffect(true);
        if (CheckDuplicate(i)) {
            cards[i]->StampDuplicate();
        }

        // Five cards get 2, 1, 0, -1, -2 steps of tilt; four get 2, 1, 0, -1, so the third one
        // stands upright.
        const int placesLeftOfMiddle = count / 2 - i;
        const float tilt = rotationOffset * static_cast<float>(placesLeftOfMiddle);
        cards[i]->Appear({firstX + cardOffset * static_cast<float>(i), center.y, center.z}, {0.0F, 0.0F, tilt});
        Common::HapticHelper::Play(Common::HapticType::SoftImpact);
        co_await Engine::Seconds(appearInterval);
    }
}

void CardFanPanel::SwitchCardsOff() {
    for (const Engine::Ref<Card2D>& card : cards) {
        card->Object()->SetActive(false);
    }
}

} // namespace Jestrum::UI
