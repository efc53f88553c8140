#include "engine/core/text.h"
#include "journeys/journey.h"
#include "playtest/session.h"
#include "utilities/save/save_file.h"

#include <gmock/gmock.h>

#include <regex>

namespace Jestrum {
namespace {

using Engine::Json;
using Testing::Program;

constexpr std::string_view PassPhrase = "seventeen letters";

/// What the player owns and how far they have come, as the save holds it.
struct Holdings {
    int level = 0;
    int realLevel = 0;
    int coins = 0;
    /// Copies of all cards together.
    int cards = 0;
    int meterStep = 0;
    int pack = 0;
    int leaderboardPoints = 0;
    /// Upgrades bought in all rooms.
    int upgrades = 0;
    int seats = 0;
    int wheelDay = 0;
    /// The pack row whose pick is paid for and still to come: 0 none, 1 the first, 2 the better row an ad paid for.
    int owedPick = 0;
    /// The player's place on the leaderboard.
    int rank = 0;
    /// The bonus level that the meter makes next: 0 the pack row, 1 the scratch table.
    int bonusType = 0;
    /// Rooms completed: those before the room's place in the order, and the room there once it is complete.
    int room = 0;

    bool operator==(const Holdings&) const = default;
};

/// What is paid and still to be shown: the cards whose "Cards won!" and the coins whose flight to the counter have not
/// been seen. A launch shows them, and never pays them again.
struct Owed {
    int cards = 0;
    /// Of `coins`: those of a won level whose result panel has not been answered.
    int levelCoins = 0;
    int coins = 0;

