#pragma once

#include "game/core/cards/card.h"

namespace Engine {
class Button;
} // namespace Engine

namespace Jestrum {

/// One slot of the collection book: the card once it is owned, and until then a locked face whose button opens it for a
/// rewarded ad.
class CollectionBookItem : public Card {
public:
    /// The locked face. The buttons lie on it, and go with it.
    Engine::Ref<Engine::SceneObject> blank;
    Engine::Ref<Engine::SceneObject> card;
    Engine::Ref<Engine::Button> commonButton;
    Engine::Ref<Engine::Button> rareButton;
    Engine::Ref<Engine::Button> epicButton;
    /// A card has been put here.
    bool hasProperties = false;

    /// Puts a card into the slot, locked.
    void SetProperties(const MemeCardHandle& properties);
    void OpenCard();
    void SetActive(bool isActive);
    void DisableButton() { _isActive = false; }
    void OpenRewardedClicked();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowLocked(bool isLocked);
    void OpenRewardedFinished(bool wasWatched);

    /// Whether the open button is accepted.
    bool _isActive = false;
};

} // namespace Jestrum
