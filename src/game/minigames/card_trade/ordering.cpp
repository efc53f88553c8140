#include "game/minigames/card_trade/ordering.h"

#include "engine/tween/transform_tweens.h"

namespace Jestrum::CardTradeMiniGame {

using namespace Engine;

void Ordering::Slide(bool isAnim) const {
    const Vec3 top = middlePointRef->LocalPosition();
    const Vec3 center = top - radiusCircle * Axis::Up;
    const float degreesBetweenCards = glm::degrees(distanceBetweenCard / radiusCircle);

    for (int i = 0; i < _usedCount; ++i) {
        const float degrees = (static_cast<float>(i) - static_cast<float>(_usedCount - 1) / 2.0F) * degreesBetweenCards;
        const Ref<SceneObject> card = _cardList[i]->Object();
        SetPosition(card, center + Euler(0.0F, 0.0F, degrees) * (top - center), i, isAnim);
        if (isRotate) {
            SetAngle(card, degrees, isAnim);
        }
    }
}

void Ordering::SetPosition(const Ref<SceneObject>& card, Vec3 onArc, int index, bool isAnim) const {
    if (isAnim) {
        TweenLocalMove(card, onArc + Axis::Up * (offset + heightDiff * static_cast<float>(index)), SlideDuration);
    } else {
        card->SetLocalPosition(onArc + Axis::Up * offset);
    }
}

void Ordering::SetAngle(const Ref<SceneObject>& card, float degrees, bool isAnim) {
    if (isAnim) {
        TweenLocalRotate(card, Euler(0.0F, 0.0F, degrees), SlideDuration);
    } else {
        card->SetLocalEuler({0.0F, 0.0F, degrees});
    }
}

void Ordering::DisableAll() const {
    for (const Ref<Card>& card : _cardList) {
        card->Object()->SetActive(false);
    }
}

void Ordering::ResetCardController() {
    DisableAll();
    _usedCount = 0;
}

} // namespace Jestrum::CardTradeMiniGame