    bool operator==(const Owed&) const = default;
};

void PrintTo(const Owed& owed, std::ostream* out) {
    *out << fmt::format("{} cards and {} coins ({} of a level) still to be shown", owed.cards, owed.coins,
                        owed.levelCoins);
}

/// What a run showed of what was still to be shown, from the bot's log: the coins that flew to the counter and the
/// cards whose panel was seen.
struct Shown {
    int cards = 0;
    int coins = 0;
};

/// What is still to be shown is exactly what was owed before, and what has been paid since, less what has been shown
/// since: a gain never recorded as owed, one recorded twice, and one shown without being cleared all fail it.
void ExpectOwedExactly(const Owed& owed, const Holdings& owned, const Owed& owedBefore, const Holdings& before,
                       const Shown& shown, int cardsGivenAway = 0, bool areCardsShownAsPaid = false) {
    const std::string said = fmt::format("{}, before {}; shown since: {} cards, {} coins", testing::PrintToString(owed),
                                         testing::PrintToString(owedBefore), shown.cards, shown.coins);
    // A trade shows every card it gave, while the copies it took away count against them.
    const int cardsOwed = areCardsShownAsPaid ? 0 : std::max(0, owned.cards - before.cards + cardsGivenAway);
    EXPECT_EQ(owed.cards, owedBefore.cards + cardsOwed - shown.cards) << said;
    EXPECT_EQ(owed.coins, owedBefore.coins + std::max(0, owned.coins - before.coins) - shown.coins) << said;
    EXPECT_LE(owed.levelCoins, owed.coins) << said;
}

/// A launch pays nothing, so it can only show what is owed: nothing more is owed after it.
void ExpectNoMoreOwed(const Owed& owed, const Owed& owedBefore, std::string_view where) {
    EXPECT_LE(owed.cards, owedBefore.cards) << where << ": " << testing::PrintToString(owed);
    EXPECT_LE(owed.coins, owedBefore.coins) << where << ": " << testing::PrintToString(owed);
    EXPECT_LE(owed.levelCoins, owedBefore.levelCoins) << where << ": " << testing::PrintToString(owed);
}

void PrintTo(const Holdings& owned, std::ostream* out) {
    *out << fmt::format("level {} ({} overall), {} coins, {} cards, meter {} of pack {}, {} points, rank {}, {} "
                        "upgrades, {} seats, wheel day {}, pick owed {}, next bonus level {}, room {}",
                        owned.level, owned.realLevel, owned.coins, owned.cards, owned.meterStep, owned.pack,
                        owned.leaderboardPoints, owned.rank, owned.upgrades, owned.seats, owned.wheelDay,
                        owned.owedPick, owned.bonusType == 0 ? "pack row" : "scratch", owned.room);
}

/// A moment at which the bot ends its run: before the move `moves` moves on from the first move whose trace holds
/// `at`, or in the frame of the first such moment when `moves` is 0; with `frames`, that many frames after that point.
struct Ending {
    const char* at;
    int moves = 0;
    std::optional<int> frames;
    /// From the paying frame on: the reward is on the disk.
    bool isPaid = true;
    /// The bot meets it again in the levels that it plays from what the ending left.
    bool isMetAgain = true;
    /// A move that the bot does not make on its way, where it would be quicker at the launch than in play.
    const char* avoided = nullptr;
    /// Where given, `at` counts only once a move or moment whose trace holds this text has been met.
    const char* after = nullptr;
};

std::string Describe(const Ending& ending) {
    const std::string from =
        ending.after ? fmt::format("\"{}\" after \"{}\"", ending.at, ending.after) : fmt::format("\"{}\"", ending.at);
    return ending.frames ? fmt::format("{} frames after {} moves from {}", *ending.frames, ending.moves, from)
                         : fmt::format("{} moves from {}", ending.moves, from);
}

/// One reward: where it is ended, and what it pays, exactly.
struct Gain {
    const char* name;
    /// The last moment before the paying frame; what the save holds there is what the reward is counted from.
    Ending before;
    /// In the order in which they come; `before` may fall between them, as it is only the save to count from.
    std::vector<Ending> endings;
    /// The save once it has paid, from the save before it and what the bot said on its way there.
    std::function<Holdings(Holdings, std::string_view said)> pays;
    /// A day played before, so that the next day's launch offers the wheel.
    bool isTheNextDay = false;
    /// How far the bot may play to meet it.
    int levels = 6;
    /// The seed whose path meets it.
    int seed = 364;
    /// Moves that the bot never makes on the way, as a player who always turns them down.
    std::vector<std::string> avoided;
    /// A pack drawn anew when the step is met again may hold up to this many cards more than the seed's first one.
    int cardsMoreAgain = 0;
    /// What the same text can pay when it is met again, where the second run takes the other way there.
    std::function<Holdings(Holdings)> orPaysAgain;
    /// The copies that a trade takes away as it pays, in the seed's path.
    int cardsGivenAway = 0;
    /// A gain that comes only after many levels is met from a save that the game itself wrote near it: a new game
    /// played on the row's seed, for up to `startLevels`, and quit before the move whose trace holds this text.
    const char* startAt = nullptr;
    int startLevels = 40;
    /// The first meeting uses the wheel's day: the second is on the player's next day, when the wheel is offered again.
    bool isMetTheNextDay = false;
    /// What is paid stores the day on which the wheel was offered: the day that the run plays on.
    bool isTheDayPaid = false;
};

Ending Unpaid(const char* at, int moves, std::optional<int> frames = {}) {
    return {at, moves, frames, false};
}

/// A level won: counted, its coins, the meter's step, and the cards a card game gives.
Holdings Won(Holdings owned, int coins, int cards) {
    ++owned.level;
    ++owned.realLevel;
    owned.coins += coins;
    owned.cards += cards;
    ++owned.meterStep;
    return owned;
}

/// A bonus level, counted as it is made with what it gives: the full meter begins the next pack, of the other kind.
Holdings BonusLevel(Holdings owned, int cards, int coins) {
    ++owned.level;
    owned.meterStep = 0;
    ++owned.pack;
    owned.bonusType = 1 - owned.bonusType;
    owned.cards += cards;
    owned.coins += coins;
    return owned;
}

/// A showing of the leaderboard moves the player up or down by a number of ranks that it draws, from 12 to 24. An
/// ending after one finds the rank moved by such a number; what else it holds must still be exact, and a kill must
/// leave the same move as a quit.
Holdings WithABoardsMove(Holdings expected, const Holdings& ended) {
    if (const int moved = std::abs(expected.rank - ended.rank); moved >= 12 && moved <= 24) {
        expected.rank = ended.rank;
    }
    return expected;
}

/// The whole multiple at which the result panel's arrow stopped for an ad's claim, as the bot heard it.
std::optional<int> ArrowIn(std::string_view said) {
    std::match_results<std::string_view::const_iterator> found;
    if (!std::regex_search(said.begin(), said.end(), found, std::regex(R"(The arrow stops at x([0-9.]+)\.)"))) {
        return {};
    }
    return static_cast<int>(std::stof(found[1].str()));
}

/// The upgrade that completes a room, asked for an ad: the ad's claim follows, after as many taps on the ad as it
/// takes.
constexpr const char* TheRoomsLastByAnAd = "Menu: Upgrade for an ad, the room's last";

/// A tap is a press, a move and a release, one frame each, and the click lands in the last. Ended `TapFrames` frames
/// from the tap's start, the run ends before the click; what the click pays is stored by `TapFrames` + 1.
constexpr int TapFrames = 2;

const Gain Gains[] = {
    // A card game won, counted with its coins and cards as its result panel comes.
    {"LevelWon",
     {"Menu: level 3 starts"},
     {{"FinishSuccess: comes"},
      {"FinishSuccess: comes", 0, 1},
      {"FinishSuccess", 0},
      {"FinishSuccess", 1},
      // In the seconds of the claim's ad, whose coins are not yet paid.
      {"FinishSuccess: watch the ad", 1}},
     [](Holdings owned, std::string_view) { return Won(owned, 100, 3); }},
    // The ad's claim pays the whole multiple the arrow stopped at, of which the level's own coins were paid as it was
    // counted; the coins fly from it after.
    {"AdPaidMultiplier",
     {"FinishSuccess: watch the ad"},
     {Unpaid("FinishSuccess: watch the ad", 0, 60),
      Unpaid("FinishSuccess: watch the ad", 1),
      Unpaid("FinishSuccess: Common/Collect", 0, TapFrames),
      {"FinishSuccess: Common/Collect", 0, TapFrames + 1},
      {"FinishSuccess: Common/Collect", 0, 20},
      {"FinishSuccess: Common/Collect", 0, 45}},
     [](Holdings owned, std::string_view said) {
         // A run that never heard the arrow stop can match no paid save.
         owned.coins += (ArrowIn(said).value_or(0) - 1) * 100;
         return owned;
     }},
    // A lost trade that an ad lets go on is won as play goes on: counted, with its meter's step. A level that goes on
    // pays no coins; the 100 that come with the next pick are the bonus level's own.
    {"ContinuedLevel",
     {"FinishFail: Common/Collect"},
     {Unpaid("FinishFail: Common/Collect", 0, TapFrames),
      // Once the level has gone on, the bot wins its way on and meets no second claim of the kind.
      {"FinishFail: Common/Collect", 0, TapFrames + 1, true, false},
      {"FinishFail: Common/Collect", 0, 6, true, false}},
     [](Holdings owned, std::string_view) { return Won(owned, 0, 0); }},
    // The full meter makes the bonus level, counted as it is made, with its free pick owed.
    {"BonusLevel",
     {"FinishFail: Common/Collect", 0, 6},
     {{"PackSelectionGame: level"},
      // The row shown again at the launch can be picked at once; here it is only looked at, as in play.
      {"PackSelectionGame: comes", 0, 30, true, true, "PackSelectionGame: pick pack"},
      {"PackSelectionGame: pick pack", 0}},
     [](Holdings owned, std::string_view) {
         owned = BonusLevel(owned, 0, 0);
         owned.owedPick = 1;
         return owned;
     }},
    // The touch picks the pack: its cards and the bonus level's coins, and the pick settled, in the frame it lands
    // in, the first of the tap. The pack's flight and its show follow, and only show them.
    {"PackPick",
     {"PackSelectionGame: pick pack"},
     {Unpaid("PackSelectionGame: pick pack", 0, 0),
      {"PackSelectionGame: pick pack", 0, 1},
      {"PackSelectionGame: pick pack", 0, 30},
      {"PackSelectionGame: pick pack", 1},
      {"PackSelectionGame: pick pack", 3},
      {"CardsEarned: comes"},
      {"CardsEarned: go on", 2}},
     [](Holdings owned, std::string_view) {
         owned.owedPick = 0;
         owned.cards += 4;
         owned.coins += 100;
         return owned;
     },
     false,
     6,
     364,
     {},
     1},
    // What the ad pays is the better row's pick, on the disk as owed until its pack is drawn.
    {"AdPaidPick",
     {"PackSelectionGame: PackSelection/Accept"},
     {Unpaid("PackSelectionGame: PackSelection/Accept", 0, 30),
      Unpaid("PackSelectionGame: watch the ad", 0),
      Unpaid("PackSelectionGame: Common/Collect", 0, TapFrames),
      {"PackSelectionGame: Common/Collect", 0, TapFrames + 1},
      {"PackSelectionGame: Common/Collect", 1}},
     [](Holdings owned, std::string_view) {
         owned.owedPick = 2;
         return owned;
     }},
    // The better row's pick, the move after the ad's claim, is drawn in its tap as the first row's is.
    {"AdPaidPickDrawn",
     {"PackSelectionGame: Common/Collect", 1},
     {Unpaid("PackSelectionGame: Common/Collect", 1, 0),
      {"PackSelectionGame: Common/Collect", 1, 1},
      {"PackSelectionGame: Common/Collect", 1, 30},
      {"PackSelectionGame: Common/Collect", 2},
      {"FinishNewCards: comes"}},
     [](Holdings owned, std::string_view) {
         owned.owedPick = 0;
         owned.cards += 4;
         owned.coins += 100;
         return owned;
     },
     false,
     6,
     364,
     {},
     1},
    // The panel of a bonus level's cards shows what is already paid: nothing more while it animates or after.
    {"CardsWonPanel",
     {"FinishNewCards: comes"},
     {{"FinishNewCards: comes", 0, 1},
      {"FinishNewCards: comes", 0, 30},
      {"FinishNewCards: Common/Collect", 0},
      {"FinishNewCards: Common/Collect", 1},
      {"LeaderBoardTime: comes", 0, 30}},
     [](Holdings owned, std::string_view) { return owned; }},
    // Made as the level starts, with its three cards and its coins; scratching only shows them.
    {"Scratch",
     {"FinishSuccess: Common/Collect", 0, 45},
     {{"CardScratchGame: level"},
      {"CardScratchGame: pick", 0},
      {"CardScratchGame: pick", 3},
      {"CardScratchGame: scratch", 1},
      {"CardScratchGame: scratch", 3}},
     [](Holdings owned, std::string_view) { return BonusLevel(owned, 3, 100); }},
    // The replay an ad paid for: its three cards and its coins with the ad's claim, before any is scratched.
    {"ScratchReplay",
     {"CardScratchGame: Common/Collect"},
     {Unpaid("CardScratchGame: Common/Collect", 0, TapFrames),
      {"CardScratchGame: Common/Collect", 0, TapFrames + 1},
      {"CardScratchGame: Common/Collect", 0, 30},
      {"CardScratchGame: Common/Collect", 1},
      {"CardScratchGame: Common/Collect", 4},
      {"CardScratchGame: Common/Collect", 6}},
     [](Holdings owned, std::string_view) {
         owned.cards += 3;
         owned.coins += 100;
         return owned;
     },
     false,
     20},
    // The first replay's ad is shut before its end: nothing comes of it.
    {"ScratchReplayShut",
     {"CardScratchGame: Scratch/Accept"},
     {{"CardScratchGame: Scratch/Accept", 0, 30},
      {"CardScratchGame: Scratch/Accept", 1},
      {"CardScratchGame: Scratch/Accept", 2},
      {"CardScratchGame: Scratch/Accept", 3}},
     [](Holdings owned, std::string_view) { return owned; },
     false,
     6,
     364,
     {},
     0,
     // Met again, the ad may be watched to its end: the replay's three cards and its coins.
     [](Holdings owned) {
         owned.cards += 3;
         owned.coins += 100;
         return owned;
     }},
    {"LeaderboardBoost",
     {"LeaderBoardTime: Leaderboard/Boost"},
     {Unpaid("LeaderBoardTime: Leaderboard/Boost", 1),
      Unpaid("LeaderBoardTime: Common/Collect", 0, TapFrames),
      {"LeaderBoardTime: Common/Collect", 0, TapFrames + 1},
      {"LeaderBoardTime: Common/Collect", 1},
      {"LeaderBoardTime: Common/Collect", 2}},
     [](Holdings owned, std::string_view) {
         // The boost's points and its 40 ranks, no higher than the top.
         owned.leaderboardPoints += 50;
         owned.rank = std::max(owned.rank - 40, 1);
         return owned;
     }},
    {"RoomUpgrade",
     {"Menu: Upgrade for 40"},
     // The next upgrades cost more: a paid ending is not met again.
     {Unpaid("Menu: Upgrade for 40", 0, TapFrames),
      {"Menu: Upgrade for 40", 0, TapFrames + 1, true, false},
      {"Menu: Upgrade for 40", 1, {}, true, false},
      {"Menu: Upgrade for 40", 2, {}, true, false}},
     [](Holdings owned, std::string_view) {
         owned.coins -= 40;
         ++owned.upgrades;
         return owned;
     }},
    // The prize is stored with the day as the spin begins; the wheel turns after. Once paid, the day is used: the wheel
    // is met again the next day.
    {.name = "WheelPrize",
     .before = {"WheelOfFortune: Wheel/Spin"},
     .endings = {Unpaid("WheelOfFortune: Wheel/Spin", 0, TapFrames),
                 {"WheelOfFortune: Wheel/Spin", 0, TapFrames + 1},
                 {"WheelOfFortune: Wheel/Spin", 0, 60},
                 {"WheelOfFortune: Wheel/Spin", 1},
                 {"WheelOfFortune: Wheel/Spin", 3}},
     .pays =
         [](Holdings owned, std::string_view) {
             owned.coins += 100;
             owned.cards += 2;
             return owned;
         },
     .isTheNextDay = true,
     .isMetTheNextDay = true,
     .isTheDayPaid = true},
    // The store's pack an ad pays for: its three cards with the ad's claim, before the pack is torn.
    {"StoreAdPack",
     {"Menu: Menu/Store"},
     {Unpaid("Menu: Menu/Store", 3),
      Unpaid("Menu: Menu/Store", 3, 30),
      Unpaid("Menu: Menu/Store", 4),
      {"Menu: Menu/Store", 5},
      {"Menu: Menu/Store", 6},
      {"Menu: Menu/Store", 8}},
     [](Holdings owned, std::string_view) {
         owned.cards += 3;
         return owned;
     }},
    // A pack bought with coins: its price and its cards in one write, before it is torn.
    {"StoreCoinPack",
     {"Menu: buy with coins for 400"},
     // Unpaid, the launch after goes another way, and does not buy this pack in its levels.
     {{"Menu: buy with coins for 400", 0, TapFrames, false, false},
      {"Menu: buy with coins for 400", 0, TapFrames + 1},
      {"Menu: buy with coins for 400", 1},
      {"Menu: buy with coins for 400", 2},
      {"Menu: buy with coins for 400", 4}},
     [](Holdings owned, std::string_view) {
         owned.coins -= 400;
         owned.cards += 4;
         return owned;
     },
     false,
     20},
    // A trade changes the cards of the table's hands, not the player's; this trade is lost and nothing is stored of it.
    {"TradeSettled",
     {"CardTradeMiniGame: accept"},
     {{"CardTradeMiniGame: accept", 0, 10},
      {"CardTradeMiniGame: accept", 1},
      {"CardTradeMiniGame: accept", 3},
      {"FinishFail: comes"}},
     [](Holdings owned, std::string_view) { return owned; }},
    {"TradeForcedByAnAd",
     {"CardTradeMiniGame: Trade/TwoEpics"},
     {{"CardTradeMiniGame: Trade/TwoEpics", 0, 60},
      {"CardTradeMiniGame: Common/Collect", 0, 30},
      {"CardTradeMiniGame: Common/Collect", 0, 150},
      {"CardTradeMiniGame: Common/Collect", 1}},
     [](Holdings owned, std::string_view) { return owned; }},
    {"BookCardAd",
     {"Menu: watch the ad"},
     {Unpaid("Menu: watch the ad", 0, 30),
      Unpaid("Menu: Common/Collect", 0, TapFrames),
      {"Menu: Common/Collect", 0, TapFrames + 1},
      {"Menu: watch the ad", 2},
      {"Menu: watch the ad", 3}},
     [](Holdings owned, std::string_view) {
         ++owned.cards;
         return owned;
     },
     false,
     6,
     364,
     {},
     0,
     // Met again, the menu's ad may be one that pays a room's upgrade.
     [](Holdings owned) {
         ++owned.upgrades;
         return owned;
     }},
    // A stool bought with coins: its price, its level and its seat in the frame of the tap; the stools are swapped
    // after. The next stool costs more, so a paid ending is not met again.
    {"StoolBought",
     {"Menu: Upgrade stools for 80"},
     {Unpaid("Menu: Upgrade stools for 80", 0, TapFrames),
      {"Menu: Upgrade stools for 80", 0, TapFrames + 1, true, false},
      {"Menu: Upgrade stools for 80", 0, 20, true, false},
      {"Menu: Upgrade stools for 80", 1, {}, true, false}},
     [](Holdings owned, std::string_view) {
         owned.coins -= 80;
         ++owned.upgrades;
         ++owned.seats;
         return owned;
     }},
    // A trade that the rival accepts wins the level: the cards exchanged, the level counted with its coins and the
    // meter's step, as it is settled, a second or so after the player's last accept, as the rival answers; the
    // table's turn and the cards' show follow. Level 9 is won only once.
    {"TradeWon",
     {"Menu: level 9 starts"},
     {Unpaid("Menu: level 9 starts", 18),
      Unpaid("Menu: level 9 starts", 18, 30),
      {"Menu: level 9 starts", 18, 120, true, false},
      {"Menu: level 9 starts", 19, {}, true, false}},
     [](Holdings owned, std::string_view) { return Won(owned, 100, 2); },
     false,
     10,
     364,
     {},
     0,
     {},
     6},
    // A deadlock offers to force the trade for an ad: the trade is settled, and the level won, as the ad is claimed;
    // the table turns for about four seconds after. The offer is not met again in the levels after.
    {"TradeForcedAfterADeadlock",
     {"CardTradeMiniGame: Trade/Force"},
     {Unpaid("CardTradeMiniGame: Trade/Force", 0, 30),
      Unpaid("CardTradeMiniGame: Common/Collect", 0, TapFrames),
      {"CardTradeMiniGame: Common/Collect", 0, TapFrames + 1, true, false},
      {"CardTradeMiniGame: Common/Collect", 0, 30, true, false},
      {"CardTradeMiniGame: Common/Collect", 0, 150, true, false},
      // The cards' show, and after its first tap.
      {"CardTradeMiniGame: Common/Collect", 1, {}, true, false},
      {"CardTradeMiniGame: Common/Collect", 2, {}, true, false}},
     [](Holdings owned, std::string_view) { return Won(owned, 100, 4); },
     false,
     2,
     367,
     {},
     0,
     {},
     1},
    // The fail panel's free retry, taken by a player who turns down the paid skip: it pays nothing, and the level is
    // played again.
    {"FailRetry",
     {"FinishFail: comes"},
     {{"FinishFail: Common/Retry", 0, TapFrames},
      {"FinishFail: Common/Retry", 0, TapFrames + 1},
      {"FinishFail: Common/Retry", 0, 30},
      {"FinishFail: Common/Retry", 1},
      {"FinishFail: Common/Retry", 3}},
     [](Holdings owned, std::string_view) { return owned; },
     false,
     2,
     364,
     {"FinishFail: Result/Skip"}},
    // An upgrade that the player cannot afford, paid by an ad: the level, in the frame of the ad's claim; the model is
    // swapped after.
    {.name = "RoomUpgradeByAnAd",
     .before = {"Menu: Upgrade for an ad"},
     .endings = {Unpaid("Menu: Upgrade for an ad", 0, 30),
                 Unpaid("Menu: Upgrade for an ad", 1),
                 Unpaid("Menu: Upgrade for an ad", 2, TapFrames),
                 {"Menu: Upgrade for an ad", 2, TapFrames + 1},
                 {"Menu: Upgrade for an ad", 2, 20},
                 {"Menu: Upgrade for an ad", 3}},
     .pays =
         [](Holdings owned, std::string_view) {
             ++owned.upgrades;
             return owned;
         }},
    // The epic wheel's spin, paid by an ad once the standard prize is in: its prize is drawn and paid in the frame of
    // the ad's claim, and the wheel turns after. The day is used by then: the wheel is met again the next day.
    {.name = "EpicWheelAdSpin",
     .before = {"WheelOfFortune: Wheel/EpicSpin"},
     .endings = {Unpaid("WheelOfFortune: Wheel/EpicSpin", 0, 30),
                 Unpaid("WheelOfFortune: Common/Collect", 0, TapFrames),
                 {"WheelOfFortune: Common/Collect", 0, TapFrames + 1},
                 {"WheelOfFortune: Common/Collect", 0, 60},
                 {"WheelOfFortune: Common/Collect", 0, 260},
                 {"WheelOfFortune: Common/Collect", 1}},
     .pays =
         [](Holdings owned, std::string_view) {
             owned.coins += 500;
             return owned;
         },
     .isTheNextDay = true,
     .avoided = {"WheelOfFortune: close"},
     .isMetTheNextDay = true},
    // The last upgrade of a room, here paid by an ad, completes the room in the frame that pays for the upgrade; the
    // star flies and the bar fills after. Met again at the last upgrade of a later room that the bot pays by an ad.
    {.name = "NextRoom",
     .before = {TheRoomsLastByAnAd},
     .endings = {Unpaid("Menu: Upgrade for an ad, the room's last", 1),
                 {.at = "Menu: Common/Collect", .frames = TapFrames, .isPaid = false, .after = TheRoomsLastByAnAd},
                 {.at = "Menu: Common/Collect", .frames = TapFrames + 1, .after = TheRoomsLastByAnAd},
                 {.at = "Menu: Common/Collect", .frames = 60, .after = TheRoomsLastByAnAd},
                 {.at = "Menu: Common/Collect", .moves = 1, .after = TheRoomsLastByAnAd}},
     .pays =
         [](Holdings owned, std::string_view) {
             ++owned.upgrades;
             ++owned.room;
             return owned;
         },
     .levels = 60,
     .startAt = "Menu: Upgrade for 180"},
    // The full bar's notice of the next room, here over the screen after the next level, and its button, which builds
    // the room: both show what is stored, and pay nothing. From the notice's own text: as it comes up, and once it
    // stands, before its button is pressed. Met again at the notice of the room after, once the bot has completed it.
    {.name = "NextRoomShown",
     .before = {": NewRoom/Title"},
     .endings = {{": NewRoom/Title", 0, 1},
                 {": NewRoom/Title", 0, 20},
                 {": NewRoom/Go", 0, 30},
                 {": NewRoom/Go", 0, TapFrames + 1},
                 {": NewRoom/Go", 0, 60},
                 {": NewRoom/Go", 1}},
     .pays = [](Holdings owned, std::string_view) { return owned; },
     .levels = 60,
     .startAt = "Menu: Upgrade for 180"},
};

/// The second run is counted from its last moment where the row's `before` is met before the ending's text, unless it
/// meets the step by another way than the row's first run: then from the last moment named here, for the row's
/// endings at the text given, or for all of them.
struct MetAgain {
    const char* row;
    const char* endingAt;
    /// Without a text, the second run meets the ending's text at another screen than the step's, and nothing there
    /// can be counted from: only that nothing stored is lost on the way is checked.
    Ending from;
};

const MetAgain MetAgainBy[] = {
    // Level 3 is won once; a later level won is counted from its own start.
    {"LevelWon", nullptr, {" starts"}},
    // The bonus level follows the result panel's last answer, whichever it was, once its coins have flown.
    {"BonusLevel", nullptr, {"Finish", 0, 6}},
    {"Scratch", nullptr, {"Finish", 0, 45}},
    // The next panel of a bonus level's cards that the second run meets is a scratch replay's, not a pick's.
    {"AdPaidPickDrawn", "FinishNewCards: comes", {nullptr}},
    // The first "Collect" of the menu that the second run meets closes a card shown in the book, before any ad.
    {"BookCardAd", "Menu: Common/Collect", {nullptr}},
};

/// Rows whose cards are shown where they are paid, so that none is ever still to be shown: the book turns the card
/// that its ad paid for in place.
constexpr std::string_view CardsShownAsPaid[] = {"BookCardAd"};

Ending MetAgainFrom(const Gain& gain, const Ending& end) {
    for (const MetAgain& metAgain : MetAgainBy) {
        if (std::string_view(metAgain.row) == gain.name &&
            (metAgain.endingAt == nullptr || std::string_view(metAgain.endingAt) == end.at)) {
            return metAgain.from;
        }
    }
    return gain.before;
}

int IndexOf(std::string_view name) {
    return static_cast<int>(std::ranges::find(Gains, name, &Gain::name) - std::begin(Gains));
}

/// Every reward, ended by a quit and by a kill before it pays and at each of its moves and moments after, then
/// launched again and ended during and after what the launch shows, then met and ended at the same place once more.
/// At each ending the save holds exactly what it held before the reward or exactly that and the reward once, counted
/// the second time from the second run's own moment before the step, and owes exactly what it owed, and was paid,
/// less what it showed; a kill is a quit that the program does not hear, so both must leave the same save; and no
/// launch after loses or pays anything.
class EachGain : public Journey, public testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    EachGain() {
        const auto& [index, method] = GetParam();
        isFile = std::string_view(method) == "File";
        Configure("storage.json", {{"saveMethod", method}, {"storagePassPhrase", PassPhrase}});
        Configure("debug_switches.json", {{"IsStoreOpen", true}});
        std::string order;
        for (int lap = 0; lap < 100; ++lap) {
            order += "7,8,7,6,1,";
        }
        Configure("remote_config.json", {{"LevelOrder", order}});
    }

