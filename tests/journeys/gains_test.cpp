#include "journeys/journey.h"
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

    bool operator==(const Holdings&) const = default;
};

void PrintTo(const Holdings& owned, std::ostream* out) {
    *out << fmt::format("level {} ({} overall), {} coins, {} cards, meter {} of pack {}, {} points, {} upgrades, {} "
                        "seats, wheel day {}",
                        owned.level, owned.realLevel, owned.coins, owned.cards, owned.meterStep, owned.pack,
                        owned.leaderboardPoints, owned.upgrades, owned.seats, owned.wheelDay);
}

/// One reward: the move of the bot that leads to it, and how many moves of it follow.
struct Gain {
    const char* name;
    /// As the bot's trace names it: "<scene>: <move>".
    const char* move;
    int moves;
    /// What the reward has given by its last move, over the save as its first move came, or over the save that the
    /// run started from.
    std::function<bool(const Holdings& before, const Holdings& last)> isPaid;
    /// Paid before its first move comes, as a level is as it ends.
    bool isPaidAhead = false;
    /// A day played before, so that the next day's launch offers the wheel.
    bool isTheNextDay = false;
    /// Whether a second run meets it again once its first move has been made: once a day, or whenever the bot's choices
    /// lead there.
    bool isOnceADay = false;
};

const Gain Gains[] = {
    {"LevelWon", "FinishSuccess", 2,
     [](const Holdings& before, const Holdings& last) {
         return last.level > before.level && last.coins >= before.coins + 100 &&
                (last.meterStep != before.meterStep || last.pack != before.pack);
     },
     true},
    {"AdPaidMultiplier", "FinishSuccess: watch the ad", 3,
     [](const Holdings& before, const Holdings& last) { return last.coins > before.coins; }},
    {"PackPick", "PackSelectionGame: pick pack", 3,
     [](const Holdings& before, const Holdings& last) { return last.cards > before.cards; }, true},
    {"AdPaidPick", "PackSelectionGame: PackSelection/Accept", 3,
     [](const Holdings& before, const Holdings& last) { return last.cards > before.cards; }},
    {"Scratch", "CardScratchGame: pick", 3,
     [](const Holdings& before, const Holdings& last) {
         return last.cards >= before.cards + 3 && last.coins >= before.coins + 100;
     },
     true},
    {"ScratchReplay", "CardScratchGame: Scratch/Accept", 3},
    // The panel of a bonus level's cards and coins, which the level counts before it shows.
    {"CardsWonPanel", "FinishNewCards: Common/Collect", 2,
     [](const Holdings& before, const Holdings& last) {
         return last.level > before.level && last.cards > before.cards && last.coins >= before.coins + 100;
     },
     true},
    {"LeaderboardBoost", "LeaderBoardTime: Leaderboard/Boost", 3,
     [](const Holdings& before, const Holdings& last) { return last.leaderboardPoints > before.leaderboardPoints; }},
    {"RoomUpgrade", "Menu: Upgrade", 2,
     [](const Holdings& before, const Holdings& last) {
         return last.upgrades > before.upgrades && last.coins < before.coins;
     }},
    {"WheelPrize", "WheelOfFortune: Wheel/Spin", 3,
     [](const Holdings& before, const Holdings& last) {
         return (last.coins > before.coins || last.cards > before.cards) && last.wheelDay != before.wheelDay;
     },
     false, true, true},
    {"StoreAdPack", "Menu: Menu/Store", 5},
    {"TradeSettled", "CardTradeMiniGame: accept", 3},
    {"TradeForcedByAnAd", "CardTradeMiniGame: Trade/TwoEpics", 3},
    {"ContinuedLevel", "FinishFail: watch the ad", 2},
    {"BookCardAd", "Menu: watch the ad", 2},
};

int IndexOf(std::string_view name) {
    return static_cast<int>(std::ranges::find(Gains, name, &Gain::name) - std::begin(Gains));
}

