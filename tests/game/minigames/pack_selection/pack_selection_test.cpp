/*
 * Plays the bonus level in which a highlight runs along a row of card packs and a tap picks one,
 * then follows the pick through opening, coins and the offer of a better row for an ad. The
 * fixture keeps a running tally of the cards that the player should own, which each opened pack
 * adds to and the save is compared with. Several tests relaunch the game to see what the save
 * alone brings back. After a relaunch or a new level, the controller and the offer have to be
 * looked up again.
 */
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/minigames/pack_selection/pack_selection_game.h"
#include "game/minigames/pack_selection/pack_selection_gameplay_controller.h"
#include "game/minigames/pack_selection/pack_selection_mini_game_ui.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/results/cards_earned_panel.h"
#include "game/screens/ui_manager.h"
#include "game_support/pack_test.h"
#include "sdk/core/ui/dummy_ads.h"

#include <gmock/gmock.h>

namespace Jestrum::PackSelectionGame {
namespace {

using namespace Engine;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Keeps the order and any duplicates, since the result is compared with the panel's list as a
// whole.
std::vector<int> IdsOf(const CardList& cards) {
    std::vector<int> ids;
    for (const MemeCardHandle& card : cards) {
        ids.push_back(card->id);
    }
    return ids;
}

class PackSelectionTest : public Testing::PackTest {
protected:
    void SetUp() override {
        StartAt(6);
        LaunchWithAds();
        // Before the level, which gives its pick as it starts.
        owned = OwnedCopies();
        coinsBefore = Coins();
        levelBefore = GlobalSaveData::Level();
        StartBonusLevel(BonusLevelType::PackOpen);
        game = Find<PackSelectionGameplayController>();
        offer = Find<PackSelectionMiniGameUI>()->rewardedUI;
    }

    /// The cards that the row has given so far: those of the one pack that holds any.
    static CardList GivenBy(const PackSelectionGame& row) {
        // A pack that has not been drawn has no card ids and adds nothing, so the sum over the row
        // is empty before the pick and equals the opened pack's cards after it.
        CardList cards;
        for (const Pack& pack : row.Packs()) {
            const CardList drawn = CollectionController::Instance()->GetCardsWithIdsNotUnique(pack->CardIds());
            cards.insert(cards.end(), drawn.begin(), drawn.end());
        }
        return cards;
    }

    // Adds the opened cards to `owned` and compares the sum with the save. `owned` must therefore
    // be up to date when this is called, or the check fails for cards won earlier.
    void PickAndOpenAPack() {
        Tap(At(0.5F, 0.5F));
        owned = With(owned, OpenNextPack());
        EXPECT_EQ(OwnedCopies(), owned);
    }