    std::string TextOf(const Engine::Path& data, const std::string& saveKey) const {
        if (!isFile) {
            const Json settings = Engine::ReadJsonFile(data / "settings.json");
            return settings.contains(saveKey) ? settings[saveKey].get<std::string>() : "";
        }
        const std::optional<std::string> bytes = Engine::FileSystem::Read(data / (saveKey + ".bin"));
        return bytes ? Tovarin::Utility::GenericUtilities::SaveFile::Decipher(bytes->substr((*bytes)[0] < 0 ? 2 : 1),
                                                                              PassPhrase)
                     : "";
    }

    Holdings Now(const Engine::Path& data) const {
        const std::string progress = TextOf(data, "GlobalSaveData");
        const std::string room = TextOf(data, "Jestrum.Idle.IdleSaveData");
        const auto number = [](const std::string& text, const char* member) {
            std::smatch found;
            return std::regex_search(text, found, std::regex(fmt::format(R"("{}":(-?[0-9]+))", member)))
                       ? std::stoi(found[1].str())
                       : -1;
        };
        const auto sum = [](const std::string& text, const std::regex& pattern, const auto& valueOf) {
            int total = 0;
            for (auto found = std::sregex_iterator(text.begin(), text.end(), pattern); found != std::sregex_iterator();
                 ++found) {
                total += valueOf(*found);
            }
            return total;
        };
        return {
            .level = number(progress, "_level"),
            .realLevel = number(progress, "realLevelCount"),
            .coins = number(progress, "moneyAmount"),
            .cards = sum(progress, std::regex(R"("count":([0-9]+))"),
                         [](const std::smatch& found) { return std::stoi(found[1].str()); }),
            .meterStep = number(progress, "CurrentStep"),
            .pack = number(progress, "CurrentPackIndex"),
            .leaderboardPoints = number(progress, "TotalPointOnLeaderBoard"),
            // The table, the stools and the book stand of each room (ids ending in 0, 1 and 2) come at level 1, the
            // rest at 0; an object without a record is at its first level.
            .upgrades = sum(room, std::regex(R"("id":([0-9]+),"level":([0-9]+))"),
                            [](const std::smatch& found) {
                                return std::stoi(found[2].str()) - (std::stoi(found[1].str()) % 10 < 3 ? 1 : 0);
                            }),
            // The room's own record only: a stool stored only with the coins is a stool lost.
            .seats = number(room, "StoolCount"),
            .wheelDay =
                number(progress, "WheelOfFortuneLastPlayedDay") +
                10000 * (number(progress, "WheelOfFortuneLastPlayedYear") - YearOf(Gains[std::get<0>(GetParam())])),
            .owedPick = progress.find(R"("packRow":Second)") != std::string::npos  ? 2
                        : progress.find(R"("packRow":First)") != std::string::npos ? 1
                                                                                   : 0,
            .rank = number(progress, "UserRank"),
            .bonusType = progress.find(R"("CurrentBonusLevelType":Scratch)") != std::string::npos ? 1 : 0,
            .room = number(room, "CurrentIdleEnvironmentIndex") +
                    (room.find(R"("IsCurrentRoomCompleted":true)") != std::string::npos ? 1 : 0),
        };
    }

