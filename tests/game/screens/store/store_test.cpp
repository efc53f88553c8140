/*
 * Buys card packs in the store by button and by tapping the boxes, and checks the balance, the
 * owned cards, the ads and the purchase reports. EnterStoreWith sets a balance, launches the game
 * and waits for the store's controls; a purchase then leads through a sealed pack and the cards
 * panel back to the store. A pack is paid for and owned at the moment of purchase, so leaving the
 * game anywhere after that must lose nothing. PurchaseLog takes the place of an analytics service
 * and has to be installed before the launch.
 */
#include "engine/input/input.h"
#include "engine/platform/config.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/leaderboard/leaderboard.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/store/pack_box.h"
#include "game/screens/store/store_canvas.h"
#include "game/screens/store/store_controller.h"
#include "game_support/pack_test.h"
#include "scenes/card_pack/card_pack_scene.h"
#include "scenes/theme/theme.h"
#include "sdk/core/modules/platform_registry.h"
#include "sdk/dummy/dummy_analytics_platform.h"

#include <gmock/gmock.h>

namespace Jestrum::Store {
namespace {

using namespace Engine;
using Idle::UnlockableState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// An analytics service that keeps the parameters of each purchase.
struct PurchaseLog : Tovarin::MarketingSDK::Dummy::Analytics::DummyAnalyticsPlatform {
    using DummyAnalyticsPlatform::DummyAnalyticsPlatform;

    // Static, because the registry creates the platform object and a test has no hold on it. The
    // list outlives a single test, which is why Install empties it.
    static inline std::vector<Sdk::Parameters> entries;

    // The bundle name ties three things together: the registered class, the module in the package
    // info and the module switched on in the settings. It has to be the same in all of them, and
    // in place before the game starts.
    static void Install() {
        entries.clear();
        Sdk::PlatformRegistry::Register<PurchaseLog>("com.tovarin.marketingsdk.log", "PurchaseLog");
        Config::Merge("ProductionPackageInfo.json",
                      R"({"moduleInfos": [{"name": "Log", "packageBundle": "com.tovarin.marketingsdk.log"}]})");
        Config::Merge("MarketingSettings.json", R"({"packageImportSettings":
            {"modules": [{"toggle": true, "type": "Analytic", "packageBundle": ["com.tovarin.marketingsdk.log"]}]}})");
    }

    void LogGenericEventWithParams(const std::string& key, const Sdk::Parameters& parameters) override {
        // Other events pass by unrecorded, so the size of the list is the number of reported
        // purchases.
        if (key == "store_pack_buy") {
            entries.push_back(parameters);
        }
    }
};

class StoreTest : public Testing::PackTest {
protected:
    // The balance is set after StartAt and before the launch, so that the game loads it as saved
    // money. In a running game, a change to moneyAmount needs LoadMoney as well.
    void EnterStoreWith(int coins) {
        PurchaseLog::Install();
        StartAt(6);
        GlobalSaveData::moneyAmount = coins;
        LaunchWithAds();
        store = Find<StoreController>();

        Press(Find<UI::MenuPanel>()->storeButton);
        AwaitControls();
    }

    void AwaitControls() {
        // The controls show only after the way into the store, or back from a pack, has ended. The
        // short wait after it lets them settle before they are tapped.
        ASSERT_TRUE(RunUntil([&] { return store->storeCanvas->IsActiveSelf(); }, 20.0));
        RunSeconds(0.1);
    }

    // Projects the box's point in the world onto the screen and taps there, so whatever covers
    // that point catches the tap, as it would for a player.
    void TapBox(const PackBox& box) { Tap(Camera::Main()->WorldToScreenPoint(box.PackOutPosition())); }

