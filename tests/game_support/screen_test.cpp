#include "game_support/screen_test.h"

#include "engine/platform/config.h"
#include "game/core/data/global_save_data.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/ui/dummy_ads.h"

namespace Testing {

using namespace Engine;

ScreenTest::ScreenTest(Drawing drawing) : GameTest(drawing) {
    Config::Merge("MarketingSettings.json", R"({"ShowDummyAds": true})");
    SetSwitches(R"({"IsLeaderboardOpen": false})");
}

ScreenTest::Copies ScreenTest::OwnedCopies() {
    Copies copies;
    for (const auto& [id, card] : GlobalSaveData::CollectedCardDictionary) {
        if (card.count > 0) {
            copies[id] = card.count;
        }
    }
    return copies;
}

void ScreenTest::LaunchWithAds() {
    Launch();
    Game().isInterEnabled = false;

    const auto note = [this](const std::string&, const std::string&, const std::string& origin,
                             const std::string& screen) { ads.push_back(origin + "/" + screen); };
    Sdk::MarketingSDK::Ads()->OnRewardedShowed.Subscribe(&Game(), note);
}

void ScreenTest::EndAd(bool wasWatched) {
    const Ref<Sdk::UI::DummyRewardedAd> ad = Find<Sdk::UI::DummyRewardedAd>();
    Press(wasWatched ? ad->claimButton : ad->closeButton);
}

bool ScreenTest::CanPress(const Ref<Selectable>& control) {
    return control->IsActiveAndEnabled() && control->IsInteractable() &&
           UiEvents::PointerHandlerAt(ScreenPointOf(*control->Object())) == control.Get();
}

void ScreenTest::Press(const Ref<Selectable>& control) {
    // A control that is still popping in would slip away from under the finger.
    Vec2 lastPoint;
    const auto isReady = [&] {
        const Vec2 point = ScreenPointOf(*control->Object());
        return glm::distance(std::exchange(lastPoint, point), point) < 1.0F && CanPress(control);
    };

    if (!RunUntil(isReady)) {
        throw Error("'{}' cannot be pressed", control->Object()->name);
    }
    TapOn(*control);
}

} // namespace Testing
