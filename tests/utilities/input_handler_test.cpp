/*
 * Drives the input handler with simulated touches, frame by frame, and reads the results from its
 * static functions. The fixture spawns a camera and a handler, and its helpers run a frame after
 * each touch event so that the handler has seen it before a test asks.
 */
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"
#include "utilities/input_handler.h"

namespace Tovarin::Utility::GenericUtilities {
namespace {

using namespace Engine;

class InputHandlerTest : public Testing::EngineTest {
protected:
    void MoveTo(Vec2 point) {
        Input::Move(point);
        RunFrames(1);
    }

    void PressInTheMiddle() {
        Input::Press(middle);
        RunFrames(1);
    }

    const Vec2 middle = Screen::Size() / 2.0F;
    Ref<Camera> camera = Spawn<Camera>();
    Ref<InputHandler> handler = Spawn<InputHandler>();
};

TEST_F(InputHandlerTest, SwipeNeedsSpeedAndShowsForOneFrame) {
    struct Case {
        Vec2 inches;
        int frames;
        SwipeDirection expected;
    };
    // Distances are in inches, with y pointing up. The second case is an exact diagonal, where the
    // vertical direction wins; the third covers an inch as well, but over 30 frames instead of 10,
    // which is too slow.
    const Case cases[] = {{{-1.0F, 0.2F}, 10, SwipeDirection::Left},
                          {{1.0F, -1.0F}, 10, SwipeDirection::Down},
                          {{1.0F, 0.0F}, 30, SwipeDirection::None}};
    for (const Case& swipe : cases) {
        Drag(middle, middle + swipe.inches * InputHandler::ScreenDPI(), swipe.frames);
        EXPECT_EQ(InputHandler::SwipeDirection(), swipe.expected);
        RunFrames(1);
        EXPECT_EQ(InputHandler::SwipeDirection(), SwipeDirection::None);
    }

    // With time standing still the drag has a length but no duration to take a speed from.
    Time::SetScale(0.0F);
    Drag(middle, middle * 2.0F);
    EXPECT_EQ(InputHandler::SwipeDirection(), SwipeDirection::None) << "A drag of no duration is no swipe.";
}

TEST_F(InputHandlerTest, JoystickHasADeadZoneAndTrailsTheFinger) {
    // In pixels the figures below do not depend on the screen's density.
    handler->distanceType = InputHandler::DistanceType::Pixels;
    PressInTheMiddle();
    MoveTo(middle + Vec2(8.0F, 0.0F));
    EXPECT_EQ(InputHandler::GetJoystickInput(), Vec2());
    MoveTo(middle + Vec2(11.0F, 0.0F));
    // The dead zone ends somewhere from 8 to 11 pixels and is not subtracted afterwards: 11 of 250
    // pixels gives 0.044.
    EXPECT_FLOAT_EQ(InputHandler::GetHorizontal(), 11.0F / 250.0F);
    EXPECT_EQ(InputHandler::DeltaMousePosition(), Vec2(3.0F, 0.0F));

    MoveTo(middle + Vec2(0.0F, 300.0F));
    // The finger is 300 pixels up and the stick reaches 250, so the centre follows by the
    // remaining 50 and the input is at its full 1.
    EXPECT_EQ(InputHandler::JoystickCenter(), middle + Vec2(0.0F, 50.0F));
    EXPECT_EQ(InputHandler::Get3DInput(), Axis::Forward);
}

TEST_F(InputHandlerTest, RaysNeedATouchAndDragsSurviveAMiss) {
    // A cube of side 2 around z = 10 has its near face at z = 9, the depth used for the point on
    // the wall below.
    const Ref<BoxCollider> wall = Spawn<BoxCollider>(Vec3(2.0F), Vec3(0.0F, 0.0F, 10.0F));
    RaycastHit hit;
    Vec3 world;
    Vec3 screen;
    EXPECT_FALSE(InputHandler::RaycastWithMousePosition(hit, 20.0F));

    PressInTheMiddle();
    EXPECT_TRUE(InputHandler::DeltaWorldPositionWithRay(world, hit, 20.0F, *wall));
    EXPECT_FALSE(InputHandler::DeltaScreenPositionWithRay(screen, hit, 20.0F, AllLayers));
    EXPECT_FALSE(InputHandler::RaycastWithMousePosition(20.0F, AllLayers, Vec3(1.0F, 0.0F, 0.0F)));

    const Vec2 onWall = camera->WorldToScreenPoint({0.5F, 0.0F, 9.0F});
    // The second point, near the screen's corner, misses the wall: the drag still answers true and
    // keeps the offset of 0.5 from the last hit.
    for (const Vec2& point : {onWall, Vec2(1.0F)}) {
        MoveTo(point);
        EXPECT_TRUE(InputHandler::DeltaWorldPositionWithRay(world, hit, 20.0F, *wall));
        EXPECT_NEAR(world.x, 0.5F, 0.01F);
    }
    EXPECT_TRUE(InputHandler::DeltaScreenPositionWithRay(screen, hit, 20.0F, AllLayers));
    EXPECT_EQ(Vec2(screen), Vec2(1.0F) - middle);
}

} // namespace
} // namespace Tovarin::Utility::GenericUtilities