    Owed OwedIn(const Engine::Path& data) const {
        const std::string progress = TextOf(data, "GlobalSaveData");
        std::smatch found;
        if (!std::regex_search(progress, found,
                               std::regex(R"("Unshown":\{"cards":\[([0-9,]*)\],"cardsWithLevelCoins":(true|false),)"
                                          R"("levelCoins":([0-9]+),"coins":([0-9]+))"))) {
            ADD_FAILURE() << "no record of what is still to be shown: " << progress;
            return {};
        }
        const std::string cards = found[1].str();
        return {.cards = cards.empty() ? 0 : static_cast<int>(std::ranges::count(cards, ',')) + 1,
                .levelCoins = std::stoi(found[3].str()),
                .coins = std::stoi(found[4].str())};
    }

    /// The frames that a run of the bot played, from its report.
    static int FramesIn(const std::string& said) {
        std::smatch found;
        return std::regex_search(said, found, std::regex(R"("frames":([0-9]+))")) ? std::stoi(found[1].str()) : 0;
    }

    static int SeedOf(const Gain& gain) { return gain.seed + (gain.isTheNextDay ? 1 : 0); }
    /// The day that the bot plays on with this gain's seed, or that many days later.
    static Engine::Calendar::DateTime DayOf(const Gain& gain, int daysLater = 0) {
        return Engine::Calendar::ToLocal(Playtest::DayOf(static_cast<std::uint64_t>(SeedOf(gain)), daysLater));
    }
    /// The year of the day that the bot plays on with this gain's seed: a wheel's day counts with this year beside it.
    static int YearOf(const Gain& gain) { return DayOf(gain).year; }
    /// Days later than the seed's day on which the second meeting is played.
    static int DaysLaterAgain(const Gain& gain) { return gain.isMetTheNextDay ? 1 : 0; }