/// Every reward, ended by a quit and by a kill at each of its moves, then launched again and counted, then met and
/// ended at the same move once more. A kill is a quit that the program does not hear: both must leave the same save,
/// the launch after must neither lose nor pay anything, and what was paid is paid once.
class EachGain : public Journey, public testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    static constexpr int Seed = 364;
    static constexpr int Levels = 6;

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
        const int seats = number(room, "StoolCount");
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
            .seats = seats >= 0 ? seats : number(progress, "StoolCount"),
            .wheelDay = number(progress, "WheelOfFortuneLastPlayedDay"),
        };
    }

    /// Plays on the data folder until the gain's move, and ends there after `step` of its moves (0: before its first);
    /// says whether it got there.
    bool PlayTo(const Engine::Path& data, const Gain& gain, int step, const std::string& ending) {
        Program bot({Program::Built("playtest"), "--seed", std::to_string(Seed + (gain.isTheNextDay ? 1 : 0)),
                     "--levels", std::to_string(Levels), "--data-dir", data, "--config", folder / "config", "--end-at",
                     gain.move, "--end-moves", std::to_string(step), "--end-by", ending});
        const int exitCode = bot.Wait();
        const std::string said = bot.Output();
        const bool hasEnded = said.find("Ended ") != std::string::npos;
        EXPECT_EQ(exitCode, hasEnded && ending == "kill" ? 128 + SIGKILL : 0) << said;
        EXPECT_EQ(said.find("error:"), std::string::npos) << said;
        return hasEnded;
    }

    bool isFile = false;
};

TEST_P(EachGain, IsStoredWholeAndOnceWhetherAQuitOrAKillEndsTheGameAtAnyOfItsMoves) {
    const Gain& gain = Gains[std::get<0>(GetParam())];
    const Engine::Path start = folder / "start";
    {
        // A save to start from: a launch, or a day played for the wheel of the next.
        Program bot({Program::Built("playtest"), "--seed", std::to_string(Seed), "--levels",
                     gain.isTheNextDay ? "1" : "0", "--data-dir", start, "--config", folder / "config"});
        ASSERT_EQ(bot.Wait(), 0) << bot.Output();
    }
    const Holdings started = Now(start);

    const std::string endings[] = {"quit", "kill"};
    std::vector<Holdings> firstRound;
    std::vector<Holdings> secondRound;
    for (int step = 0; step <= gain.moves; ++step) {
        std::map<std::string, Holdings> ended[2];
        for (const std::string& ending : endings) {
            SCOPED_TRACE(fmt::format("ended by {} at move {}", ending, step));
            const Engine::Path data = folder / ending;
            std::filesystem::remove_all(data);
            std::filesystem::copy(start, data, std::filesystem::copy_options::recursive);
            const int signal = ending == "kill" ? SIGKILL : SIGTERM;

            for (int round = 0; round < 2; ++round) {
                const bool isMet = PlayTo(data, gain, step, ending);
                if (round == 0 || gain.isPaidAhead) {
                    // A level comes in every run.
                    ASSERT_TRUE(isMet) << "round " << round;
                } else if (gain.isOnceADay) {
                    EXPECT_EQ(isMet, step == 0) << "offered again the same day";
                }
                ended[round][ending] = Now(data);
                // Launched again: nothing is lost and nothing comes twice.
                LaunchAndEnd(signal, data);
                EXPECT_EQ(Now(data), ended[round][ending]) << "round " << round;
            }
        }
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(ended[round]["kill"], ended[round]["quit"]) << "round " << round << ", move " << step;
        }
        firstRound.push_back(ended[0]["quit"]);
        secondRound.push_back(ended[1]["quit"]);
    }
    if (!gain.isPaid) {
        return;
    }
    const Holdings& before = gain.isPaidAhead ? started : firstRound.front();
    EXPECT_TRUE(gain.isPaid(before, firstRound.back())) << testing::PrintToString(before) << "\n"
                                                        << testing::PrintToString(firstRound.back());
    if (gain.isPaidAhead) {
        // Met again on the save that the first round left.
        EXPECT_TRUE(gain.isPaid(firstRound.back(), secondRound.back()))
            << testing::PrintToString(firstRound.back()) << "\n"
            << testing::PrintToString(secondRound.back());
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
                         testing::Combine(testing::Values(IndexOf("LevelWon"), IndexOf("RoomUpgrade")),
                                          testing::Values("File")),
                         [](const testing::TestParamInfo<EachGain::ParamType>& info) {
                             return fmt::format("{}By{}", Gains[std::get<0>(info.param)].name, std::get<1>(info.param));
                         });

} // namespace
} // namespace Jestrum
