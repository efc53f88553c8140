#include "scenes/room/clear_view.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/room/idle_environment.h"
#include "game/core/room/idle_environment_controller.h"
#include "game_support/game_test.h"

#include <glm/gtc/quaternion.hpp>

namespace Jestrum::Scenes {
namespace {

using namespace Engine;

/// A figure of the crowd stood where the screen shows it, in shares of its own height on the screen.
struct Stance {
    const char* name;
    /// How far below the top edge its feet are; above the edge when negative.
    float feetBelowTheTop;
    /// Where the curtain's lowest picture ends, below the top edge; none when negative.
    float curtainBelowTheTop;
    /// The figure leans out of the picture at the left, head first.
    bool leansOutAtTheSide;
    bool isCut;

    friend void PrintTo(const Stance& stance, std::ostream* out) { *out << stance.name; }
};

class FigureCutByTheTopTest : public Testing::GameTest, public testing::WithParamInterface<Stance> {};

TEST_P(FigureCutByTheTopTest, AFigureIsCutWhenItsHeadIsPastTheTopEdgeAndNoCurtainHidesIt) {
    const Stance& stance = GetParam();
    Screen::SetSize({540.0F, 960.0F});
    UseDummyServices();
    StartAt(2, 6);
    Launch();
    RunSeconds(3.0);
    const Camera& camera = *Camera::Main();
    const Ref<Character> member = Find<CharacterController>()->ActiveCharacters().front();
    const MeshRenderer& figure = *member->skinnedMeshRenderer;
    const Bounds bounds = figure.mesh->LocalBounds();
    const auto seen = [&](float height) {
        return camera.WorldToScreenPoint(
            figure.Object()->TransformPoint({bounds.Center().x, height, bounds.Center().z}));
    };
    ASSERT_GT(seen(bounds.max.y).y - seen(bounds.min.y).y, 50.0F) << "the figure stands in the room's view";
    const float depth = seen(bounds.min.y).z;
    const float top = Screen::Size().y;

    if (stance.leansOutAtTheSide) {
        member->Object()->SetRotation(glm::angleAxis(glm::radians(40.0F), camera.Object()->Forward()) *
                                      member->Object()->Rotation());
    }
    // Twice, as the figure's height on the screen changes a little with its place on it.
    const float feetX = stance.leansOutAtTheSide ? 10.0F : Screen::Size().x / 2.0F;
    float height = 0.0F;
    for (int pass = 0; pass < 2; ++pass) {
        height = seen(bounds.max.y).y - seen(bounds.min.y).y;
        const Vec3 feet = camera.ScreenToWorldPoint({feetX, top - stance.feetBelowTheTop * height, depth});
        member->Object()->SetPosition(
            member->Object()->Position() + feet -
            figure.Object()->TransformPoint({bounds.Center().x, bounds.min.y, bounds.Center().z}));
    }
    if (stance.feetBelowTheTop > 0.0F && stance.feetBelowTheTop < 1.0F) {
        ASSERT_GT(seen(bounds.max.y).y, top) << "the top of the hair is past the edge";
    }
    if (stance.leansOutAtTheSide) {
        ASSERT_LT(seen(bounds.max.y).x, 0.0F) << "the head is out of the picture at the side";
    }

    const Rect covered = stance.curtainBelowTheTop < 0.0F
                             ? ClearView::NothingCovered()
                             : Rect{Vec2(0.0F, top - stance.curtainBelowTheTop * height), Vec2(Screen::Size().x, top)};
    EXPECT_EQ(ClearView::IsCutByTheTop(camera, figure, covered), stance.isCut);
}

INSTANTIATE_TEST_SUITE_P(Stances, FigureCutByTheTopTest,
                         testing::Values(Stance{"whole_in_the_picture", 1.05F, -1.0F, false, false},
                                         Stance{"only_the_hair_cut", 0.9F, -1.0F, false, true},
                                         Stance{"the_face_cut", 0.5F, -1.0F, false, true},
                                         Stance{"the_face_cut_behind_the_curtain", 0.5F, 0.7F, false, false},
                                         Stance{"the_face_cut_below_the_curtain", 0.5F, 0.3F, false, true},
                                         Stance{"the_face_cut_leaning_out_at_the_side", 0.5F, -1.0F, true, true},
                                         Stance{"leaning_out_at_the_side_behind_the_curtain", 0.5F, 0.7F, true, false},
                                         Stance{"wholly_above_the_picture", -0.1F, -1.0F, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A flat piece set up before a camera by where the screen shows its corners, at 540 by 960.
struct PieceOnScreen {
    const char* name;
    /// The screen's corners of the piece, at the depth of ten; or, when `reachesBehind`, its near edge only.
    Vec2 min;
    Vec2 max;
    /// The piece lies flat and runs back from its near edge to behind the camera, as a plank under it would.
    bool reachesBehind;
    bool isSliver;

    friend void PrintTo(const PieceOnScreen& piece, std::ostream* out) { *out << piece.name; }
};

class SliverTest : public Testing::GameTest, public testing::WithParamInterface<PieceOnScreen> {};

TEST_P(SliverTest, APieceIsASliverWhenTheEdgesLeaveAStripOrATinyShareOfItInSight) {
    constexpr float Depth = 10.0F;
    const PieceOnScreen& param = GetParam();
    Screen::SetSize({540.0F, 960.0F});
    const Ref<Camera> camera = SceneObject::Create("Camera")->Add<Camera>();
    const auto at = [&](Vec2 point) { return camera->ScreenToWorldPoint(Vec3(point, Depth)); };
    Geometry plank;
    if (param.reachesBehind) {
        // The near edge at the depth of ten, the far one as far behind the camera, at the same height.
        const Vec3 left = at({param.min.x, param.max.y});
        const Vec3 right = at({param.max.x, param.max.y});
        for (const Vec3& point : {left, right, Vec3(left.x, left.y, -Depth), Vec3(right.x, right.y, -Depth)}) {
            plank.vertices.push_back({.position = point});
        }
    } else {
        for (const Vec2& corner :
             {param.min, Vec2(param.max.x, param.min.y), Vec2(param.min.x, param.max.y), param.max}) {
            plank.vertices.push_back({.position = at(corner)});
        }
    }
    plank.slots = {{0, 1, 2, 1, 3, 2}};
    const Ref<MeshRenderer> piece = SceneObject::Create("Piece")->Add<MeshRenderer>();
    piece->mesh = std::make_shared<Mesh>(plank);

    EXPECT_EQ(ClearView::IsCutToASliver(*camera, *piece), param.isSliver);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, SliverTest,
    testing::Values(
        PieceOnScreen{"whole_in_the_middle", {100.0F, 400.0F}, {200.0F, 500.0F}, false, false},
        PieceOnScreen{"half_out_at_the_right", {440.0F, 400.0F}, {640.0F, 600.0F}, false, false},
        PieceOnScreen{"a_strip_at_the_left", {-90.0F, 400.0F}, {10.0F, 500.0F}, false, true},
        PieceOnScreen{"wider_than_a_strip_at_the_left", {-80.0F, 400.0F}, {20.0F, 500.0F}, false, false},
        PieceOnScreen{"a_corner_in_sight", {-180.0F, -180.0F}, {20.0F, 20.0F}, false, true},
        PieceOnScreen{"wholly_out_of_sight", {-300.0F, 400.0F}, {-100.0F, 500.0F}, false, false},
        PieceOnScreen{"wider_than_the_screen_a_strip_at_the_top", {-100.0F, 950.0F}, {640.0F, 1100.0F}, false, true},
        PieceOnScreen{"wider_than_the_screen_half_in", {-100.0F, 700.0F}, {640.0F, 1100.0F}, false, false},
        PieceOnScreen{"larger_than_the_screen_every_way", {-100.0F, -100.0F}, {640.0F, 1100.0F}, false, false},
        PieceOnScreen{"behind_the_camera_a_strip_at_the_bottom", {100.0F, 0.0F}, {300.0F, 10.0F}, true, true},
        PieceOnScreen{"behind_the_camera_well_in_sight", {100.0F, 0.0F}, {300.0F, 200.0F}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

class ClearViewAtRestTest : public Testing::GameTest {
protected:
    static Rect OnScreen(const MeshRenderer& piece) {
        Rect rect{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        for (const MeshVertex& vertex : piece.mesh->Data().vertices) {
            const Vec2 seen(Camera::Main()->WorldToScreenPoint(piece.Object()->TransformPoint(vertex.position)));
            rect.min = glm::min(rect.min, seen);
            rect.max = glm::max(rect.max, seen);
        }
        return rect;
    }

    /// Moves the piece sideways until only a few pixels of it are left in sight at the left edge.
    static void PushToTheLeftEdge(const MeshRenderer& piece) {
        const Camera& camera = *Camera::Main();
        for (int pass = 0; pass < 3; ++pass) {
            const Vec2 center = OnScreen(piece).Center();
            const float depth = camera.WorldToScreenPoint(piece.Object()->Position()).z;
            const Vec2 to = center + Vec2(6.0F - OnScreen(piece).max.x, 0.0F);
            SceneObject& object = *piece.Object();
            object.SetPosition(object.Position() + camera.ScreenToWorldPoint(Vec3(to, depth)) -
                               camera.ScreenToWorldPoint(Vec3(center, depth)));
        }
    }
};

TEST_F(ClearViewAtRestTest, APieceThatMovesToAnEdgeOrAppearsThereWhileTheCameraRestsIsHiddenInThatFrame) {
    Screen::SetSize({540.0F, 960.0F});
    UseDummyServices();
    Launch();
    RunSeconds(1.0);
    // Two small pieces of the room, whole in sight.
    std::vector<Ref<MeshRenderer>> small;
    for (const Ref<MeshRenderer>& piece :
         ClearView::Pieces(*Find<Idle::IdleEnvironmentController>()->ActiveEnvironment())) {
        const Rect rect = OnScreen(*piece);
        if (piece->IsActiveAndEnabled() && rect.min.x > 0.0F && rect.min.y > 0.0F && rect.max.x < 540.0F &&
            rect.max.y < 960.0F && rect.Size().x > 30.0F) {
            small.push_back(piece);
        }
    }
    ASSERT_GE(small.size(), 2U);

    PushToTheLeftEdge(*small[0]);
    ASSERT_TRUE(ClearView::IsCutToASliver(*Camera::Main(), *small[0])) << small[0]->Object()->name;
    RunFrames(1);
    EXPECT_FALSE(small[0]->IsEnabled()) << small[0]->Object()->name << " moved to the edge";

    small[1]->Object()->SetActive(false);
    RunFrames(12);
    PushToTheLeftEdge(*small[1]);
    small[1]->Object()->SetActive(true);
    ASSERT_TRUE(ClearView::IsCutToASliver(*Camera::Main(), *small[1])) << small[1]->Object()->name;
    RunFrames(1);
    EXPECT_FALSE(small[1]->IsEnabled()) << small[1]->Object()->name << " appeared at the edge";
}

} // namespace
} // namespace Jestrum::Scenes
