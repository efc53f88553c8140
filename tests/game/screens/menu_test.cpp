/*
 * Drives the menu through simulated presses and checks which buttons a player can use, the
 * settings and their links, the tutorial hints and the page swiper. Offered is the common measure:
 * it lets the screen settle and names the pressable buttons in a fixed order, which the tests
 * compare with a string. Save data and debug options are shared with the game, so they are set
 * before the step that depends on them. Two tests put in their own browser handler and clear it
 * when done.
 */
#include "engine/assets/localization.h"
#include "engine/input/input.h"
#include "engine/platform/desktop.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/screens/menu/card_collection_panel.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/menu/settings_popup.h"
#include "game/screens/menu/ui_page_swiper.h"
#include "game/screens/overlays/swipe_tutorial.h"
#include "game_support/screen_test.h"
#include "scenes/theme/theme.h"
#include "sdk/core/ui/info_dialog_panel.h"

namespace Jestrum::UI {
namespace {

using namespace Engine;

class MenuTest : public Testing::ScreenTest {
protected:
    static MenuPanel& Menu() { return *Screens().menuPanel; }

    /// The buttons that can be pressed once things have settled.
    std::string Offered() {
        RunSeconds(1.5);
        const std::pair<const char*, Ref<Button>> buttons[] = {{" book", Menu().collectionButton},
                                                               {" play", Menu().startButton},
                                                               {" store", Menu().storeButton},
                                                               {" room", Menu().roomButton}};
        std::string offered;
        for (const auto& [name, button] : buttons) {
            offered += CanPress(button) ? name : "";
        }
        // Names carry a leading space, which is dropped here, so " book play" becomes "book play".
        // The empty case stands apart because substr(1) throws on an empty string.
        return offered.empty() ? "" : offered.substr(1);
    }
};

TEST_F(MenuTest, SettingsChangeOnlyByTouchAndSurviveARestart) {
    Launch();
    const Ref<SettingsPopup> popup = Menu().settingsPopup;
    Press(Menu().settingsButton);
    EXPECT_EQ(Offered(), "");
    EXPECT_TRUE(popup->soundToggle->IsOn() && GlobalSaveData::IsSoundEnabled);

    Press(popup->soundToggle);
    Press(popup->vibrationToggle);
    Press(popup->languageButtons.at(2)->Button());
    // The caption changes at once, without a restart.
    EXPECT_EQ(Theme::CaptionOf(Menu().startButton)->GetText(), "JUGAR");
    Press(popup->closeButton);
    EXPECT_EQ(Offered(), "play");

    App().Quit();
    Relaunch();
    EXPECT_FALSE(GlobalSaveData::IsSoundEnabled);
    // Vibration was off at first, so one press of its toggle turned it on, while sound went from
    // on to off.
    EXPECT_TRUE(GlobalSaveData::IsVibrationEnabled);
    EXPECT_EQ(Localization::CurrentCode(), "es");
}

TEST_F(MenuTest, TheSettingsLinksShowTheShippedPagesInThePlayersLanguage) {
    std::vector<std::string> opened;
    Desktop::SetBrowser([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Launch();
    const Ref<SettingsPopup> popup = Menu().settingsPopup;
    Press(Menu().settingsButton);
    const std::pair<const char*, const char*> languages[] = {{"en", ""}, {"de", ".de"}, {"es", ".es"}};
    for (const auto& [code, suffix] : languages) {
        Localization::SetLanguage(code);
        Press(popup->termsOfUseButton);
        Press(popup->privacyPolicyButton);
    }
    // The handler refers to the local list, so it is taken out before an ASSERT can end the test.
    Desktop::SetBrowser(nullptr);

    ASSERT_EQ(opened.size(), 6U);
    for (std::size_t index = 0; index < opened.size(); ++index) {
        // Two links were pressed for each language, terms first: index 3 belongs to languages[1]
        // and is the second page, so privacy.de.html.
        const auto& [code, suffix] = languages[index / 2];
        const std::string page = std::string(index % 2 == 0 ? "terms" : "privacy") + suffix + ".html";
        EXPECT_THAT(opened[index], testing::EndsWith("/pages/" + page));
        ASSERT_TRUE(opened[index].starts_with("file://"));
        // A page that cannot be read becomes an empty text and fails the checks below.
        const std::string text =
            FileSystem::Read(opened[index].substr(std::string_view("file://").size())).value_or("");
        EXPECT_THAT(text, testing::HasSubstr(fmt::format(R"(<html lang="{}">)", code))) << page;
        // Each page leads to the other one in the same language.
        EXPECT_THAT(text, testing::HasSubstr(std::string(index % 2 == 0 ? "privacy" : "terms") + suffix + ".html"));
    }
}

TEST_F(MenuTest, APageThatNoBrowserShowsIsNamedToThePlayerInTheirLanguage) {
    std::vector<std::string> asked;
    Desktop::SetBrowser([&](const std::string& url) {
        asked.push_back(url);
        // false tells the game that no browser showed the page, which brings up the message.
        return false;
    });
    Launch();
    const Ref<SettingsPopup> popup = Menu().settingsPopup;
    Press(Menu().settingsButton);
    const Ref<Tovarin::MarketingSDK::Core::UI::InfoDialogPanel> toast =
        Scene::FindFirst<Tovarin::MarketingSDK::Core::UI::InfoDialogPanel>();
    ASSERT_TRUE(toast);

    const std::pair<const char*, const char*> sayings[] = {
        {"en", "It is here:"}, {"de", "Sie liegt hier:"}, {"es", "Está aquí:"}};
    for (const auto& [code, saying] : sayings) {
        Localization::SetLanguage(code);
        for (const Ref<Button>& link : {popup->termsOfUseButton, popup->privacyPolicyButton}) {
            Press(link);
            // back() below needs at least one entry.
            ASSERT_FALSE(asked.empty());
            const std::string told = toast->infoMessageText->GetText();
            EXPECT_THAT(told, testing::HasSubstr(saying));
            EXPECT_THAT(told, testing::EndsWith("\n" + asked.back()));
            EXPECT_TRUE(toast->infoMessageText->Layout().fits) << told;
            RunSeconds(0.5);
            // Half a second on, the panel has to be fully opaque after every press, including
            // those that follow an earlier message.
            EXPECT_EQ(toast->infoMessagePanel->Alpha(), 1.0F) << told;
        }
    }
    Desktop::SetBrowser(nullptr);
    EXPECT_EQ(asked.size(), 6U);
}

TEST_F(MenuTest, TheBooksFirstVisitIsForcedAndWaitsForASwipe) {
    StartAt(3);
    GlobalSaveData::IsCollectionTutorialShown = false;
    GlobalSaveData::IsStoreTutorialShown = false;
    Launch();
    EXPECT_EQ(Offered(), "book");

    const Ref<CardCollectionPanel> overlay = Menu().cardCollectionPanel;
    Press(Menu().collectionButton);
    // Waiting alone does not free the close button; the swipe of 260 pixels to the left below
    // does.
    RunSeconds(4.0);
    EXPECT_TRUE(overlay->swipeTutorial->IsActiveAndEnabled());
    EXPECT_FALSE(CanPress(overlay->closeButton));

    Drag({400.0F, 480.0F}, {140.0F, 480.0F});
    Press(overlay->closeButton);
    EXPECT_EQ(Offered(), "book play");

    Press(Menu().collectionButton);
    EXPECT_EQ(Offered(), "");
    Press(overlay->closeButton);
}

TEST_F(MenuTest, TheStoreSwapsTheButtonsAndEveryWayOutBringsThemBack) {
    StartAt(6);
    Launch();
    EXPECT_EQ(Offered(), "book play store");

    Press(Menu().storeButton);
    EXPECT_EQ(Offered(), "room");
    UIEventSystem::RaiseOnStoreCardRoutineStarted();
    EXPECT_EQ(Offered(), "");
    // Returning to Menu with the store open brings back the room button, not the three menu
    // buttons, once the still-open event is raised.
    Game().ChangeCurrentGameState(GameState::Menu);
    UIEventSystem::RaiseOnStoreStillOpen();
    EXPECT_EQ(Offered(), "room");

    Press(Menu().roomButton);
    EXPECT_EQ(Offered(), "book play store");
}

TEST_F(MenuTest, NoHintLeavesThePlayerWithoutAButton) {
    Launch();
    const struct {
        bool* option;
        bool value;
        void (*showHint)();
        std::string_view offered;
    } cases[] = {
        {&DebugOptions::IsCollectionBookNotForced, true, GameplayEvents::RaiseOnShowCollectionTutorial, "book play"},
        {&DebugOptions::IsCollectionBookUI, false, GameplayEvents::RaiseOnShowCollectionTutorial, "play"},
        {&DebugOptions::IsStoreNotForced, true, GameplayEvents::RaiseOnShowStoreTutorial, "play store"},
        {&DebugOptions::IsStoreNotForced, false, GameplayEvents::RaiseOnShowStoreTutorial, "store"},
    };

    // Each option keeps its value for the cases after it, so IsCollectionBookUI stays false
    // through both store cases. Hiding the buttons first means that those offered come from the
    // hint alone.
    for (const auto& [option, value, showHint, offered] : cases) {
        *option = value;
        UIEventSystem::RaiseOnHideMenuButtons();
        showHint();
        EXPECT_EQ(Offered(), offered);
    }
}

TEST_F(MenuTest, EachWayOutOfTheRoomClearsOnlyItsOwnHints) {
    StartAt(6);
    Launch();
    MenuPanel& menu = Menu();
    // The order gives the flag string its meaning: forced book, free book, forced store, free
    // store.
    const std::array hints{menu.collectionTutorialPanel, menu.collectionTutorialPanelNoForce, menu.storeTutorialPanel,
                           menu.storeTutorialPanelNoForce};
    const auto shown = [&] {
        std::string flags;
        for (const auto& hint : hints) {
            flags += hint->IsActiveSelf() ? '1' : '0';
        }
        return flags;
    };

    // Book hints first, then store hints, each forced and free.
    const std::pair<std::function<void()>, std::string_view> cases[] = {
        {UIEventSystem::RaiseOnCloseMenuPanel, "0011"},
        {[&] { menu.storeButton->OnClick.Raise(); }, "1100"},
        {[&] { menu.startButton->OnClick.Raise(); }, "1010"},
    };
    // All four hints are lit before each way out, so a 0 marks one that it cleared. Closing the
    // menu clears both book hints (0011), the store button both store hints (1100), and the start
    // button the free hint of each kind (1010).
    for (const auto& [leave, left] : cases) {
        for (const auto& hint : hints) {
            hint->SetActive(true);
        }
        leave();
        EXPECT_EQ(shown(), left);
    }
}

TEST_F(MenuTest, APageTurnsOnlyPastTheThresholdAndNeverPastTheEnds) {
    Screen::SetSize({500.0F, 1000.0F});
    const Ref<SceneObject> strip = Theme::Group(Spawn<Canvas>(), "Strip");
    const Ref<UIPageSwiper> swiper = strip->Add<UIPageSwiper>();
    for (int page = 0; page < 2; ++page) {
        Theme::Panel(strip, Theme::At::Fill());
    }
    RunFrames(1);

    // On a screen 500 wide a drag has to pass 100 pixels: -100 stays, -101 turns. 150 to the right
    // on the first page and 200 to the left on the last go nowhere.
    const std::pair<float, int> drags[] = {{150.0F, 0}, {-100.0F, 0}, {-101.0F, 1}, {-200.0F, 1}, {101.0F, 0}};
    for (const auto& [pixels, page] : drags) {
        Drag({250.0F, 500.0F}, {250.0F + pixels, 500.0F});
        RunSeconds(0.6);
        EXPECT_EQ(swiper->currentChild, page) << pixels;
        // The current page has to come to rest centred, at half of 500.
        EXPECT_NEAR(ScreenPointOf(*strip->Child(page)).x, 250.0F, 0.01F);
    }
}

} // namespace
} // namespace Jestrum::UI