    /// What the reward pays from the save `from`, on a run that plays `daysLater` than the seed's day.
    static Holdings Paid(const Gain& gain, const Holdings& from, std::string_view said, int daysLater) {
        Holdings paid = gain.pays(from, said);
        if (gain.isTheDayPaid) {
            // The wheel's day key, as it is stored with the year beside it: the day of the month and 100 times the
            // month, counted on by 10000 a year.
            const Engine::Calendar::DateTime day = DayOf(gain, daysLater);
            paid.wheelDay = day.day + 100 * day.month + 10000 * (day.year - YearOf(gain));
        }
        return paid;
    }

    /// Plays on the data folder until the ending, and ends there; says whether it got there.
    bool PlayTo(const Engine::Path& data, const Gain& gain, const Ending& end, const std::string& by,
                std::optional<int> levels = {}, const Arguments& more = {}) {
        Arguments command{Program::Built("playtest"),
                          "--seed",
                          std::to_string(SeedOf(gain)),
                          "--levels",
                          std::to_string(levels.value_or(gain.levels)),
                          "--data-dir",
                          data,
                          "--config",
                          folder / "config",
                          "--end-at",
                          end.at,
                          "--end-by",
                          by,
                          "--trace"};
        command.insert(command.end(), {"--end-moves", std::to_string(end.moves)});
        if (end.frames) {
            command.insert(command.end(), {"--end-frames", std::to_string(*end.frames)});
        }
        for (const std::string& avoided : gain.avoided) {
            command.insert(command.end(), {"--avoid", avoided});
        }
        if (end.avoided) {
            command.insert(command.end(), {"--avoid", end.avoided});
        }
        if (end.after) {
            command.insert(command.end(), {"--end-after", end.after});
        }
        command.insert(command.end(), more.begin(), more.end());
        Program bot(command);
        const int exitCode = bot.Wait();
        said = bot.Output();
        const bool hasEnded = said.find("Ended ") != std::string::npos;
        EXPECT_EQ(exitCode, hasEnded && by == "kill" ? 128 + SIGKILL : 0) << said;
        EXPECT_EQ(said.find("error:"), std::string::npos) << said;
        return hasEnded;
    }

