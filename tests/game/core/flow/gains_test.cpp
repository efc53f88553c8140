#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/flow/cards_earned.h"
#include "game/minigames/card_scratch/card_scratch_manager.h"
#include "game/minigames/card_scratch/card_scratch_minigame_ui.h"
#include "game/minigames/card_scratch/card_scratch_object.h"
#include "game/minigames/pack_selection/pack_selection_gameplay_controller.h"
#include "game/minigames/replay_offer/replay_offer_ui.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/overlays/currency_panel.h"
#include "game/screens/results/finish_success_panel.h"
#include "game/screens/ui_manager.h"
#include "game_support/pack_test.h"
#include "widgets/interactive/currency_hud_widget.h"

#include <functional>
#include <tuple>

namespace Jestrum {
namespace {

using namespace Engine;

/// What the player holds, as the save has it.
struct Holdings {
    int coins = 0;
    int copies = 0;
    int level = 0;
    int step = 0;
    int packIndex = 0;

    bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& held) {
    return out << "{coins " << held.coins << ", copies " << held.copies << ", level " << held.level << ", step "
               << held.step << ", pack " << held.packIndex << "}";
}

/// Each gain of the game, ended at each of its steps by a quit and by a kill: the next launch finds it paid, once.
class GainTest : public Testing::PackTest {
protected:
    struct Row {
        const char* name;
        /// Up to the moment of the payment; not counted.
        std::function<void()> prepare;
        /// The payment and whatever follows it, up to the moment that the program ends.
        std::function<void()> pay;
        /// What the payment gives, whatever ends the program afterwards.
        Holdings gain;
        /// The cards are drawn at random: their number comes from the game as it draws them.
        std::function<int()> drawnCopies = nullptr;
        /// What the next launch shows first of what was paid and not yet seen.
        GameState shown = GameState::Menu;
        /// What the show leads on to, as it would have before the game ended.
        Holdings shownGain = {};
    };

    static Holdings Held() {
        int copies = 0;
        for (const auto& [id, card] : GlobalSaveData::CollectedCardDictionary) {
            copies += card.count;
        }
        return {MoneyController::Instance()->GetMoney(), copies, GlobalSaveData::Level(), GlobalSaveData::CurrentStep,
                GlobalSaveData::CurrentPackIndex};
    }

    static Holdings Plus(Holdings held, const Holdings& gain, int drawn) {
        held.coins += gain.coins;
        held.copies += gain.copies + drawn;
        held.level += gain.level;
        held.step += gain.step;
        held.packIndex += gain.packIndex;
        return held;
    }

    void WinLevel() {
        StartLevel();
        ActiveLevel()->FinishWithGameplayDone(false, true);
        ASSERT_EQ(State(), GameState::FinishSuccess);
    }

    void Collect() {
        const Ref<UI::FinishSuccessPanel> panel = Screens().finishSuccessPanel;
        ASSERT_TRUE(RunUntil([&] { return CanPress(panel->getButton); }, 5.0));
        Press(panel->getButton);
    }

    static Ref<CardScratchGame::CardScratchManager> Scratch() { return Find<CardScratchGame::CardScratchManager>(); }

    /// The cards of the pack that the row's pick drew.
    static int DrawnPackCopies() {
        for (const Ref<PackSelectionGame::CardPack>& pack : Scene::FindAll<PackSelectionGame::CardPack>()) {
            if (!pack->CardIds().empty()) {
                return static_cast<int>(pack->CardIds().size());
            }
        }
        return 0;
    }

