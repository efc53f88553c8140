#include "game/minigames/card_trade/ordering.h"

#include "engine/tween/transform_tweens.h"

namespace Jestrum::CardTradeMiniGame {

using namespace Engine;

namespace {

/// Below this, one of the two directions is too short to have one.
constexpr float ShortestLengths = 1e-15F;

/// From `from` to `to`, in degrees, positive when turning about the viewer's z axis.
float SignedAngle(Vec3 from, Vec3 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < ShortestLengths) {
        return 0.0F;
    }
    const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0F, 1.0F)));
    return glm::dot(glm::cross(from, to), -Axis::Forward) >= 0.0F ? degrees : -degrees;
}

} // namespace

void Ordering::Slide(bool isAnim) const {
    const Vec3 top = middlePointRef->LocalPosition();
    const Vec3 center = top - radiusCircle * Axis::Up;
    const float degreesBetweenCards = glm::degrees(distanceBetweenCard / radiusCircle);

    for (int i = 0; i < _usedCount; ++i) {
        const float degrees = (static_cast<float>(i) - static_cast<float>(_usedCount - 1) / 2.0F) * degreesBetweenCards;
        const Ref<SceneObject> card = _cardList[i]->Object();
        const Vec3 onArc = center + Euler(0.0F, 0.0F, degrees) * (top - center);
        SetPosition(card, onArc, i, isAnim);
        if (isRotate) {
            // Measured against the top of the arc as seen from the hand's own origin, so that a hand whose top lies
            // straight above that origin fans its cards along the arc.
            SetAngle(card, SignedAngle(onArc - center, top), isAnim);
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
