#pragma once

#include "engine/core/range.h"
#include "game/core/data/remote_configs.h"
#include "game/core/levels/level_types.h"
#include "utilities/save/save_attributes.h"

#include <limits>

#include <map>
#include <vector>

struct CardSaveData {
    static constexpr int MostCopies = 100'000'000;
    static constexpr Engine::Range::Of Ranges[] = {{"count", 0, MostCopies}};

    /// The player owns the card.
    bool isOpened = false;
    /// Copies received, less those given away.
    int count = 0;
};
BOOST_DESCRIBE_STRUCT(CardSaveData, (), (isOpened, count))

/// A pack row that a bonus level or an ad has paid for, whose pick is still to come.
enum class OwedPackRow { None, First, Second };
BOOST_DESCRIBE_ENUM(OwedPackRow, None, First, Second)

/// What the player has been paid and has not yet seen. It is stored in the same write as the payment; the next launch
/// shows it, and the end of its show clears it in the same write, so that a quit or a kill during a show brings it
/// again and nothing is paid twice.
struct UnshownGains {
private:
    static std::optional<Engine::Range::Of::Ends> LevelCoinEnds(std::int64_t entry);
    static std::optional<Engine::Range::Of::Ends> CoinEnds(std::int64_t entry);

public:
    /// The one name under which a field of it is told of, wherever it is held: the name its loading gives it.
    static std::string KeyOf(std::string_view field);

    /// What a level pays is a remote value, settled only once the remote values are: until then a level's coins are
    /// held to what any level can pay, and then again to what a level pays in this run, so that the result panel
    /// never takes back what it shows. The coins still to fly are a part of the balance, and are never more: their
    /// row reads the balance, which loading fills and holds before them (`moneyAmount` comes before `Unshown` in the
    /// class's field list, and the rows hold once every field is filled), and a spend lowers them with it.
    static constexpr Engine::Range::Of Ranges[] = {
        {.field = "levelCoins",
         .least = 0,
         .most = Jestrum::RemoteConfigs::MostCoinsPerLevel,
         .content = &LevelCoinEnds},
        {.field = "coins", .least = 0, .most = std::numeric_limits<int>::max(), .content = &CoinEnds}};

    /// Cards given, whose "Cards won!" has not yet been seen, in the order they were drawn.
    std::vector<int> cards;
    /// They came with a bonus level's coins, which their panel shows too.
    bool cardsWithLevelCoins = false;
    /// The coins of a won level, paid as it was counted, whose result panel has not yet been answered.
    int levelCoins = 0;
    /// Coins paid whose flight to the counter has not yet been seen; those of `levelCoins` and of the cards included.
    int coins = 0;
    OwedPackRow packRow = OwedPackRow::None;
    /// The number of the level that owes `levelCoins` or `packRow`, as its level events carry it. Only the last level
    /// counted can owe them.
    int ownerLevel = 0;

    bool operator==(const UnshownGains&) const = default;
};
BOOST_DESCRIBE_STRUCT(UnshownGains, (), (cards, cardsWithLevelCoins, levelCoins, coins, packRow, ownerLevel))

/// A level whose start has been reported and whose end has not. It is stored in the write of its start and cleared in
/// the write of its end, so that each level reports one start and one end: a level counted won before its last
/// animation reports its end as that animation ends, a level made again at launch reports no second start, and one
/// that a quit or a kill ended after it was counted reports its end at the next launch.
struct UnendedLevel {
    /// The highest level number; `GlobalSaveData::MostLevels` is this one.
    static constexpr int MostLevels = 1'000'000;
    /// Eleven days in one level. Far beyond it, the seconds that a remade level goes on from would swallow those of a
    /// frame.
    static constexpr float MostSecondsPlayed = 1'000'000.0F;
    /// A closed record holds level 0, which no level has: an open one with it is of no level counted, and reports
    /// nothing.
    static constexpr Engine::Range::Of Ranges[] = {
        {"level", 0, MostLevels}, {"id", 0, std::numeric_limits<int>::max()}, {"secondsPlayed", 0, MostSecondsPlayed}};

    bool isOpen = false;
    /// The level number and id that its start reported.
    int level = 0;
    int id = 0;
    /// As of the last store of the class.
    float secondsPlayed = 0.0F;
    /// Counted as won, in the write that stores what it won, while its last moves still show: its end is owed.
    bool isWon = false;

    bool operator==(const UnendedLevel&) const = default;
};
BOOST_DESCRIBE_STRUCT(UnendedLevel, (), (isOpen, level, id, secondsPlayed, isWon))

/// The player's progress and settings. The names of the class and its fields are the keys of every stored save.
/// Whatever the player gains is stored by `Store` in the frame that pays for it, with what it cost, and whatever else
/// the game sets here (a counter, a hint seen, a switch) in the frame that sets it: a kill loses no more than a quit.
class GlobalSaveData {
public:
    static constexpr Tovarin::Utility::GenericUtilities::SaveDefinitionClassAttribute SaveDefinition{};
    static constexpr Tovarin::Utility::GenericUtilities::SaveFieldAttribute SaveFields[] = {
        Tovarin::Utility::GenericUtilities::SaveFieldAttribute("_level")};

    /// The level number that reports and tutorials go by; bonus levels advance it too.
    static int Level() { return _level; }
    /// Also tells analytics.
    static void SetLevel(int level);