    void RunRow(const Row& row) {
        for (const bool isKilled : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (isKilled ? ", killed" : ", quit"));
            // From a launch with nothing left to show by the row before.
            GlobalSaveData::Unshown = {};
            GlobalSaveData::Store();
            RunFrames(1);
            App().Quit();
            Relaunch();
            ASSERT_EQ(State(), GameState::Menu);
            Game().isInterEnabled = false;
            ASSERT_NO_FATAL_FAILURE(row.prepare());
            const Holdings before = Held();
            ASSERT_NO_FATAL_FAILURE(row.pay());
            // The frame that pays ends with its one write; a kill inside it loses the cost with the gain.
            RunFrames(1);
            const int drawn = row.drawnCopies ? row.drawnCopies() : 0;
            const Holdings expected = Plus(before, row.gain, drawn);
            EXPECT_EQ(Held(), expected) << "in memory";

            if (!isKilled) {
                App().Quit();
            }
            Relaunch();
            Game().isInterEnabled = false;
            EXPECT_EQ(Held(), expected);
            EXPECT_EQ(State(), row.shown) << "what was paid and not yet seen comes first";

            // Ended again during that show, the launch after shows it again, and pays nothing more.
            Relaunch();
            Game().isInterEnabled = false;
            EXPECT_EQ(Held(), expected);
            EXPECT_EQ(State(), row.shown);
            ASSERT_NO_FATAL_FAILURE(SeeTheShowThrough(row.shown));
            const Holdings afterShow = Plus(expected, row.shownGain, 0);
            EXPECT_EQ(Held(), afterShow);
            // The counter shows what the player holds once the show has reached the menu: no coin flies twice, and none
            // is left out.
            if (State() == GameState::Menu) {
                const auto& counter = *Scene::FindFirst<UI::CurrencyPanel>()->currencyHudWidget;
                std::ignore = RunUntil([&] { return counter.CurrencyAmount() >= afterShow.coins; }, 5.0);
                RunSeconds(1.0);
                EXPECT_EQ(counter.CurrencyAmount(), afterShow.coins) << "the counter";
            }

            // Launched once more, nothing comes twice.
            App().Quit();
            Relaunch();
            EXPECT_EQ(Held(), afterShow);
            if (row.shown != GameState::MainGameplay && row.shownGain == Holdings{}) {
                EXPECT_EQ(State(), GameState::Menu) << "shown once";
            }
        }
    }

