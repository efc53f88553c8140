/*
 * Walks the game through its screens once per language, saves a picture of each, and checks that
 * texts are readable and that controls are large and clear of the banner. One test runs the walks
 * in a fixed order within a single launch, so each walk starts from the state that the last one
 * left. The Inspect helpers do the waiting: they let a screen settle, take the picture, then check
 * it. Whatever covers the screen has to be closed before the next step, or it would spoil the
 * pictures after it.
 */
#include "app/start_game.h"
#include "engine/assets/localization.h"
#include "engine/platform/config.h"
#include "engine/render/renderer.h"
#include "engine/ui/debug_console.h"
#include "engine/ui/text.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/menu/settings_popup.h"
#include "game/screens/overlays/new_environment_ui.h"
#include "game/screens/wheel/wheel_of_fortune_panel.h"
#include "game_support/screen_test.h"
#include "scenes/theme/debug_console_panel.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/ui/dummy_ads.h"
#include "sdk/core/ui/privacy_policy_panel.h"

namespace Jestrum::UI {
namespace {

using namespace Engine;

/// Walks through every screen in one language, and leaves a picture of each.
class ScreenLooksTest : public Testing::ScreenTest, public testing::WithParamInterface<const char*> {
protected:
    // Screenshots need real frames, hence the offscreen drawing. The cooldown is switched off
    // before the game starts, so that the interstitial of the last walk is not held back.
    ScreenLooksTest() : ScreenTest(Drawing::Offscreen) {
        Config::Merge("MarketingSettings.json", R"({"DiscardInterstitialCooldown": true})");
    }

    /// Only the texts: for a screen that scrolls some of its controls out of sight.
    void InspectTexts(const std::string& name, const SceneObject& screen, double afterSeconds = 2.5) {
        // The wait lets opening animations end, so that the picture and the measured texts show
        // the screen at rest. The picture is saved before the check and is there to look at when
        // that fails; the English menu becomes "screen_menu_en".
        RunSeconds(afterSeconds);
        SaveScreenshot(fmt::format("screen_{}_{}", name, GetParam()));

        ExpectReadable(name, screen.GetAllInChildren<Text>());
    }

    void Inspect(const std::string& name, const SceneObject& screen, double afterSeconds = 2.5) {
        // Has to come first, because the wait is in there. The check of sizes and the banner does
        // not wait by itself.
        InspectTexts(name, screen, afterSeconds);
        ExpectLargeAndClearOfTheBanner(name, screen);
    }

    void InspectState(const std::string& name, double afterSeconds = 2.5) {
        // The panel is looked up from the current state before the wait, so the game must already
        // be in the wanted state when this is called.
        Inspect(name, *Screens().PanelOf(State())->Object(), afterSeconds);
    }

    void WalkThroughTheMenu() {
        const Ref<MenuPanel> menu = Screens().menuPanel;
        InspectState("menu");
        Press(menu->settingsButton);
        InspectState("settings");
        Press(menu->settingsPopup->closeButton);

        // The hint is drawn over the menu without a change of state, so InspectState still finds
        // the menu's panel. The buttons are hidden first to leave room for it.
        UIEventSystem::RaiseOnHideMenuButtons();
        GameplayEvents::RaiseOnShowCollectionTutorial();
        InspectState("hint");

        Game().UpdateInternetState(false);
        Inspect("offline", *Screens().internetConnectionPanel);
        // Takes the offline panel away again; the steps after it need a screen that is not
        // covered.
        Game().UpdateInternetState(true);

        // The index is set before the event is raised, so that the screen has a second room to
        // announce. Its continue button then closes it.
        Idle::IdleSaveData::CurrentIdleEnvironmentIndex = 1;
        UIEventSystem::RaiseOnShowNewEnvironmentUI({});
        Inspect("new_room", *Find<NewEnvironmentUI>()->Object());
        Press(Find<NewEnvironmentUI>()->continueButton);
    }

    // The results are called up one after another without being answered, since each call brings
    // its own panel to the front.
    void WalkThroughTheResults() {
        Game().FinishWithPanels();
        InspectState("success");
        Game().FailGameplay(false);
        InspectState("fail");

        const CollectionController& collection = *CollectionController::Instance();
        const int rare = collection.AllRareCards().back()->id;
        // One card of each rarity, so that the fan shows all three looks in one picture.
        const std::vector<int> earned = {collection.OpenCommonCards()[0]->id, rare, collection.AllEpicCards()[0]->id};
        GiveEarnedCards(earned, false);
        ShowEarnedCards(earned, false);
        // A shorter wait than elsewhere, because the cards of this panel leave by themselves after
        // a while.
        InspectState("cards_earned", 2.0);
        CoreEventSystem::RaiseOnShowNewCards({rare}, false, false);
        InspectState("new_cards");
    }