    void PlayUpToTheOffer() {
        PickAndOpenAPack();
        EXPECT_EQ(State(), GameState::CardsEarned);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return offer->IsActiveAndEnabled(); }, 20.0));
    }

    /// Runs until a pack of the row starts to rise, and gives its place.
    int NextBob(const PackSelectionGame& row) {
        // Starting from true means that a pack already on its way up is not reported: it must
        // first be seen at rest or sinking. This lets calls follow one another without counting
        // the same rise twice, and it also means that the first frame never gives an answer.
        std::vector<bool> wasRising(row.Packs().size(), true);
        for (int frame = 0; frame < 60; ++frame) {
            const std::vector<float> before = Heights(row);
            RunFrames(1);
            const std::vector<float> after = Heights(row);

            for (std::size_t place = 0; place < after.size(); ++place) {
                const bool isRising = after[place] > before[place];
                if (isRising && !wasRising[place]) {
                    return static_cast<int>(place);
                }
                wasRising[place] = isRising;
            }
        }
        // No pack started to rise within 60 frames. As -1 is no place in the row, a comparison
        // with an expected place fails.
        return -1;
    }

    static std::vector<float> Heights(const PackSelectionGame& row) {
        std::vector<float> heights;
        for (const Pack& pack : row.Packs()) {
            heights.push_back(pack->Object()->LocalPosition().y);
        }
        return heights;
    }

    /// From the leftmost to the rightmost screen pixel of the pack's outline, which is crimped flat in its middle
    /// plane.
    static Vec2 ScreenSpan(const CardPack& pack) {
        // Holds the left end in x and the right end in y. It starts inside out, so that the first
        // corner sets both ends. lowest() is needed because min() of a float is the smallest
        // positive value, not the most negative.
        Vec2 span(std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest());
        for (const Ref<MeshRenderer>& renderer : pack.meshRenderers) {
            const Bounds bounds = renderer->mesh->LocalBounds();
            for (const float x : {bounds.min.x, bounds.max.x}) {
                for (const float y : {bounds.min.y, bounds.max.y}) {
                    // Corners go through the renderer's own transform before they are projected,
                    // so a pack that is turned or scaled is measured as it appears on screen.
                    const Vec3 world = renderer->Object()->TransformPoint({x, y, bounds.Center().z});
                    const float onScreen = Camera::Main()->WorldToScreenPoint(world).x;
                    span = {std::min(span.x, onScreen), std::max(span.y, onScreen)};
                }
            }
        }
        return span;
    }

    /// Each pack stands a little in front of the one on its left, so the name printed across the top of that one must
    /// end where this one begins.
    static void ExpectNamesInSight(const PackSelectionGame& row) {
        // A point in the left pack's own space, which TransformPoint carries along with the pack's
        // place, turn and size.
        constexpr Vec3 NameEnd{0.5F, 0.5F, 0.0F};
        // Starts at 1, because the first pack has no neighbour on its left.
        for (std::size_t place = 1; place < row.Packs().size(); ++place) {
            const SceneObject& left = *row.Packs()[place - 1]->Object();
            const float nameEnd = Camera::Main()->WorldToScreenPoint(left.TransformPoint(NameEnd)).x;
            EXPECT_LT(nameEnd, ScreenSpan(*row.Packs()[place]).x) << "packs " << place - 1 << " and " << place;
        }
    }

    /// What is written on the row's stand and its packs.
    static std::vector<std::string> Signs(const PackSelectionGame& row) {
        std::vector<std::string> signs;
        for (const Ref<Text>& text : row.Object()->GetAllInChildren<Text>()) {
            signs.push_back(text->GetText());
        }
        return signs;
    }

    // Tests wait for `!game` as the sign that the level is over, so this reference must turn empty
    // once the controller is gone.
    Ref<PackSelectionGameplayController> game;
    Ref<UI::PackSelectionRewardedUI> offer;
    // Copies expected per card id, carried forward as packs are opened.
    std::map<int, int> owned;
    int coinsBefore = 0;
    int levelBefore = 0;
};

TEST_F(PackSelectionTest, TheHighlightRunsToAndFroAndATapPicksThePackItWouldReachNext) {
    const PackSelectionGame& row = *game->packSelectionGame;
    ASSERT_EQ(row.PackCount(), 5);

    std::vector<int> bobs(10);
    std::ranges::generate(bobs, [&] { return NextBob(row); });
    // The highlight turns at either end without bobbing the end pack twice. The tenth bob is pack
    // 2 on the way right, so the next to be reached is pack 3, which the tap further down must
    // pick.
    EXPECT_THAT(bobs, ElementsAre(1, 2, 3, 4, 3, 2, 1, 0, 1, 2));

    Game().UpdateInternetState(false);
    Tap(At(0.5F, 0.2F));
    Game().UpdateInternetState(true);
    EXPECT_TRUE(row.IsPicking()) << "a tap while offline";

    Tap(At(0.1F, 0.8F));
    RunSeconds(0.3);
    // A second tap while the picked pack is on its way must neither pick another nor disturb the
    // first. Both taps land near the side of the screen, which shows that the highlight and not
    // the finger's place decides.
    Tap(At(0.1F, 0.8F));
    const Pack pack = AwaitSealedPack();
    EXPECT_EQ(pack, row.Packs()[3]);
    EXPECT_LT(glm::distance(ScreenPointOf(*pack->Object()), At(0.5F, 0.5F)), 1.0F);
}

TEST_F(PackSelectionTest, NothingHappensBehindAnAd) {
    const auto interrupt = [this] {
        const auto ad = Find<Tovarin::MarketingSDK::Core::UI::DummyInterstitialAd>();
        ad->ShowAd({});
        // Read from the game's clock, which must stand still behind the ad: a second of frames may
        // add less than 0.1 to it, even after the connection check reports that the game is
        // online.
        const double opened = Time::Now();

        Game().UpdateInternetState(true);
        RunSeconds(1.0);
        EXPECT_LT(Time::Since(opened), 0.1F) << "the connection check has started the game's clock";
        Press(ad->closeButton);
    };

    // Once while the row waits for a tap and once with a torn pack waiting for a swipe, since the
    // press that closes the ad could be taken for either.
    interrupt();
    ASSERT_TRUE(game->packSelectionGame->IsPicking()) << "closing the ad has picked a pack";

    Tap(At(0.5F, 0.5F));
    const Pack pack = AwaitSealedPack();
    Tear(pack);
    interrupt();
    EXPECT_TRUE(pack->CanSwipe()) << "closing the ad has taken a card";
}