    /// Launches the game on what an ending left, again and again, each ended by the same signal: as soon as it has
    /// loaded, and at the first frame and two seconds into what it shows first, untouched; none may change what is
    /// stored.
    void LaunchAfter(const Engine::Path& data, const Gain& gain, const std::string& by, const Holdings& left) {
        Owed owed = OwedIn(data);
        LaunchAndEnd(by == "kill" ? SIGKILL : SIGTERM, data);
        EXPECT_EQ(Now(data), left) << "launched and ended once loaded";
        ExpectNoMoreOwed(std::exchange(owed, OwedIn(data)), owed, "launched and ended once loaded");
        for (const int frames : {1, 120}) {
            EXPECT_TRUE(PlayTo(data, gain, {"shown at launch", 0, frames}, by, 0, {"--hands-off"}));
            const std::string where = fmt::format("launched and ended {} frames into its first screen", frames);
            EXPECT_EQ(Now(data), left) << where;
            // What it still owes is what it owed, less exactly what it showed.
            const Owed owedNow = OwedIn(data);
            SCOPED_TRACE(where);
            ExpectOwedExactly(owedNow, left, owed, left, Run(said).ShownSinceTheLaunch());
            owed = owedNow;
        }
    }

    /// Has the bot keep a copy of the data folder in `into` at every moment that `key` names, not only the first.
    static Arguments MarksAt(const Ending& key, const Engine::Path& into) {
        Arguments marking{"--mark-at", key.at, "--mark-moves", std::to_string(key.moves), "--marks-dir", into};
        if (key.frames) {
            marking.insert(marking.end(), {"--mark-frames", std::to_string(*key.frames)});
        }
        return marking;
    }

