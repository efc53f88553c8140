#include "engine/assets/localization.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/card_round/card_controller.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/room/idle_environment.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/room/idle_unlockable.h"
#include "game/core/services/camera_controller.h"
#include "game/screens/gameplay/gameplay_panel.h"
#include "game/screens/menu/card_collection_panel.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/ui_manager.h"
#include "game_support/curtain_check.h"
#include "game_support/pack_test.h"
#include "scenes/room/clear_view.h"
#include "scenes/room/room_files.h"
#include "scenes/theme/stage.h"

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

/// Each kind of level once, the bonus games included.
std::vector<Level> EveryLevel() {
    return {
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
}

std::vector<LevelInLanguage> AllLevelsInAllLanguages() {
    const std::vector<Level> levels = EveryLevel();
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

/// Makes the room of `roomIndex` the current one, with everything in it at its best: the last room so, the others with
/// their stools one short, or they would give way to the next.
void PutRoomAtItsBest(int roomIndex) {
    const int roomId = roomIndex + 1;
    const bool isLastRoom = roomId == std::ssize(Scenes::RoomOrder);
    Idle::IdleSaveData::CurrentIdleEnvironmentIndex = roomIndex;
    for (int id = roomId * 10; id < roomId * 10 + 6; ++id) {
        Idle::IdleSaveData::UnlockablesData[id] = {id, id % 10 == 1 && !isLastRoom ? 2 : 3};
    }
}

/// A level in a room with everything in it at its best, in a window of one shape.
struct LevelInRoom {
    Level level;
    int roomIndex;
    Engine::Vec2 window;

    friend void PrintTo(const LevelInRoom& param, std::ostream* out) {
        *out << param.level.name << " in room " << param.roomIndex + 1 << " at " << param.window.x << " wide";
    }
};

using Testing::ExpectNoSliver;

/// Holds every frame of a game's views to one rule: nothing of the room stands between the camera and the table or a
/// card of the game. It looks from each corner of every drawn piece of the room along the line to the camera, and fails
/// when that line meets the table top or a card's face beyond the corner, on the screen.
class RoomOutOfTheWayTest : public Testing::PackTest, public testing::WithParamInterface<LevelInRoom> {
protected:
    /// A flat face: the top of what a renderer draws, as seen by the game.
    struct Face {
        const MeshRenderer* renderer;
        Bounds bounds;
    };

    static std::vector<Face> FacesToSee(const Idle::IdleEnvironment& room) {
        std::vector<Face> faces;
        const auto add = [&](const MeshRenderer& renderer) {
            if (renderer.IsActiveAndEnabled() && renderer.mesh) {
                faces.push_back({&renderer, renderer.mesh->LocalBounds()});
            }
        };
        for (const Ref<MeshRenderer>& part : room.TableUnlockable()->Object()->GetAllInChildren<MeshRenderer>()) {
            add(*part);
        }
        for (const Ref<Card>& card : ActiveLevel()->Object()->GetAllInChildren<Card>()) {
            if (card->meshRenderer) {
                add(*card->meshRenderer);
            }
        }
        return faces;
    }

    /// Where the line from the camera through `corner` meets the face beyond the corner, when it does.
    static bool IsInFront(Vec3 eye, Vec3 corner, const Face& face) {
        constexpr float Beyond = 1.01F;
        const SceneObject& object = *face.renderer->Object();
        const Vec3 from = object.InverseTransformPoint(eye);
        const Vec3 along = object.InverseTransformPoint(corner) - from;
        if (std::abs(along.y) < 1e-6F) {
            return false;
        }
        const float at = (face.bounds.max.y - from.y) / along.y;
        const Vec3 met = from + along * at;
        return at > Beyond && met.x > face.bounds.min.x && met.x < face.bounds.max.x && met.z > face.bounds.min.z &&
               met.z < face.bounds.max.z;
    }

    void ExpectNothingInFront(const std::string& moment) {
        const Idle::IdleEnvironment& room = *Find<Idle::IdleEnvironmentController>()->ActiveEnvironment();
        const Ref<Camera> camera = Camera::Main();
        const Vec3 eye = camera->Object()->Position();
        const Rect screen{Vec2(0.0F), Screen::Size()};
        const std::vector<Face> faces = FacesToSee(room);
        for (const Ref<MeshRenderer>& piece : Scenes::ClearView::Pieces(room)) {
            if (!piece->IsActiveAndEnabled() || !piece->mesh) {
                continue;
            }
            for (const MeshVertex& vertex : piece->mesh->Data().vertices) {
                const Vec3 corner = piece->Object()->TransformPoint(vertex.position);
                const Vec3 seen = camera->WorldToScreenPoint(corner);
                if (seen.z <= 0.0F || !screen.Contains(Vec2(seen))) {
                    continue;
                }
                for (const Face& face : faces) {
                    if (IsInFront(eye, corner, face)) {
                        ADD_FAILURE() << piece->Object()->name << " stands in front of "
                                      << face.renderer->Object()->name << " " << moment << " at " << seen.x << ","
                                      << seen.y;
                        return;
                    }
                }
            }
        }
    }

    /// Checks each frame of the `seconds` to come.
    void ExpectNothingInFrontFor(double seconds, const std::string& moment) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1);
            ExpectNothingInFront(fmt::format("{} after {} frames", moment, frame + 1));
        }
    }
};