    /// Lets the launch's show end as the player would.
    void SeeTheShowThrough(GameState shown) {
        if (shown == GameState::MainGameplay && Find<PackSelectionGame::PackSelectionGameplayController>()) {
            // A pack row whose pick is owed: the pick itself is the pack game's.
            return;
        }
        if (shown == GameState::FinishSuccess) {
            Collect();
        }
        ASSERT_TRUE(RunUntil(
            [] {
                return State() == GameState::Menu || State() == GameState::LeaderBoardTime ||
                       (State() == GameState::MainGameplay && static_cast<bool>(Scratch()));
            },
            20.0));
        if (State() == GameState::LeaderBoardTime) {
            Game().ChangeCurrentGameStateAfterLeaderBoard();
        }
        RunFrames(1);
    }
};

TEST_F(GainTest, ALevelsCoinsStoredAboveWhatALevelPaysAreHeldToItAndTheirPanelTakesNothingBack) {
    StartAt(6);
    LaunchWithAds();
    WinLevel();
    RunFrames(1);
    // Damaged, or paid by a run in which a level paid more: held once the remote values have settled.
    GlobalSaveData::Unshown.levelCoins = 50 * RemoteConfigs::MoneyAmountPerLevel;
    GlobalSaveData::Store();
    RunFrames(1);
    const int balance = MoneyController::Instance()->GetMoney();
    App().Quit();
    Relaunch();
    ASSERT_EQ(State(), GameState::FinishSuccess);
    EXPECT_EQ(GlobalSaveData::Unshown.levelCoins, RemoteConfigs::MoneyAmountPerLevel);

    Collect();
    RunFrames(2);
    EXPECT_EQ(MoneyController::Instance()->GetMoney(), balance);
    EXPECT_EQ(GlobalSaveData::Unshown.levelCoins, 0);
}

TEST_F(GainTest, EveryGainIsStoredInTheFrameThatPaysForItWhateverEndsTheGame) {
    // Long packs: no bonus level comes unasked.
    constexpr int PackSteps = 50;
    RemoteConfigs::PackFillSize = "50,50,50,50,50,50";
    StartAt(6);
    LaunchWithAds();

    const int levelCoins = RemoteConfigs::MoneyAmountPerLevel;
    const auto none = [] {};
    const std::vector<Row> rows{
        {"a won level, its panel untouched",
         none,
         [this] { WinLevel(); },
         {levelCoins, 0, 1, 1, 0},
         nullptr,
         GameState::FinishSuccess},
        {"a won level, its coins flying",
         none,
         [this] {
             WinLevel();
             Collect();
             RunSeconds(0.3);
         },
         {levelCoins, 0, 1, 1, 0}},
        {"a won level, the meter filling",
         none,
         [this] {
             WinLevel();
             Collect();
             ASSERT_TRUE(RunUntilState(GameState::MainGameplay, 5.0));
             RunSeconds(1.0);
         },
         {levelCoins, 0, 1, 1, 0}},
        {"a won level, the meter filling up before its bonus level",
         [] {
             GlobalSaveData::CurrentStep = PackSteps - 1;
             GlobalSaveData::CurrentBonusLevelType = BonusLevelType::Scratch;
         },
         [this] {
             WinLevel();
             Collect();
             ASSERT_TRUE(RunUntilState(GameState::MainGameplay, 5.0));
             RunSeconds(1.0);
         },
         {levelCoins, 0, 1, 1, 0},
         nullptr,
         // The meter shows its last step and the bonus level comes, as it would have: the scratch level and its
         // faces, and the meter's steps spent on the next pack.
         GameState::MainGameplay,
         {levelCoins, 3, 1, -PackSteps, 1}},
        {"a full meter, the scratch level just made",
         [] {
             GlobalSaveData::CurrentStep = PackSteps - 1;
             GlobalSaveData::CurrentBonusLevelType = BonusLevelType::Scratch;
         },
         [this] {
             WinLevel();
             Collect();
             ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scratch()); }, 10.0));
         },
         // The won level and the bonus level; the meter's steps are spent on the next pack.
         {2 * levelCoins, 3, 2, -(PackSteps - 1), 1},
         nullptr,
         GameState::CardsEarned},
        {"a scratch level, just made",
         none,
         [this] { StartBonusLevel(BonusLevelType::Scratch); },
         {levelCoins, 3, 1, 0, 0},
         nullptr,
         GameState::CardsEarned},
        {"a scratch level, three cards picked",
         none,
         [this] {
             StartBonusLevel(BonusLevelType::Scratch);
             RunSeconds(1.1);
             for (const std::size_t place : {0, 4, 8}) {
                 TapOn(*Scratch()->cardScratchObjects[place]);
             }
             RunSeconds(0.3);
         },
         {levelCoins, 3, 1, 0, 0},
         nullptr,
         GameState::CardsEarned},
        {"a scratch replay, its ad just watched",
         [this, levelCoins] {
             StartBonusLevel(BonusLevelType::Scratch);
             RunSeconds(1.1);
             // As if the first three cards had been shown.
             MarkEarnedCardsShown(GlobalSaveData::Unshown.cards);
             MoneyController::Instance()->ShowPaid(levelCoins);
             UIEventSystem::RaiseOnShowCardsEarnedFinished();
             const auto offer = Find<CardScratchGame::CardScratchMinigameUI>()->rewardedUI;
             ASSERT_TRUE(RunUntil([&] { return offer->IsActiveAndEnabled(); }, 2.0));
             Press(offer->rewardedButton);
         },
         [this] { EndAd(true); },
         {levelCoins, 3, 0, 0, 0},
         nullptr,
         GameState::CardsEarned},
        // A row owes its pick until the touch that picks: the launch brings the row back. The touch draws the pack,
        // which is the player's from then on, its flight included.
        {"a pack level, just made",
         none,
         [this] { StartBonusLevel(BonusLevelType::PackOpen); },
         {0, 0, 1, 0, 0},
         nullptr,
         GameState::MainGameplay},
        {"a pack level, the free pack flying",
         none,
         [this] {
             StartBonusLevel(BonusLevelType::PackOpen);
             RunSeconds(0.5);
             Tap(At(0.5F, 0.5F));
             RunSeconds(0.3);
         },
         {levelCoins, 0, 1, 0, 0},
         DrawnPackCopies,
         GameState::CardsEarned},
        {"a pack level, the free pack waiting to be torn",
         none,
         [this] {
             StartBonusLevel(BonusLevelType::PackOpen);
             RunSeconds(0.5);
             Tap(At(0.5F, 0.5F));
             AwaitSealedPack();
         },
         {levelCoins, 0, 1, 0, 0},
         DrawnPackCopies,
         GameState::CardsEarned},
    };

    for (const Row& row : rows) {
        RunRow(row);
    }
}

} // namespace
} // namespace Jestrum