    /// A run of the bot as its log tells it: its moves and moments, its marks, what it showed, and where it first met
    /// the ending's text.
    class Run {
    public:
        struct Mark {
            int number = 0;
            /// Where the log goes on after the mark was kept.
            std::size_t offset = 0;
            Shown shownSince;
        };

        explicit Run(std::string_view said) {
            std::size_t offset = 0;
            for (const std::string_view line : Engine::SplitText(said, '\n')) {
                offset += line.size() + 1;
                _lines.push_back({line, offset});
            }
            const auto endMet = std::ranges::find_if(
                _lines, [](const Line& line) { return line.text.ends_with("The end's text is met."); });
            _endMet = static_cast<std::size_t>(endMet - _lines.begin());
        }

        /// The copy kept at the Nth mark, and what was shown from there to the run's end.
        std::optional<Mark> MarkKept(int number) const {
            const std::string kept = fmt::format("Mark {} kept.", number);
            for (std::size_t index = 0; index < _lines.size(); ++index) {
                if (_lines[index].text.ends_with(kept)) {
                    return Mark{number, _lines[index].end, ShownFrom(index)};
                }
            }
            return {};
        }

        /// The last mark met at or before the ending's text, once its copy has been kept.
        std::optional<Mark> LastMarkBeforeTheEnd() const {
            std::optional<int> last;
            for (std::size_t index = 0; index < std::min(_endMet, _lines.size()); ++index) {
                std::match_results<std::string_view::const_iterator> found;
                if (std::regex_search(_lines[index].text.begin(), _lines[index].text.end(), found,
                                      std::regex(R"(Mark ([0-9]+) met\.$)"))) {
                    last = std::stoi(found[1].str());
                }
            }
            return last ? MarkKept(*last) : std::nullopt;
        }

        /// The ending's text was met before the menu came: in what the launch showed first of what was owed.
        bool IsTheEndMetAtTheLaunch() const {
            const auto menu = std::ranges::find_if(
                _lines, [](const Line& line) { return line.text.find(" s, Menu: ") != std::string_view::npos; });
            return _endMet < _lines.size() && _endMet < static_cast<std::size_t>(menu - _lines.begin());
        }

        Shown ShownSinceTheLaunch() const { return ShownFrom(0); }

    private:
        struct Line {
            std::string_view text;
            /// Where the next line starts.
            std::size_t end = 0;
        };

        Shown ShownFrom(std::size_t first) const {
            Shown shown;
            for (std::size_t index = first; index < _lines.size(); ++index) {
                std::match_results<std::string_view::const_iterator> found;
                if (std::regex_search(_lines[index].text.begin(), _lines[index].text.end(), found,
                                      std::regex(R"(Shown ([0-9]+) (cards|coins)\.$)"))) {
                    (found[2].str() == "cards" ? shown.cards : shown.coins) += std::stoi(found[1].str());
                }
            }
            return shown;
        }

        std::vector<Line> _lines;
        std::size_t _endMet = 0;
    };

