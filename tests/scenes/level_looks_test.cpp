#include "engine/assets/localization.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/screens/gameplay/gameplay_panel.h"
#include "game/screens/ui_manager.h"
#include "game_support/pack_test.h"

namespace Jestrum {
namespace {

using namespace Engine;

struct Level {
    const char* name;
    int levelId;
    /// The bonus games come only after a level, when the pack meter is full.
    std::optional<BonusLevelType> bonus;
};

struct LevelInLanguage {
    Level level;
    const char* language;
    /// 9:21 and 3:4 are the tallest and the widest shapes before the picture gets bars; else the design's 9:16.
    enum class Shape { Design, Tall, Wide } shape = Shape::Design;

    std::string Suffix() const { return shape == Shape::Tall ? "_tall" : shape == Shape::Wide ? "_wide" : ""; }
};

/// Opens each kind of level in each language, and holds what is on the screen to the rules of every screen: texts fit
/// and are large enough, and controls are large enough and clear of the banner.
class LevelLooksTest : public Testing::PackTest, public testing::WithParamInterface<LevelInLanguage> {
protected:
    LevelLooksTest() : PackTest(Drawing::Offscreen) {}

    void Inspect(const std::string& phase) {
        const std::string name =
            fmt::format("level_{}_{}{}_{}", GetParam().level.name, GetParam().language, GetParam().Suffix(), phase);
        SaveScreenshot(name);

        const SceneObject& screen = *Screens().gameplayPanel->ActiveMiniGameUI()->Object();
        std::vector<Ref<Text>> texts = screen.GetAllInChildren<Text>();
        texts.push_back(Screens().gameplayPanel->gameInfoText);
        std::ranges::copy(ActiveLevel()->Object()->GetAllInChildren<Text>(), std::back_inserter(texts));
        ExpectReadable(name, texts);
        ExpectLargeAndClearOfTheBanner(name, screen);
        ExpectApart(name, screen.GetAllInChildren<Text>());
    }
};

TEST_P(LevelLooksTest, TextsFitAndTargetsAreLargeAndClearOfTheBanner) {
    const Level& level = GetParam().level;
    Localization::SetLanguage(GetParam().language);
    if (level.bonus) {
        LaunchIntoBonusLevel(*level.bonus);
    } else {
        UseDummyServices();
        StartAt(2, level.levelId);
        Launch();
        StartLevel();
    }
    if (GetParam().shape == LevelInLanguage::Shape::Tall) {
        Screen::SetSize({411.0F, 960.0F});
    } else if (GetParam().shape == LevelInLanguage::Shape::Wide) {
        Screen::SetSize({720.0F, 960.0F});
    }

    RunSeconds(1.5);
    Inspect("a_start");
    // The card game's hand and its offer are out by now, and every table game is dealt.
    RunSeconds(12.5);
    Inspect("b_play");
}

std::vector<LevelInLanguage> AllLevelsInAllLanguages() {
    const std::vector<Level> levels = {
        {"room", 1},
        {"pool", 2},
        {"club", 3},
        {"park", 4},
        {"party", 5},
        {"match", 6},
        {"trade", 7},
        {"memory", 8},
        {"packs", 0, BonusLevelType::PackOpen},
        {"scratch", 0, BonusLevelType::Scratch},
    };
    std::vector<LevelInLanguage> cases;
    for (const char* language : {"en", "es", "de"}) {
        for (const Level& level : levels) {
            cases.push_back({level, language});
        }
    }
    // The card games keep their hand at the bottom edge. The trade's shelf is full from side to side, in the longest
    // words too.
    for (const Level& level : std::span(levels).first(5)) {
        cases.push_back({level, "en", LevelInLanguage::Shape::Tall});
    }
    for (const char* language : {"en", "es", "de"}) {
        for (const auto shape : {LevelInLanguage::Shape::Tall, LevelInLanguage::Shape::Wide}) {
            cases.push_back({levels[6], language, shape});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLooksTest, testing::ValuesIn(AllLevelsInAllLanguages()), [](const auto& info) {
    return fmt::format("{}_{}{}", info.param.level.name, info.param.language, info.param.Suffix());
});

} // namespace
} // namespace Jestrum
