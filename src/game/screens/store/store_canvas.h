#pragma once

#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/core/room/unlockable_state.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Jestrum {

/// The button under one of the store's boxes. It shows what the pack costs, coins or an ad, and takes the payment.
class StoreCanvas : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> buttonImage;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::SceneObject> rewardedIcon;
    Engine::Ref<Engine::SceneObject> coin;
    Engine::SpriteHandle sufficientSprite;
    Engine::SpriteHandle inSufficientSprite;
    Engine::SpriteHandle rewardedSprite;
    Engine::SpriteHandle alwaysRewardedSprite;

    /// The pack has been paid for.
    Engine::Event<bool /*isRewarded*/> OnButtonClicked;

    Idle::UnlockableState State() const { return _state; }
    void SetState(Idle::UnlockableState state);
    void SetPrice(int price);
    int Price() const { return _price; }
    void ButtonClicked();

private:
    void OnCreate() override;

    void Show(const Engine::SpriteHandle& background, bool isPaidByAd);

    Idle::UnlockableState _state = Idle::UnlockableState::Rewarded;
    int _price = 0;
};

} // namespace Jestrum