    bool isFile = false;
    /// What the bot said in the last run.
    std::string said;
};

TEST_P(EachGain, IsStoredWholeAndOnceWhetherAQuitOrAKillEndsTheGameAtAnyOfItsMoves) {
    const Gain& gain = Gains[std::get<0>(GetParam())];
    const Engine::Path start = folder / "start";
    {
        // A save to start from: a launch, a day played for the wheel of the next, or a game played up to the gain.
        Arguments command{Program::Built("playtest"),
                          "--seed",
                          std::to_string(gain.seed),
                          "--levels",
                          gain.isTheNextDay ? "1" : "0",
                          "--data-dir",
                          start,
                          "--config",
                          folder / "config"};
        if (gain.startAt) {
            command[4] = std::to_string(gain.startLevels);
            command.insert(command.end(), {"--end-at", gain.startAt, "--end-by", "quit"});
        }
        Program bot(command);
        ASSERT_EQ(bot.Wait(), 0) << bot.Output();
        ASSERT_TRUE(!gain.startAt || bot.Output().find("Ended ") != std::string::npos) << bot.Output();
    }
    const Engine::Path data = folder / "data";
    const Engine::Path marks = folder / "marks";
    const auto playFromStart = [&](const Ending& end, const std::string& by, const Arguments& more = {}) {
        std::filesystem::remove_all(data);
        std::filesystem::copy(start, data, std::filesystem::copy_options::recursive);
        return PlayTo(data, gain, end, by, {}, more);
    };
    ASSERT_TRUE(playFromStart(gain.before, "quit")) << Describe(gain.before);
    const Holdings before = Now(data);

    const Owed owedBefore = OwedIn(data);
    const bool areCardsShownAsPaid = std::ranges::find(CardsShownAsPaid, gain.name) != std::end(CardsShownAsPaid);

    for (const Ending& end : gain.endings) {
        std::map<std::string, Holdings> ended[2];
        for (const std::string by : {"quit", "kill"}) {
            SCOPED_TRACE(fmt::format("ended by {} at {}", by, Describe(end)));
            std::filesystem::remove_all(marks);
            ASSERT_TRUE(playFromStart(end, by, MarksAt(gain.before, marks)));
            const Holdings left = Now(data);
            ended[0][by] = left;
            EXPECT_EQ(left, WithABoardsMove(end.isPaid ? Paid(gain, before, said, 0) : before, left));
            // Counted from the row's first moment before the step, as `before` is.
            const std::optional<Run::Mark> firstMark = Run(said).MarkKept(1);
            EXPECT_TRUE(firstMark || !end.isPaid) << "the run to a paid ending never passed " << Describe(gain.before);
            ExpectOwedExactly(OwedIn(data), left, owedBefore, before, firstMark ? firstMark->shownSince : Shown{},
                              end.isPaid ? gain.cardsGivenAway : 0, areCardsShownAsPaid);
            const Owed owedLeft = OwedIn(data);
            LaunchAfter(data, gain, by, left);
            // Met again from what was left, the second run playing on to the same step. It is counted from its own
            // last moment where the row's starting text is met before the ending's, so that whatever the launch and
            // the levels on the way paid lies before it: there a paid ending holds exactly its gain once more, an
            // unpaid one exactly that moment's save.
            const Engine::Path metAgain = folder / "met again";
            std::filesystem::remove_all(metAgain);
            std::filesystem::copy(data, metAgain, std::filesystem::copy_options::recursive);
            const Ending key = MetAgainFrom(gain, end);
            std::filesystem::remove_all(marks);
            Arguments secondRun = key.at != nullptr ? MarksAt(key, marks) : Arguments{};
            if (DaysLaterAgain(gain) > 0) {
                secondRun.insert(secondRun.end(), {"--days-later", std::to_string(DaysLaterAgain(gain))});
            }
            if (PlayTo(data, gain, end, by, {}, secondRun)) {
                const Holdings again = Now(data);
                ended[1][by] = again;
                // Nothing that was stored is lost on the way.
                const auto kept = [](const Holdings& owned) {
                    return std::array{owned.level,    owned.realLevel,         owned.pack, owned.cards,
                                      owned.upgrades, owned.leaderboardPoints, owned.room};
                };
                const auto keptBefore = kept(left);
                const auto keptAgain = kept(again);
                for (std::size_t index = 0; index < keptAgain.size(); ++index) {
                    EXPECT_GE(keptAgain[index], keptBefore[index])
                        << "met again, lost: " << testing::PrintToString(again) << ", left "
                        << testing::PrintToString(left);
                }
                const Run run(said);
                const std::optional<Run::Mark> met = key.at ? run.LastMarkBeforeTheEnd() : std::nullopt;
                // Which way each second meeting was counted, in the test's report.
                RecordProperty(fmt::format("{} by {}", Describe(end), by),
                               key.at == nullptr              ? "met at another screen"
                               : met                          ? fmt::format("from mark {}", met->number)
                               : run.IsTheEndMetAtTheLaunch() ? "at the launch's show"
                                                              : "not keyed");
                if (key.at == nullptr) {
                    // Met at another screen than the step's: nothing there to count from.
                } else if (met) {
                    const Engine::Path whereMet = marks / std::to_string(met->number);
                    const Holdings from = Now(whereMet);
                    const std::string_view saidSince = std::string_view(said).substr(met->offset);
                    std::vector<Holdings> paidAgain;
                    if (end.isPaid) {
                        for (int more = 0; more <= gain.cardsMoreAgain; ++more) {
                            Holdings paid = Paid(gain, from, saidSince, DaysLaterAgain(gain));
                            paid.cards += more;
                            paidAgain.push_back(paid);
                        }
                    } else {
                        paidAgain.push_back(from);
                    }
                    if (gain.orPaysAgain) {
                        paidAgain.push_back(gain.orPaysAgain(from));
                    }
                    for (Holdings& paid : paidAgain) {
                        paid = WithABoardsMove(paid, again);
                    }
                    EXPECT_THAT(paidAgain, testing::Contains(again))
                        << "met again: " << testing::PrintToString(again) << "\n  where met, at its mark "
                        << met->number << ": " << testing::PrintToString(from);
                    ExpectOwedExactly(OwedIn(data), again, OwedIn(whereMet), from, met->shownSince,
                                      end.isPaid ? gain.cardsGivenAway : 0, areCardsShownAsPaid);
                } else if (run.IsTheEndMetAtTheLaunch()) {
                    // Met while the launch shows what is owed: the launch's show, of exactly what the first ending
                    // left, neither paid again nor lost.
                    EXPECT_EQ(again, left) << "met again at the launch's show";
                    ExpectOwedExactly(OwedIn(data), again, owedLeft, left, run.ShownSinceTheLaunch());
                } else {
                    ADD_FAILURE() << "the second run meets \"" << end.at << "\" with no \"" << key.at
                                  << "\" before it to count from";
                }
                LaunchAndEnd(by == "kill" ? SIGKILL : SIGTERM, data);
                EXPECT_EQ(Now(data), again) << "launched after the second round";
            }
        }
        // An ending that neither run meets again checks nothing the second time, unless the row says so.
        EXPECT_EQ(ended[1].empty(), !end.isMetAgain) << "met again: " << Describe(end);
        EXPECT_EQ(ended[1].size(), ended[1].empty() ? 0U : 2U) << "met again by a quit and a kill: " << Describe(end);
        EXPECT_EQ(ended[0]["kill"], ended[0]["quit"]) << Describe(end);
        EXPECT_EQ(ended[1]["kill"], ended[1]["quit"]) << "met again, " << Describe(end);
    }
}

INSTANTIATE_TEST_SUITE_P(Gains, EachGain,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(Gains))),
                                          testing::Values("StoredSettings")),
                         [](const testing::TestParamInfo<EachGain::ParamType>& info) {
                             return fmt::format("{}By{}", Gains[std::get<0>(info.param)].name, std::get<1>(info.param));
                         });

// A payment that spans the room's file and the coins' file.
INSTANTIATE_TEST_SUITE_P(GainsAsFiles, EachGain,
                         testing::Combine(testing::Values(IndexOf("LevelWon"), IndexOf("RoomUpgrade"),
                                                          IndexOf("StoolBought")),
                                          testing::Values("File")),
                         [](const testing::TestParamInfo<EachGain::ParamType>& info) {
                             return fmt::format("{}By{}", Gains[std::get<0>(info.param)].name, std::get<1>(info.param));
                         });

} // namespace
} // namespace Jestrum