    // What a player can reach. A stored value beyond it was damaged or edited, and is held to it on loading, so
    // that no counter can overflow however long the game is played afterwards.
    static constexpr int MostLevels = UnendedLevel::MostLevels;
    static_assert(Jestrum::RemoteConfigs::MostPackSteps <= MostLevels, "The stored meter can fill the largest pack.");
    static constexpr int MostCardCopies = CardSaveData::MostCopies;
    static constexpr int MostLeaderboardValue = 1'000'000'000;
    static constexpr int MostStools = 1'000;
    /// -1 stands for "not yet ranked", and for itself alone: a rank once given is from 1 (the top) down.
    static constexpr int Unranked = -1;
    /// The ends of a rank given; nothing while the player is not yet ranked. Loading holds the field where it stands,
    /// so the rank it reads is the one being held; play keeps a climb within these ends by itself.
    static std::optional<Engine::Range::Of::Ends> RankEnds(std::int64_t entry);
    static constexpr Engine::Range::Of Ranges[] = {
        {"_level", 1, MostLevels},
        {"realLevelCount", 1, MostLevels},
        {"QuestionIndex", 0, MostLevels},
        {"CurrentEmojiPuzzleLevel", 0, MostLevels},
        {"CurrentPackIndex", 0, MostLevels},
        {"CurrentStep", 0, MostLevels},
        {"MemoryGamePlayCount", 0, MostLevels},
        {.field = "UserRank", .least = Unranked, .most = MostLeaderboardValue, .content = &RankEnds},
        {"TotalPointOnLeaderBoard", 0, MostLeaderboardValue},
        {"TotalCardPointOnLeaderBoard", Unranked, MostLeaderboardValue},
        {"moneyAmount", 0, std::numeric_limits<int>::max()},
    };

    /// Stores the class now. Each gain calls it once it has changed every field of its payment, gain and cost alike,
    /// so that whatever ends the program afterwards, the next launch finds the gain paid, once. The stores of one
    /// frame reach the stored settings in one write at the frame's end.
    static void Store();

    /// Counts normal levels only, and chooses the next one.
    static inline int realLevelCount = 1;
    /// The level is a retry after a loss, on which the crowd is kinder.
    static inline bool IsLastQuestionFailed = false;
    static inline bool IsVibrationEnabled = false;
    static inline bool IsSoundEnabled = true;
    static inline int QuestionIndex = 0;
    static inline int CurrentEmojiPuzzleLevel = 0;

    static inline int CurrentPackIndex = 0;
    static inline int CurrentStep = 0;
    static inline Jestrum::BonusLevelType CurrentBonusLevelType = Jestrum::BonusLevelType::PackOpen;

    static inline int UserRank = -1;
    static inline int TotalPointOnLeaderBoard = 0;
    static inline int TotalCardPointOnLeaderBoard = -1;
    static inline int CommonCardCount = 0;
    static inline int RareCardCount = 0;
    static inline int EpicCardCount = 0;

    /// Day of the month + 100 × month.
    static inline int WheelOfFortuneLastPlayedDay = 0;
    /// 0 in a save from before years were recorded.
    static inline int WheelOfFortuneLastPlayedYear = 0;

    static inline int moneyAmount = 0;
    /// The seats as an earlier build reads them. This build keeps them with the room (Idle::IdleSaveData::StoolCount)
    /// and sets this along, so that a save taken back to such a build keeps its crowd; it is read only through that
    /// field's row.
    static inline int StoolCount = 4;
    /// By card id. Only the CollectionController changes it.
    static inline std::map<int, CardSaveData> CollectedCardDictionary;
    static inline UnshownGains Unshown;
    static inline UnendedLevel StartedLevel;

    static inline bool isFirstRun = true;
    static inline Jestrum::MiniGamePrefabType LastGameType = Jestrum::MiniGamePrefabType::CardGameRoom;
    static inline bool IsLastGameSuccess = false;
    static inline bool IsMatchTutorialPlayed = false;
    static inline bool IsCollectionBookSwipeTutorialPlayed = false;
    static inline bool IsScratchTutorialPlayed = false;
    static inline int MemoryGamePlayCount = 0;
    static inline bool IsCollectionTutorialShown = false;
    static inline bool IsStoreTutorialShown = false;

private:
    static inline int _level = 1;

    BOOST_DESCRIBE_CLASS(GlobalSaveData, (),
                         (_level, realLevelCount, IsLastQuestionFailed, IsVibrationEnabled, IsSoundEnabled,
                          QuestionIndex, CurrentEmojiPuzzleLevel, CurrentPackIndex, CurrentStep, CurrentBonusLevelType,
                          UserRank, TotalPointOnLeaderBoard, TotalCardPointOnLeaderBoard, CommonCardCount,
                          RareCardCount, EpicCardCount, WheelOfFortuneLastPlayedDay, WheelOfFortuneLastPlayedYear,
                          moneyAmount, StoolCount, CollectedCardDictionary, Unshown, StartedLevel, isFirstRun,
                          LastGameType, IsLastGameSuccess, IsMatchTutorialPlayed, IsCollectionBookSwipeTutorialPlayed,
                          IsScratchTutorialPlayed, MemoryGamePlayCount, IsCollectionTutorialShown,
                          IsStoreTutorialShown),
                         (), ())
};