TEST_P(RoomOutOfTheWayTest, NothingOfTheRoomStandsBeforeTheTableOrACardInAnyFrameNorShowsAsASliver) {
    const LevelInRoom& param = GetParam();
    const int roomId = param.roomIndex + 1;
    PutRoomAtItsBest(param.roomIndex);
    Screen::SetSize(param.window);
    if (param.level.bonus) {
        LaunchIntoBonusLevel(*param.level.bonus);
    } else {
        UseDummyServices();
        StartAt(2, param.level.levelId);
        Launch();
        StartLevel();
    }
    // The camera's move onto the game, then the game under way.
    ExpectNothingInFrontFor(2.5, "as the game opens");
    for (int look = 0; look < 6; ++look) {
        RunSeconds(2.0);
        const std::string moment = fmt::format("after {} s", 4.5 + 2.0 * look);
        ExpectNothingInFront(moment);
        ExpectNoSliver(moment);
    }
    SaveScreenshot(fmt::format("room_{}_{}_{}", roomId, param.level.name, param.window.x));
}

/// The room as the menu shows it: the first room as a new player first sees it, and each room with every object at
/// each of the levels that change its look.
struct RoomView {
    int roomIndex;
    /// None: each object at its start, as the room is first seen.
    std::optional<int> level;
    Engine::Vec2 window;

    std::string Look() const { return level ? fmt::format("level_{}", *level) : "fresh"; }

    friend void PrintTo(const RoomView& view, std::ostream* out) {
        *out << "room " << view.roomIndex + 1 << " " << view.Look() << " at " << view.window.x << " wide";
    }
};

class MenuRoomTest : public Testing::PackTest, public testing::WithParamInterface<RoomView> {
protected:
    MenuRoomTest() : PackTest(Drawing::Offscreen) {}

    std::string Shot(const std::string& moment) const {
        const RoomView& view = GetParam();
        return fmt::format("menu_room_{}_{}_{}_{}", view.roomIndex + 1, view.Look(), view.window.x, moment);
    }

    /// Taps the button, then holds every frame of the camera's move to the rule, and the view it comes to rest on.
    void MoveBy(const Ref<Button>& button, CameraController::CameraType to, const std::string& view) {
        const CameraController& cameras = *Find<CameraController>();
        constexpr int MostFrames = 240;
        for (int wait = 0; wait < MostFrames && !button->IsActiveAndEnabled(); ++wait) {
            RunFrames(1);
        }
        ASSERT_TRUE(button->IsActiveAndEnabled()) << "the way to " << view;
        TapOn(*button);
        int frame = 0;
        for (; frame < MostFrames && (cameras.ActiveCameraType() != to || cameras.brain->IsBlending()); ++frame) {
            RunFrames(1);
            ExpectNoSliver(fmt::format("in frame {} of the move to {}", frame, view));
            if (frame % 20 == 10) {
                SaveScreenshot(Shot(fmt::format("to_{}_{:03}", view, frame)));
            }
        }
        ASSERT_LT(frame, MostFrames) << "the camera comes to rest on " << view;
        RunSeconds(0.5);
        ExpectNoSliver("at rest on " + view);
        SaveScreenshot(Shot(view));
    }
};

