#include "game_support/screen_test.h"

#include "engine/input/input.h"
#include "engine/platform/config.h"
#include "engine/ui/canvas.h"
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

void ScreenTest::ExpectReadable(const std::string& name, const std::vector<Ref<Text>>& texts) {
    constexpr float SmallestText = 36.0F;
    for (const Ref<Text>& text : texts) {
        EXPECT_TRUE(text->Layout().fits && text->Layout().fontSize >= SmallestText) << name << ": " << text->GetText();
    }
}

void ScreenTest::ExpectLargeAndClearOfTheBanner(const std::string& name, const SceneObject& screen) {
    constexpr float SmallestTarget = 130.0F;
    constexpr float BannerHeight = 150.0F;
    const Rect usable{{0.0F, BannerHeight * Canvas::ScaleFactor()}, Screen::Size()};
    for (const Ref<Selectable>& control : screen.GetAllInChildren<Selectable>()) {
        const Rect shown = RectOf(*control)->ScreenRect();
        if (shown.Width() * shown.Height() == 0.0F) {
            continue; // Still to pop in.
        }
        EXPECT_TRUE(usable.Contains(shown.min) && usable.Contains(shown.max))
            << name << ": " << control->Object()->name;
        EXPECT_GE(std::min(shown.Width(), shown.Height()) / Canvas::ScaleFactor(), SmallestTarget - 0.01F)
            << name << ": " << control->Object()->name;
    }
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