    Ref<StoreController> store;
};

// Two rounds through the shelves cost 2 times 200 + 400 + 800, which is 2800 of the 2850 coins.
// The 50 left over are checked again after the restart.
TEST_F(StoreTest, SellsEveryPackByButtonAndByBoxAndKeepsTheBooksOverARestart) {
    EnterStoreWith(2850);
    const struct {
        Rarity rarity;
        Ref<StoreCanvas> button;
        Ref<PackBox> box;
        int price;
    } shelves[] = {{Rarity::Common, store->commonButton, store->commonPackBox, 200},
                   {Rarity::Rare, store->rareButton, store->rarePackBox, 400},
                   {Rarity::Epic, store->epicButton, store->epicPackBox, 800},
                   {Rarity::Surprise, store->surpriseButton, store->surprisePackBox, 0}};

    // The expected copies, carried along by adding the cards of every opened pack, so that a card
    // lost or given twice shows up at the purchase that caused it.
    std::map<int, int> owned = OwnedCopies();
    for (const bool byBox : {false, true}) {
        for (const auto& shelf : shelves) {
            SCOPED_TRACE(EnumName(shelf.rarity) + (byBox ? " box" : " button"));
            const int coinsBefore = Coins();
            byBox ? TapBox(*shelf.box) : TapOn(*shelf.button->button);
            if (shelf.rarity == Rarity::Surprise) {
                EndAd(true);
            }
            // Taps the box again while its pack is on the way. This must not buy a second one,
            // which the balance below would show.
            TapBox(*shelf.box);

            const Pack pack = AwaitSealedPack();
            EXPECT_EQ(pack->GetRarity(), shelf.rarity);
            owned = With(owned, OpenNextPack());
            EXPECT_EQ(State(), GameState::CardsEarned);

            AwaitControls();
            EXPECT_EQ(State(), GameState::Menu);
            EXPECT_EQ(Coins(), coinsBefore - shelf.price);
            EXPECT_EQ(OwnedCopies(), owned);
            // The reference turns empty once its object is destroyed, so this checks that the
            // opened pack is gone from the scene.
            EXPECT_FALSE(pack);
        }
    }

    EXPECT_THAT(ads, ElementsAre("store_pack_surprise/store_screen", "store_pack_surprise/store_screen"));
    // Three paid packs in each of two rounds.
    EXPECT_EQ(PurchaseLog::entries.size(), 6U) << "the surprise pack is not reported";

    Relaunch();
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(OwnedCopies(), owned);
}

// Each row goes a step further into the opening before the game is left. The result must be the
// same in all of them: 200 of 450 coins spent, and every card of the pack owned.
TEST_F(StoreTest, APackIsTheBuyersFromThePaymentOnWhereverTheGameIsLeft) {
    struct Case {
        const char* name;
        std::function<void(const Pack&)> until;
        /// Killed rather than quit.
        bool isKilled = false;
    };
    const auto none = [](const Pack&) {};
    const std::vector<Case> cases{
        {"just paid, killed", none, true},
        {"just paid", none},
        {"rising out of its box", [this](const Pack&) { RunSeconds(0.3); }},
        {"on its way, killed", [this](const Pack&) { RunSeconds(1.5); }, true},
        {"waiting to be torn", [this](const Pack&) { AwaitSealedPack(); }},
        {"torn", [this](const Pack&) { Tear(AwaitSealedPack()); }},
        {"first card taken",
         [this](const Pack& pack) {
             // Leaves the game in the middle of a swipe; CanSwipe being false confirms that the
             // first card is really on its way.
             Tear(AwaitSealedPack());
             Tap(At(0.5F, 0.5F));
             RunFrames(1);
             EXPECT_FALSE(pack->CanSwipe());
         }},
        {"showing the cards",
         [this](const Pack&) {
             OpenNextPack();
             ASSERT_EQ(State(), GameState::CardsEarned);
         }},
    };

    EnterStoreWith(450);
    for (const Case& leave : cases) {
        SCOPED_TRACE(leave.name);
        // Every row starts from the same balance. The running controller keeps its own amount, so
        // it has to load the changed value.
        GlobalSaveData::moneyAmount = 450;
        MoneyController::Instance()->LoadMoney();
        const Copies before = OwnedCopies();

        TapOn(*store->commonButton->button);
        Pack pack;
        // No time has run since the tap, so the pack is found at the moment of payment. Packs
        // without card ids are passed over, as they are not the one just bought.
        for (const Pack& each : Scene::FindAll<PackSelectionGame::CardPack>()) {
            pack = each->CardIds().empty() ? pack : each;
        }
        ASSERT_TRUE(pack);
        // Read before the game is left, because the pack does not outlive the relaunch. Copies are
        // kept apart, so a pack with the same card twice counts it twice.
        const CardList cards = CollectionController::Instance()->GetCardsWithIdsNotUnique(pack->CardIds());
        leave.until(pack);

        if (!leave.isKilled) {
            App().Quit();
        }
        Relaunch();
        EXPECT_EQ(Coins(), 250);
        EXPECT_EQ(OwnedCopies(), With(before, cards));

        // The relaunch builds a new scene, so the store has to be found again before the next row
        // uses it.
        store = Find<StoreController>();
        Press(Screens().menuPanel->storeButton);
        AwaitControls();
    }
}

// With 400 coins the rare pack at 400 can just be bought, the epic one at 800 cannot. After a
// common pack 200 remain, and the rare button must follow at once.
TEST_F(StoreTest, ButtonsFollowTheBalanceAndAPurchaseIsReportedByItsPrice) {
    EnterStoreWith(400);
    const auto states = [&] {
        return std::vector{store->commonButton->State(), store->rareButton->State(), store->epicButton->State(),
                           store->surpriseButton->State()};
    };
    using enum UnlockableState;
    EXPECT_THAT(states(), ElementsAre(Sufficient, Sufficient, InSufficient, AlwaysRewarded));

    TapOn(*store->commonButton->button);
    EXPECT_THAT(states(), ElementsAre(Sufficient, InSufficient, InSufficient, AlwaysRewarded));
    // The rarity parameter carries the price paid, 200, and not the rarity itself.
    EXPECT_THAT(PurchaseLog::entries, ElementsAre(Sdk::Parameters{{"rarity", 200}}));
}

// Four attempts that must all fail, one after another in the same store. The balance drops once,
// from 450 to 350, through the coins spent by hand.
TEST_F(StoreTest, GivesNothingThatWasNotPaidFor) {
    EnterStoreWith(450);

    // Too dear.
    TapOn(*store->epicButton->button);
    TapBox(*store->epicPackBox);

    // A button that is older than the balance.
    MoneyController::Instance()->SpendMoney(100);
    // The button still shows the state from 450 coins, although 350 no longer cover the 400 of the
    // rare pack. The purchase itself therefore has to look at the balance.
    ASSERT_EQ(store->rareButton->State(), UnlockableState::Sufficient);
    TapOn(*store->rareButton->button);

    // An ad that is not watched to its end.
    TapOn(*store->surpriseButton->button);
    EndAd(false);
    TapBox(*store->surprisePackBox);
    EndAd(false);

    // A tap that was meant for a dialog.
    Theme::Dim(Theme::MakeScreen(SceneObject::Create("Dialog"), Theme::Layer::Notice));
    TapBox(*store->commonPackBox);

    EXPECT_TRUE(store->storeCanvas->IsActiveSelf());
    EXPECT_EQ(Coins(), 350);
    EXPECT_THAT(PurchaseLog::entries, IsEmpty());
}

// The store is closed half a second into its opening. A step still waiting from the opening would
// bring the controls up within the two seconds that follow.
TEST_F(StoreTest, ClosingCancelsAnOpeningThatIsUnderWay) {
    StartAt(6);
    Launch();

    GameplayEvents::RaiseOnStoreStatusChanged(true);
    RunSeconds(0.5);
    GameplayEvents::RaiseOnStoreStatusChanged(false);
    RunSeconds(2.0);

    EXPECT_FALSE(Find<StoreController>()->storeCanvas->IsActiveSelf());
}

// A pack and then the leaderboard both hide controls of the menu. When they are done, the room and
// settings buttons must return, but not the store and collection buttons, which have no place
// inside the store.
TEST_F(StoreTest, OnlyTheStoresOwnControlsComeBackAfterAPackAndTheLeaderboard) {
    EnterStoreWith(400);
    const UI::MenuPanel& menu = *Screens().menuPanel;

    // As after a level that was won.
    DebugOptions::IsLeaderboardOpen = true;
    Game().FinishWithPanels();
    Game().ChangeCurrentGameStateAfterLeaderBoard();

    Press(store->commonButton->button);
    EXPECT_FALSE(CanPress(menu.settingsButton));
    OpenNextPack();
    ASSERT_TRUE(RunUntilState(GameState::LeaderBoardTime));
    TapBox(*store->commonPackBox);
    // 400 less one common pack. A tap that got through the board would have bought another and
    // left 0.
    EXPECT_EQ(Coins(), 200) << "the board covers the boxes";

    Press(Find<::UI::Leaderboard>()->thanksButton);
    RunSeconds(1.0);
    EXPECT_TRUE(CanPress(menu.roomButton) && CanPress(menu.settingsButton));
    EXPECT_FALSE(menu.storeButton->IsActiveAndEnabled() || menu.collectionButton->IsActiveAndEnabled());
}

TEST_F(StoreTest, TheUpgradeButtonsStayAwayFromABookThatIsOpenedOnTheWayOut) {
    EnterStoreWith(0);
    // Holds the last report, so upgrades that were shown and then hidden again pass too. What
    // counts is the state once everything has come to rest.
    bool areUpgradesShown = false;
    UIEventSystem::OnUnlockableCanvasShown.Subscribe(store, [&](bool isShown) { areUpgradesShown = isShown; });

    Press(Screens().menuPanel->roomButton);
    // The book is opened while the way from the store to the room is still under way, before its
    // end can bring up the buttons.
    RunSeconds(0.5);
    GameplayEvents::RaiseOnCollectionBookStatusChanged(true);
    RunSeconds(1.0);

    EXPECT_FALSE(areUpgradesShown);
}

// The rooms differ in where the store stands, so the camera has to be aimed anew in each. The
// point where packs open may be at most two pixels from the middle of the screen.
TEST_F(StoreTest, APackIsOpenedInTheMiddleOfTheViewInEveryRoom) {
    EnterStoreWith(0);
    const auto room = store->idleEnvironmentController;

    for (int index = 0; index < static_cast<int>(room->environmentsOrder.size()); ++index) {
        Idle::IdleSaveData::CurrentIdleEnvironmentIndex = index;
        // The room has to exist before its change is announced, and the announcement has to come
        // before the store is opened, so that the camera's target is that of the new room.
        room->CreateCurrentEnvironment();
        CoreEventSystem::RaiseOnEnvironmentChanged();
        GameplayEvents::RaiseOnStoreStatusChanged(true);
        RunSeconds(2.5);

        const Vec3 point = Camera::Main()->WorldToScreenPoint(store->packOpenPosition->Position());
        EXPECT_LT(glm::distance(Vec2(point), At(0.5F, 0.5F)), 2.0F) << "room " << index;
        EXPECT_EQ(Camera::Main()->fieldOfView, Scenes::PackViewFieldOfView);
    }
}

} // namespace
} // namespace Jestrum::Store
