/*
 * Checks how the level manager turns the remote order into levels, and how levels are built,
 * replaced and furnished with pictures in a launched game. The order tests write the static remote
 * text, let the manager decide on it again and read back level ids. The others start a level, or
 * ask for one, and look at the live objects, the textures or the errors that result. Errors that a
 * test provokes are collected with TakeErrors and compared.
 */
#include "game/core/levels/level_manager.h"

#include "engine/assets/assets.h"
#include "engine/core/tasks.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/core/cards/card.h"
#include "game/core/cards/sprite_sequence.h"
#include "game/core/data/remote_configs.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/levels/prefab_name_looker.h"
#include "game/core/levels/resource_system.h"
#include "game_support/game_test.h"

#include <set>

namespace {

using namespace Jestrum;
using testing::ElementsAre;
using testing::HasSubstr;

class LevelManagerTest : public Testing::GameTest {
protected:
    LevelManagerTest() { Launch(); }

    // Level numbers count from 1 and go through the manager's two steps, number to index and index
    // to data, so the ids come back in the order of play.
    static std::vector<int> FirstLevels(const std::string& order, int count) {
        LevelManager& levels = *Game().levelManager;
        RemoteConfigs::LevelOrder = order;
        levels.DecideLevelOrder();

        std::vector<int> ids;
        for (int levelNo = 1; levelNo <= count; ++levelNo) {
            ids.push_back(levels.DecideLevelData(levels.SelectLevelIndexByLevelNo(levelNo))->levelID);
        }
        return ids;
    }
};

TEST_F(LevelManagerTest, TheOrderSkipsWhatIsNoNormalLevelAndThenLoops) {
    Game().levelManager->isRandomActive = false;
    // The empty entry and x are passed over in silence, while 9 is reported. That leaves 1, 7, 6,
    // and with the random draw off, levels 4 and 5 start again at 1, 7.
    EXPECT_THAT(FirstLevels("1, 7,,x,9,6", 5), ElementsAre(1, 7, 6, 1, 7));
    EXPECT_THAT(TakeErrors(), ElementsAre("Invalid level id: 9"));
}

TEST_F(LevelManagerTest, AnOrderWithoutALevelGivesWayToTheBuiltInOne) {
    EXPECT_THAT(FirstLevels("x", 5), ElementsAre(1, 1, 7, 1, 6));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("built-in")));
}

TEST_F(LevelManagerTest, AfterTheOrderEveryLevelButTheTutorialsIsDrawn) {
    auto tutorial = std::make_shared<LevelData>();
    tutorial->levelID = 50;
    tutorial->isTutorial = true;
    // Level 50 has to be in the manager's data before the order "50" is decided on.
    Game().levelManager->levelData.push_back(tutorial);

    const std::vector<int> ids = FirstLevels("50", 300);
    EXPECT_EQ(ids.front(), 50);
    // The first id comes from the order, the other 299 are drawn. The set sorts them and drops
    // repeats, so it shows both that eight levels come up and that 50 does not return.
    EXPECT_THAT(std::set(ids.begin() + 1, ids.end()), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST_F(LevelManagerTest, EveryShippedTemplateBuilds) {
    // The position of a template must equal the number of its type, hence the counter that runs
    // along.
    for (int type = 0; const auto& prefab : ResourceSystem::Instance()->GetAllLevels()) {
        const auto level = Engine::Instantiate(prefab);
        EXPECT_EQ(level->miniGamePrefabType, MiniGamePrefabType(type++));
        EXPECT_TRUE(level->baseMiniGameplayController);
    }
}

TEST_F(LevelManagerTest, TheLevelThatIsReplacedTakesItsPicturesAlong) {
    StartAt(2, 7);
    Relaunch();
    RunSeconds(1.0);
    // A weak pointer, so that the test itself does not keep the picture alive; it expires once the
    // last owner lets go.
    const std::weak_ptr<Engine::Texture> mat = Engine::Assets::LoadTexture("table_games/trade_mat");
    ASSERT_GT(mat.use_count(), 1) << "The swap level lies on it.";

    // Within a frame, as the game does it.
    Engine::MainThread::Post([] { Game().levelManager->CreateBonusLevel(BonusLevelType::PackOpen); });
    RunFrames(2);
    EXPECT_TRUE(mat.expired());
}

TEST_F(LevelManagerTest, EveryTableDealsItsCardsWithHalvedPicturesInAHalfSizeWindow) {
    ASSERT_TRUE(Engine::Canvas::IsDrawnAtHalfOrLess());
    // Match, swap and pairs.
    for (const int levelId : {6, 7, 8}) {
        StartAt(2, levelId);
        Relaunch();
        StartLevel();
        RunSeconds(3.0);
        // Counted so that the test cannot pass on a table where no card was looked at.
        int dealt = 0;
        for (const Engine::Ref<Card>& card : ActiveLevel()->Object()->GetAllInChildren<Card>()) {
            if (!card->Property() || !card->IsActiveAndEnabled()) {
                continue;
            }
            // An animated card shows its picture through a sprite, another one through the
            // override of its mesh material.
            const Engine::TextureHandle picture = card->Property()->IsGif()
                                                      ? card->spriteSequence->spriteRenderer->sprite->texture
                                                      : card->meshRenderer->Override(Card::MemeMaterialIndex).texture;
            // The same name loaded afresh gives the full width to compare with: a picture 512 wide
            // must be shown 256 wide.
            EXPECT_EQ(picture->Width() * 2, Engine::Assets::LoadTexture(picture->Name())->Width()) << levelId;
            ++dealt;
        }
        EXPECT_GT(dealt, 0) << levelId;
    }
}

TEST_F(LevelManagerTest, MissingContentIsNamed) {
    using testing::ThrowsMessage;
    ResourceSystem& resources = *ResourceSystem::Instance();

    EXPECT_ANY_THROW(resources.GetCardsWithIds({1, 999}));
    EXPECT_THAT(TakeErrors(), ElementsAre("Couldn't find the meme card prefab name from the given id 999"));

    // Points the type at a name without a prefab, so the error must quote the name that was looked
    // up.
    resources.nameLooker->nameData.miniGameNameLookup[MiniGamePrefabType::MatchGame] = "gone";
    EXPECT_THAT([&] { resources.GetLevelPrefab(MiniGamePrefabType::MatchGame); },
                ThrowsMessage<Engine::Error>("Couldn't find level prefab at the directory: Levels/gone"));
    EXPECT_THAT([] { Game().levelManager->CreateBonusLevel(BonusLevelType(5)); },
                ThrowsMessage<Engine::ArgumentOutOfRangeError>(HasSubstr("bonusLevelType")));
}

} // namespace
