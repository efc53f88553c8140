#pragma once

#include "game/core/cards/card.h"

namespace Jestrum::CardTradeMiniGame {

/// Fans sibling cards along an arc in the local x-y plane, the first card on the +x side.
class Ordering : public Engine::Component {
public:
    float radiusCircle = 1.0F;
    /// Along the arc.
    float distanceBetweenCard = 1.0F;
    /// Its local position is the top of the arc.
    Engine::Ref<Engine::SceneObject> middlePointRef;
    /// Lifts every card.
    float offset = 0.0F;
    /// An animated layout also lifts each card this far above the one before, so that they can overlap.
    float heightDiff = 0.02F;
    bool isRotate = true;

    template <class Cards>
    void SetCards(const Cards& cards, bool isAnim) {
        _cardList.assign(cards.begin(), cards.end());
        SetAmountOfCards(static_cast<int>(_cardList.size()));
        Slide(isAnim);
    }

    /// Only that many cards from the front of the list are laid out.
    void SetAmountOfCards(int cardCount) { _usedCount = std::clamp(cardCount, 0, static_cast<int>(_cardList.size())); }
    void Slide(bool isAnim) const;
    void DisableAll() const;
    void ResetCardController();

private:
    static constexpr float SlideDuration = 0.5F;

    void SetPosition(const Engine::Ref<Engine::SceneObject>& card, Engine::Vec3 onArc, int index, bool isAnim) const;
    static void SetAngle(const Engine::Ref<Engine::SceneObject>& card, float degrees, bool isAnim);

    std::vector<Engine::Ref<Card>> _cardList;
    int _usedCount = 0;
};

} // namespace Jestrum::CardTradeMiniGame
