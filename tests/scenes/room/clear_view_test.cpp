#include "scenes/room/clear_view.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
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

} // namespace
} // namespace Jestrum::Scenes