TEST_P(MenuRoomTest, NothingOfTheRoomShowsAsASliverInTheMenuNorOnTheWayToTheBookOrTheStore) {
    const RoomView& view = GetParam();
    Screen::SetSize(view.window);
    const bool isNewPlayer = view.roomIndex == 0 && !view.level;
    if (!isNewPlayer) {
        const int roomId = view.roomIndex + 1;
        const bool isLastRoom = roomId == std::ssize(Scenes::RoomOrder);
        Idle::IdleSaveData::CurrentIdleEnvironmentIndex = view.roomIndex;
        if (view.level) {
            // The stools of a room before the last one short of their best, or the room would give way to the next.
            for (int id = roomId * 10; id < roomId * 10 + 6; ++id) {
                Idle::IdleSaveData::UnlockablesData[id] = {id, id % 10 == 1 && !isLastRoom ? std::min(*view.level, 2)
                                                                                           : *view.level};
            }
        }
        StartAt(2);
        GlobalSaveData::IsCollectionBookSwipeTutorialPlayed = true;
    }
    Launch();
    RunSeconds(1.0);
    ExpectNoSliver("in the menu");
    SaveScreenshot(Shot("room"));

    if (isNewPlayer) {
        return; // A new player has neither the book nor the store yet.
    }
    using enum CameraController::CameraType;
    const auto& menu = *Find<UI::MenuPanel>();
    ASSERT_NO_FATAL_FAILURE(MoveBy(menu.collectionButton, CollectionCamera, "book"));
    ASSERT_NO_FATAL_FAILURE(MoveBy(Find<UI::CardCollectionPanel>()->closeButton, IdleCamera, "room_from_the_book"));
    ASSERT_NO_FATAL_FAILURE(MoveBy(menu.storeButton, StoreCamera, "store"));
    MoveBy(menu.roomButton, IdleCamera, "room_from_the_store");
}

std::vector<RoomView> EveryRoomViewInTheMenu() {
    constexpr int MostLevel = 3;
    std::vector<RoomView> views;
    for (const Engine::Vec2& window : {Vec2(411.0F, 960.0F), Vec2(540.0F, 960.0F), Vec2(720.0F, 960.0F)}) {
        for (int room = 0; room < 3; ++room) {
            views.push_back({room, std::nullopt, window});
            for (int level = 1; level <= MostLevel; ++level) {
                views.push_back({room, level, window});
            }
        }
    }
    return views;
}

INSTANTIATE_TEST_SUITE_P(Rooms, MenuRoomTest, testing::ValuesIn(EveryRoomViewInTheMenu()), [](const auto& info) {
    return fmt::format("room_{}_{}_{}_wide", info.param.roomIndex + 1, info.param.Look(), info.param.window.x);
});

/// A camera move of a game, from what sets it off until the camera has rested on the view for a while.
struct GameMove {
    enum class Kind { RoundStart, Scratch, Match, Memory, Trade, Packs, BackToTheRoom } kind;
    const char* name;
    int roomIndex;
    Engine::Vec2 window;

    friend void PrintTo(const GameMove& move, std::ostream* out) {
        *out << move.name << " in room " << move.roomIndex + 1 << " at " << move.window.x << " wide";
    }
};

/// Every frame of each of the games' camera moves, in a room at its best with a full crowd, holds to the rules of
/// every view: nothing of the room shows as a sliver at an edge, and no one of the crowd stands cut by the top edge
/// below a curtain that the game's screen hangs.
class GameMoveTest : public Testing::PackTest, public testing::WithParamInterface<GameMove> {
protected:
    GameMoveTest() : PackTest(Drawing::Offscreen) {}

    void SetUp() override {
        const GameMove& move = GetParam();
        PutRoomAtItsBest(move.roomIndex);
        Idle::IdleSaveData::StoolCount = 6;
        Screen::SetSize(move.window);
    }

    /// Runs to the menu with a level of the kind on the table and the crowd in its seats, and presses play.
    void PlayLevel(int levelId) {
        UseDummyServices();
        StartAt(2, levelId);
        Launch();
        RunSeconds(3.0);
        TapOn(*Screens().menuPanel->startButton);
    }

    void OpenBonusLevel(BonusLevelType type) {
        StartAt(6);
        LaunchWithAds();
        RunSeconds(3.0);
        StartBonusLevel(type);
    }

    /// Judges the frame just run; a few are shot.
    void JudgeFrame(int frame) {
        const GameMove& move = GetParam();
        const std::string moment = fmt::format("in frame {} of {}", frame, move.name);
        Testing::ExpectNoSliver(moment);
        const Ref<BaseMiniGameUI> screen = Screens().gameplayPanel->ActiveMiniGameUI();
        const Ref<SceneObject> curtain = screen ? screen->Object()->Find(Theme::CurtainName) : Ref<SceneObject>();
        Testing::ExpectNoDrawnFigureCutByTheTop(curtain.Get(), moment);
        // And the first frame that fails, to be seen.
        const bool isFirstFault = HasFailure() && !_isFaultShot;
        _isFaultShot = _isFaultShot || isFirstFault;
        if (frame % 30 == 0 || isFirstFault) {
            SaveScreenshot(fmt::format("move_{}_{}_{}_{:03}", move.name, move.roomIndex + 1, move.window.x, frame));
        }
    }

    /// Judges each of the frames to come.
    void JudgeFrames(int frames, int first = 1) {
        for (int frame = first; frame < first + frames; ++frame) {
            RunFrames(1);
            JudgeFrame(frame);
        }
    }