TEST_F(PackSelectionTest, AnAdBuysAPickFromTheBetterRow) {
    PlayUpToTheOffer();
    EXPECT_EQ(Coins(), RemoteConfigs::MoneyAmountPerLevel);
    EXPECT_FALSE(game->packSelectionGame->IsActiveAndEnabled());

    const auto betterRow = Scene::FindFirst<PackSelectionGame>();
    for (const Pack& pack : betterRow->Packs()) {
        EXPECT_NE(pack->GetRarity(), Rarity::Common);
    }
    // The better row is already on show behind the offer, but takes no pick until the ad has been
    // watched to its end.
    EXPECT_FALSE(betterRow->IsPicking());
    EXPECT_THAT(Signs(*betterRow), AllOf(Contains("Rare & Epic"), Not(Contains("Tap to pick!"))));

    Press(offer->rewardedButton);
    EndAd(true);
    EXPECT_THAT(ads, ElementsAre("epic_pack/pack_selection"));
    EXPECT_FALSE(offer->IsActiveAndEnabled());
    RunFrames(1);
    EXPECT_THAT(Signs(*betterRow), AllOf(Contains("Tap to pick!"), Not(Contains("Rare & Epic"))))
        << "the row waits for a tap";
    PickAndOpenAPack();
    // The second pick ends on another screen than the first, which ended in CardsEarned.
    EXPECT_EQ(State(), GameState::FinishNewCards);

    Relaunch();
    EXPECT_EQ(OwnedCopies(), owned);
}

TEST_F(PackSelectionTest, ATapOnAnyPackDrawsThatPackAloneAndPaysTheLevelsCoinsOnce) {
    EXPECT_TRUE(GivenBy(*game->packSelectionGame).empty()) << "nothing is drawn before the pick";
    // Waits for pack 1, so that the tap takes pack 2. The limit of five also keeps the direction
    // right: the bobs run 1, 2, 3, 4, 3, and the pack 1 of the way back, after which 0 would be
    // next, comes only seventh.
    for (int bobs = 0; bobs < 5; ++bobs) {
        if (NextBob(*game->packSelectionGame) == 1) {
            break;
        }
    }
    Tap(At(0.5F, 0.5F));
    const CardList cards = OpenNextPack();
    EXPECT_EQ(GivenBy(*game->packSelectionGame).size(), cards.size()) << "one pack holds cards";
    EXPECT_FALSE(game->packSelectionGame->Packs()[2]->CardIds().empty()) << "the pack that the tap took";
    EXPECT_EQ(OwnedCopies(), With(owned, cards));
    EXPECT_EQ(Coins(), coinsBefore + RemoteConfigs::MoneyAmountPerLevel) << "the level's coins, once";
}