    void WalkThroughTheTreats() {
        Game().ChangeCurrentGameState(GameState::LeaderBoardTime);
        // The board needs far longer than other screens before it comes to rest.
        InspectState("leaderboard", 7.0);

        Game().ChangeCurrentGameState(GameState::WheelOfFortune);
        InspectState("wheel");
        // Draws one frame now, so that the triangle count belongs to the wheel. A room drawn
        // behind the opaque backdrop would not show in the picture, but it would in this number.
        Renderer::DrawFrame();
        EXPECT_LT(Renderer::LastFrame().triangles, 10'000) << "the room is drawn behind the backdrop";

        const auto wheel = Screens().wheelOfFortunePanel;
        Press(wheel->spinButton);
        // The refusal button comes once the first spin has ended, and with it the second offer,
        // which is the next picture.
        ASSERT_TRUE(RunUntil([&] { return CanPress(wheel->noThanksButton); }));
        InspectState("epic_wheel");
    }

    /// The ad's title on its ribbon is as large as a title is there, in the longest words too.
    static void ExpectTheAdsTitleAtFullSize(const std::string& name, const SceneObject& ad) {
        // The title is looked up in the current language, then found by its text and by the ribbon
        // it sits on, as the same words could stand elsewhere in the ad. Equal sizes in the layout
        // and the style mean that it was not shrunk to fit.
        const std::string title = Localization::Translate("Ads/Placeholder");
        int found = 0;
        for (const Ref<Text>& text : ad.GetAllInChildren<Text>()) {
            if (text->GetText() == title && text->Object()->Parent()->name.starts_with("ui/ribbon")) {
                EXPECT_FLOAT_EQ(text->Layout().fontSize, text->Style().size) << name;
                ++found;
            }
        }
        // Without this count the check would pass when no title was found at all.
        EXPECT_EQ(found, 1) << name;
    }

    // Every interruption lies over the game, so each is closed before the next is opened. The
    // console gets the check of its texts alone, since it scrolls.
    void WalkThroughTheInterruptions() {
        Sdk::MarketingSDK::Ads()->ShowInterstitial();
        Inspect("interstitial", *Find<Sdk::UI::DummyInterstitialAd>()->Object(), 1.0);
        ExpectTheAdsTitleAtFullSize("interstitial", *Find<Sdk::UI::DummyInterstitialAd>()->Object());
        Press(Find<Sdk::UI::DummyInterstitialAd>()->closeButton);

        Sdk::MarketingSDK::Ads()->ShowRewarded({});
        Inspect("rewarded", *Find<Sdk::UI::DummyRewardedAd>()->Object(), 1.0);
        ExpectTheAdsTitleAtFullSize("rewarded", *Find<Sdk::UI::DummyRewardedAd>()->Object());
        EndAd(false);

        Sdk::MarketingSDK::DataCollectionManager()->ShowGDPRConsentPanel();
        const Ref<Sdk::UI::PrivacyPolicyPanel> consent = Find<Sdk::UI::PrivacyPolicyPanel>();
        Inspect("consent", *consent->Object(), 1.0);
        Press(consent->gdprPanelAcceptButton);

        DebugConsole::SetVisible(true);
        InspectTexts("debug_console", *Find<Theme::DebugConsolePanel>()->Object(), 1.0);
        DebugConsole::SetVisible(false);
    }
};

TEST_P(ScreenLooksTest, TextsFitAndTargetsAreLargeAndClearOfTheBanner) {
    // Set before the start, so that the loading screen too is built in this language.
    Localization::SetLanguage(GetParam());
    StartAt(6);
    StartGame();
    RunFrames(1);
    // Taken after one second, while the game is still loading. The walks may begin only when the
    // menu is reached.
    InspectState("loading", 1.0);
    ASSERT_TRUE(RunUntilState(GameState::Menu));

    WalkThroughTheMenu();
    WalkThroughTheResults();
    WalkThroughTheTreats();
    WalkThroughTheInterruptions();
}

// The language becomes the end of the test's name, as in ".../de". GoogleTest allows letters,
// digits and underscores there, so a code with a hyphen would have to be rewritten first.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenLooksTest, testing::Values("en", "es", "de"),
                         [](const auto& language) { return language.param; });

} // namespace
} // namespace Jestrum::UI
