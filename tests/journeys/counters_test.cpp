#include "journeys/journey.h"

#include <regex>

namespace Jestrum {
namespace {

using Engine::Json;

/// A won level that the bot plays on the real program, ended by a quit or a kill once the win is decided, on its
/// "Cards won!" panel or before, while the game still shows its last moves: the save already holds what the level
/// counts towards the next one and the cards it still has to show; two launches, each ended as it comes past loading,
/// change none of it, and the next run shows the cards before any level starts.
struct WonLevel {
    const char* name;
    /// The level that the order repeats.
    const char* levelId;
    /// What the save must hold from the ending on; none for an empty name.
    const char* field;
    int counted;
    /// Where the run ends: this many moves and then frames after the first move whose trace holds the text.
    const char* endAt = "CardsEarned: comes";
    int endMoves = 0;
    int endFrames = 0;
};

void PrintTo(const WonLevel& won, std::ostream* out) {
    *out << won.name;
}

class CountersJourney : public Journey, public testing::WithParamInterface<std::tuple<WonLevel, bool>> {
protected:
    static constexpr int Seed = 3;

    CountersJourney() {
        Configure("debug_switches.json", {{"IsMainGameTrade", true}});
        std::string order;
        for (int lap = 0; lap < 50; ++lap) {
            order += std::string(std::get<0>(GetParam()).levelId) + ",";
        }
        Configure("remote_config.json", {{"LevelOrder", order}});
    }

    Engine::Path Data() const { return folder / "data"; }

    std::string Save() const {
        const Json settings = Engine::ReadJsonFile(Data() / "settings.json");
        return settings.contains("GlobalSaveData") ? settings["GlobalSaveData"].get<std::string>() : "";
    }

    /// A number of the save; -1 when it holds none.
    int Field(const std::string& name) const {
        const std::string save = Save();
        std::smatch found;
        return std::regex_search(save, found, std::regex("\"" + name + "\":(-?\\d+)")) ? std::stoi(found.str(1)) : -1;
    }

    /// The cards still to be shown.
    int Unshown() const {
        const std::string save = Save();
        std::smatch found;
        if (!std::regex_search(save, found, std::regex(R"("Unshown":\{"cards":\[([^\]]*)\])"))) {
            return -1;
        }
        const std::string ids = found.str(1);
        return ids.empty() ? 0 : static_cast<int>(std::ranges::count(ids, ',')) + 1;
    }

    void ExpectCounted(const WonLevel& won, int unshown, const std::string& moment) const {
        EXPECT_EQ(Field("_level"), 2) << moment;
        if (*won.field != '\0') {
            EXPECT_EQ(Field(won.field), won.counted) << moment;
        }
        EXPECT_EQ(Unshown(), unshown) << moment;
    }
};

TEST_P(CountersJourney, AWonLevelHasCountedAndKeptItsCardsToShowOnItsCardsPanelWhateverEndsTheGame) {
    const auto& [won, isKilled] = GetParam();
    {
        Testing::Program bot(
            Command(Seed, 1,
                    {"--trace", "--end-at", won.endAt, "--end-moves", std::to_string(won.endMoves), "--end-frames",
                     std::to_string(won.endFrames), "--end-by", isKilled ? "kill" : "quit"}));
        const int exitCode = bot.Wait();
        output = bot.Output();
        ASSERT_NE(output.find("Ended "), std::string::npos) << output;
        EXPECT_EQ(exitCode, isKilled ? 128 + SIGKILL : 0) << output;
        EXPECT_EQ(output.find("error:"), std::string::npos) << output;
    }
    const int unshown = Unshown();
    EXPECT_GT(unshown, 0) << "the cards won are still to be shown";
    ExpectCounted(won, unshown, "at the ending");

    for (int launch = 1; launch <= 2; ++launch) {
        LaunchAndEnd(isKilled ? SIGKILL : SIGTERM, Data());
        ExpectCounted(won, unshown, fmt::format("after launch {}", launch));
    }

    // Played on, the launch shows the cards first, and counts nothing again.
    Play(Seed, 1, {"--trace"});
    const std::size_t shown = output.find("CardsEarned: comes");
    ASSERT_NE(shown, std::string::npos) << output;
    EXPECT_LT(shown, output.find("level 2 starts")) << output;
    EXPECT_EQ(Unshown(), 0);
    if (*won.field != '\0') {
        EXPECT_EQ(Field(won.field), won.counted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CountersJourney,
    testing::Combine(testing::Values(WonLevel{"CardRound", "1", "QuestionIndex", 3},
                                     // Six seconds into the last turn, its second card judged:
                                     // the crowd, the meter and the sweep are still to come.
                                     WonLevel{"CardRoundInItsLastTurn", "1", "QuestionIndex", 3,
                                              "CardGameRoom: play card", 2, 360},
                                     WonLevel{"MemoryGame", "8", "MemoryGamePlayCount", 1},
                                     // As the last pair turns up, two seconds before its panel.
                                     WonLevel{"MemoryGameAtItsLastPair", "8", "MemoryGamePlayCount", 1,
                                              "CardMemoryGame: find partner", 4, 10},
                                     // As the verdict on the third line shows, a second
                                     // before the panel.
                                     WonLevel{"MatchGameAsItsVerdictShows", "6", "CurrentEmojiPuzzleLevel", 1,
                                              "MatchGame: link", 5, 40},
                                     WonLevel{"Trade", "7", "", 0}),
                     testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Killed" : "_Quit");
    });

} // namespace
} // namespace Jestrum
