#pragma once

#include "game/screens/results/card_fan_panel.h"
#include "game/screens/results/rewarded_offer.h"

namespace Jestrum::UI {

/// The result screen of a level that was played for cards. The coins are paid as it opens; "collect" only leads on.
class MiniGameEndUI : public CardFanPanel {
public:
    Engine::Ref<Engine::Button> collectButton;

    void PrepareNewCardsUI(const std::vector<int>& newIds) { ids = newIds; }

protected:
    void OnCreate() override;
    void OnShowPanel() override;
    void OnHidePanel() override;

    void OnCollectClicked();
};

/// The same with an offer whose outcome goes back to the level; "collect" comes later, and passes the offer by.
class MiniGameEndWithRewarded : public MiniGameEndUI {
public:
    Engine::Ref<Engine::Button> rewardedButton;
    Engine::Ref<Engine::Text> rewardedButtonText;
    float collectDelay = 0.0F;

    void PrepareNewCardsWithRewarded(const std::vector<int>& newIds, const std::function<void(bool)>& callBack,
                                     const std::string& buttonText, const std::string& origin,
                                     const std::string& panelName);

private:
    void OnCreate() override;
    void OnShowPanel() override;

    void OnClickRewarded();
    void RewardedFinished(bool wasWatched);

    RewardedOffer _offer;
    Engine::RoutineHandle _collectRoutine;
};

} // namespace Jestrum::UI