/// A row that the meter or an ad has paid for owes its pick until the tap: the tap draws the pack, which is the
/// player's from that frame, its flight included, and the next launch shows its cards. Nothing is paid twice or drawn
/// again, however often the game ends.
TEST_F(PackSelectionTest, APaidPickIsOwedUntilItIsDrawnAndADrawnOneIsShownAtTheNextLaunch) {
    // `until` plays from the waiting row to the moment at which the game ends, and `isDrawn` tells
    // whether the tap has happened by then.
    struct Case {
        const char* name;
        bool isSecondRow;
        std::function<void()> until;
        bool isDrawn;
    };
    const auto onItsWay = [this] {
        Tap(At(0.5F, 0.5F));
        RunSeconds(0.3);
    };
    const auto sealed = [this] {
        Tap(At(0.5F, 0.5F));
        AwaitSealedPack();
    };
    const std::vector<Case> cases{
        {"the first row, before the pick", false, [] {}, false},
        {"the first row, the pack on its way", false, onItsWay, true},
        {"the first row, the pack waiting to be torn", false, sealed, true},
        {"the better row, before the pick", true, [] {}, false},
        {"the better row, the pack on its way", true, onItsWay, true},
        {"the better row, the pack waiting to be torn", true, sealed, true},
    };

    for (const Case& owed : cases) {
        // All twelve rounds run on one save, so each has to leave the game in a fresh bonus level
        // with `owned` up to date for the next.
        for (const bool isKilled : {false, true}) {
            SCOPED_TRACE(std::string(owed.name) + (isKilled ? ", killed" : ", quit"));
            if (owed.isSecondRow) {
                PlayUpToTheOffer();
                Press(offer->rewardedButton);
                EndAd(true);
                RunFrames(1);
            }
            // Taken after the first row has been played in the cases of the better row, so that
            // only the owed pick counts in the comparisons below.
            const Copies before = OwnedCopies();
            const int coins = Coins();
            const int level = GlobalSaveData::Level();
            owed.until();
            RunFrames(1);
            // Looks the controller up at each call, because the relaunch replaces it and `game`
            // would no longer lead to the current one.
            const auto row = [&] {
                const auto controller = Find<PackSelectionGameplayController>();
                return owed.isSecondRow ? controller->RewardedRow() : controller->packSelectionGame;
            };
            // Has to be read before the game ends, while the row that holds the drawn ids still
            // exists.
            const CardList drawn = GivenBy(*row());
            EXPECT_EQ(drawn.empty(), !owed.isDrawn);

            // A killed game skips Quit, so only what was saved before that moment can come back.
            if (!isKilled) {
                App().Quit();
            }
            Relaunch();
            EXPECT_EQ(OwnedCopies(), With(before, drawn));
            // The coins come with the draw: a pick still owed has paid nothing yet, and pays once
            // it is made below.
            EXPECT_EQ(Coins(), coins + (owed.isDrawn ? RemoteConfigs::MoneyAmountPerLevel : 0));
            EXPECT_EQ(GlobalSaveData::Level(), level) << "the bonus level was counted as it was made";

            if (owed.isDrawn) {
                ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 1.0)) << "the drawn cards are shown";
                EXPECT_EQ(Screens().cardsEarnedPanel->Ids(), IdsOf(drawn));
                // Ended during that show, the next launch shows them again, and pays nothing more.
                Relaunch();
                ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 1.0));
                // This time the show runs to its end in the menu, after which the cards no longer
                // count as unshown and the next launch goes straight to the menu.
                ASSERT_TRUE(RunUntilState(GameState::Menu, 20.0));
                App().Quit();
                Relaunch();
                EXPECT_EQ(State(), GameState::Menu) << "shown once";
                EXPECT_EQ(OwnedCopies(), With(before, drawn));
                owned = OwnedCopies();
            } else {
                ASSERT_TRUE(
                    RunUntil([&] { return Find<PackSelectionGameplayController>() && row()->IsPicking(); }, 2.0))
                    << "the owed row is there to pick from";
                Tap(At(0.5F, 0.5F));
                const CardList cards = OpenNextPack();
                EXPECT_EQ(OwnedCopies(), With(before, cards));
                EXPECT_EQ(Coins(), coins + RemoteConfigs::MoneyAmountPerLevel);
                EXPECT_EQ(GlobalSaveData::Level(), level);
                // Opening the pack does not yet count as the show of its cards, so this launch
                // still begins with it.
                Relaunch();
                ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 1.0));
                ASSERT_TRUE(RunUntilState(GameState::Menu, 20.0));
                // Brings the tally level with the save, as the next round may open a pack through
                // PickAndOpenAPack, which compares the two.
                owned = OwnedCopies();
            }

            StartBonusLevel(BonusLevelType::PackOpen);
            game = Find<PackSelectionGameplayController>();
            offer = Find<PackSelectionMiniGameUI>()->rewardedUI;
        }
    }
}

TEST_F(PackSelectionTest, NeighbouringPacksLeaveEachOthersNamesInSight) {
    RunSeconds(1.0);
    ExpectNamesInSight(*game->packSelectionGame);

    PlayUpToTheOffer();
    RunSeconds(1.0);
    ExpectNamesInSight(*Scene::FindFirst<PackSelectionGame>());
}

TEST_F(PackSelectionTest, NoThanksComesAfterTwoSecondsAndEndsTheLevel) {
    PlayUpToTheOffer();

    // The offer has only just come up, so 1.9 seconds and then 0.2 more fall on either side of the
    // two-second mark.
    RunSeconds(1.9);
    EXPECT_FALSE(offer->noThanksButton->IsActiveAndEnabled());
    RunSeconds(0.2);
    EXPECT_TRUE(offer->noThanksButton->IsActiveAndEnabled());

    Press(offer->noThanksButton);
    EXPECT_TRUE(RunUntil([&] { return !game; }, 2.0));
    EXPECT_EQ(OwnedCopies(), owned);
}

TEST_F(PackSelectionTest, AnAdThatIsCutShortEndsTheLevel) {
    PlayUpToTheOffer();

    Press(offer->rewardedButton);
    // The ad ends without its reward: the better row gives no pick, and the level closes by itself
    // without a press on the other button.
    EndAd(false);
    EXPECT_TRUE(RunUntil([&] { return !game; }, 0.5));
    EXPECT_EQ(OwnedCopies(), owned);
}

} // namespace
} // namespace Jestrum::PackSelectionGame
