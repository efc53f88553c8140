#include "engine/assets/localization.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/core/card_round/card_controller.h"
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
/// and are large enough, controls are large enough and clear of the banner, and no card is cut by an edge.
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
        ExpectWholeOrOff(name, ActiveLevel()->Object()->GetAllInChildren<Card>());
    }
};

/// Each card in the hand, as it rests there, is at least a quarter of the screen wide.
void ExpectHandAQuarterWide(const CardController& round) {
    ASSERT_EQ(round.PlayerCards().size(), 3U);
    for (const Ref<PlayerCard>& card : round.PlayerCards()) {
        const SceneObject& body = *card->meshRenderer->Object();
        const Bounds bounds = card->meshRenderer->mesh->LocalBounds();
        const auto onScreen = [&](float x) {
            return Camera::Main()->WorldToScreenPoint(body.TransformPoint({x, bounds.Center().y, bounds.Center().z}));
        };
        const float width = glm::distance(Vec2(onScreen(bounds.min.x)), Vec2(onScreen(bounds.max.x)));
        EXPECT_GE(width / Screen::Size().x, 0.25F) << fmt::format("{}x{}", Screen::Size().x, Screen::Size().y);
    }
}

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
    if (const Ref<CardController> round = ActiveLevel()->Object()->GetInChildren<CardController>()) {
        ExpectHandAQuarterWide(*round);
    }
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
    // Every level at the tallest and the widest shape, in the longest words; the trade's shelf is full from side to
    // side, so it has them in every language.
    for (const Level& level : levels) {
        for (const auto shape : {LevelInLanguage::Shape::Tall, LevelInLanguage::Shape::Wide}) {
            cases.push_back({level, "de", shape});
        }
    }
    for (const char* language : {"en", "es"}) {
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
