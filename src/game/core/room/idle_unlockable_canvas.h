/*
 * Declares the component behind one upgrade button: references to its widgets, the sprites for its
 * looks and the settings of its arrow tween. Callers choose a look by passing an UnlockableState
 * to SetState, supply price, icon and caption through separate setters, and subscribe to
 * OnButtonClicked. The arrow and the shake each have a start and a stop call, with a private
 * handle apiece.
 */
#pragma once

#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/core/room/unlockable_state.h"

namespace Engine {
class Button;
class Canvas;
class Image;
class Text;
} // namespace Engine

namespace Jestrum::Idle {

/// The upgrade button that floats by a room object, with a look for each of the object's states.
class IdleUnlockableCanvas : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> buttonImage;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Image> moneyImage;
    Engine::Ref<Engine::Image> arrowImage;
    /// The ad icon.
    Engine::Ref<Engine::Image> playButtonImage;
    Engine::Ref<Engine::Image> buttonIcon;
    Engine::Ref<Engine::Text> buttonIconText;

    Engine::SpriteHandle sufficientSprite;
    Engine::SpriteHandle inSufficientSprite;
    Engine::SpriteHandle rewardedSprite;
    Engine::SpriteHandle alwaysRewardedSprite;
    Engine::SpriteHandle arrowAvailableSprite;
    Engine::SpriteHandle arrowUnavailableSprite;
    Engine::SpriteHandle moneyAvailableSprite;
    Engine::SpriteHandle moneyUnavailableSprite;
    Engine::SpriteHandle alwaysRewardedPlayButtonSprite;
    Engine::SpriteHandle rewardedPlayButtonSprite;

    float arrowTweenDuration = 0.0F;
    /// In world units.
    float arrowTweenAmount = 0.0F;
    Engine::Ease arrowTweenEase = Engine::Ease::OutQuad;

    // Carries no arguments, so a subscriber that serves several buttons must know by other means
    // which one was tapped.
    Engine::Event<> OnButtonClicked;

    void SetState(UnlockableState newState);
    void SetPrice(int price);
    void SetButtonIcon(Engine::SpriteHandle sprite);
    void SetButtonIconText(const std::string& text);
    void ShowCanvas();
    void HideCanvas();

    void PlayArrowAnimation();
    void StopArrowAnimation();
    /// Leaves a shake that is running as it is.
    void PlayShakeRewardedIcon();
    void StopShakeRewardedIcon();

private:
    void OnCreate() override;

    // Background and icon come in as parameters, so one method can serve both ad looks, which have
    // separate sprites for each.
    void ShowAdOffer(const Engine::SpriteHandle& background, const Engine::SpriteHandle& adIcon);
    void ShowPrice(bool isAffordable);
    void SetAdIconShown(bool isShown);

    // Kept as members so that a stop call can reach an animation begun by an earlier call.
    Engine::Tween _arrowTween;
    Engine::Sequence _shakeSeq;
};

} // namespace Jestrum::Idle