    /// Judges each frame from the tap until the opponent sits in its seat and the player's turn is open, and a second
    /// after.
    void JudgeTheRoundsOpening() {
        constexpr int MostFrames = 20 * 60;
        constexpr int After = 60;
        const auto isRoundOn = [this] {
            const Ref<OpponentCharacter> opponent = Find<CharacterController>()->Opponent();
            const Ref<CardController> cards = Find<CardController>();
            return opponent && opponent->Object()->IsActiveInHierarchy() &&
                   opponent->Object()->LocalPosition().y == 0.0F && cards && cards->IsWaitingForPlay();
        };
        // The opponent passes the top edge falling fast, hidden while it is cut; one that hangs there is a fault even
        // though nothing cut is drawn.
        constexpr int MostFramesCut = 15;
        int framesCut = 0;
        int frame = 1;
        for (; frame <= MostFrames && !isRoundOn(); ++frame) {
            RunFrames(1);
            JudgeFrame(frame);
            const Ref<OpponentCharacter> opponent = Find<CharacterController>()->Opponent();
            if (opponent && opponent->Object()->IsActiveInHierarchy() &&
                Scenes::ClearView::IsCutByTheTop(*Camera::Main(), *opponent->skinnedMeshRenderer,
                                                 Scenes::ClearView::NothingCovered())) {
                ++framesCut;
            }
        }
        ASSERT_TRUE(isRoundOn()) << "the opponent sits in its seat and the round is on";
        EXPECT_LE(framesCut, MostFramesCut) << "frames that the opponent hangs cut by the top edge";
        for (const int last = frame + After; frame < last; ++frame) {
            RunFrames(1);
            JudgeFrame(frame);
        }
    }

    bool _isFaultShot = false;
};

TEST_P(GameMoveTest, NoFrameOfTheMoveShowsASliverOrAFigureCutBelowTheCurtain) {
    using enum GameMove::Kind;
    constexpr int MoveAndRest = 150;
    switch (GetParam().kind) {
    case RoundStart:
        PlayLevel(3);
        JudgeTheRoundsOpening();
        return;
    case Match: PlayLevel(6); break;
    case Trade: PlayLevel(7); break;
    case Memory: PlayLevel(8); break;
    case Scratch: OpenBonusLevel(BonusLevelType::Scratch); break;
    case Packs: OpenBonusLevel(BonusLevelType::PackOpen); break;
    case BackToTheRoom:
        PlayLevel(6);
        RunSeconds(3.0);
        TapOn(*Screens().gameplayPanel->ActiveMiniGameUI()->homeButton);
        RunFrames(1);
        JudgeFrame(1);
        // The tap took: the camera is on its way to the room.
        ASSERT_EQ(Find<CameraController>()->ActiveCameraType(), CameraController::CameraType::IdleCamera);
        ASSERT_TRUE(Find<CameraController>()->brain->IsBlending());
        JudgeFrames(MoveAndRest - 1, 2);
        return;
    }
    JudgeFrames(MoveAndRest);
}

std::vector<GameMove> EveryGameMove() {
    using enum GameMove::Kind;
    const std::vector<std::pair<GameMove::Kind, const char*>> moves = {
        {RoundStart, "round_start"},  {Scratch, "scratch"}, {Match, "match"},
        {Memory, "memory"},           {Trade, "trade"},     {Packs, "packs"},
        {BackToTheRoom, "back_home"},
    };
    std::vector<GameMove> cases;
    int room = 0;
    for (const auto& [kind, name] : moves) {
        for (const Engine::Vec2& window : {Vec2(411.0F, 960.0F), Vec2(540.0F, 960.0F), Vec2(720.0F, 960.0F)}) {
            // Each move in each shape, and in turn in each room.
            cases.push_back({kind, name, room++ % 3, window});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Moves, GameMoveTest, testing::ValuesIn(EveryGameMove()), [](const auto& info) {
    return fmt::format("{}_in_room_{}_{}_wide", info.param.name, info.param.roomIndex + 1, info.param.window.x);
});

std::vector<LevelInRoom> EveryLevelInEveryRoom() {
    const std::vector<Level> levels = EveryLevel();
    std::vector<LevelInRoom> cases;
    for (int room = 0; room < 3; ++room) {
        for (const Level& level : levels) {
            for (const Engine::Vec2& window : {Vec2(411.0F, 960.0F), Vec2(540.0F, 960.0F), Vec2(720.0F, 960.0F)}) {
                cases.push_back({level, room, window});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, RoomOutOfTheWayTest, testing::ValuesIn(EveryLevelInEveryRoom()), [](const auto& info) {
    return fmt::format("{}_in_room_{}_{}_wide", info.param.level.name, info.param.roomIndex + 1, info.param.window.x);
});

} // namespace
} // namespace Jestrum
