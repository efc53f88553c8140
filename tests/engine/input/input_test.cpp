/*
 * Queues pointer events faster than frames and checks that each frame shows one phase of them.
 */
#include "engine/input/input.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using InputTest = Testing::EngineTest;

TEST_F(InputTest, ClicksQuickerThanAFrameAreStillSeenPhaseByPhase) {
    Input::Press({1.0F, 1.0F});
    Input::Move({2.0F, 2.0F});
    Input::Move({3.0F, 3.0F});
    Input::Release();
    Input::Press({4.0F, 4.0F});

    using enum TouchPhase;
    // The two moves merge into one at 3, and the second press waits until the release has had its
    // frame.
    for (const auto& [phase, x] : {std::pair{Began, 1}, {Moved, 3}, {Ended, 3}, {Began, 4}, {Stationary, 4}}) {
        RunFrames(1);
        EXPECT_EQ(Input::FirstTouch().value().phase, phase);
        EXPECT_EQ(Input::PointerPosition().x, x);
    }

    // Losing focus ends the held touch as Canceled for one frame, after which there is none.
    App().SetFocused(false);
    RunFrames(1);
    EXPECT_EQ(Input::FirstTouch().value().phase, Canceled);
    RunFrames(1);
    EXPECT_FALSE(Input::FirstTouch());
}

} // namespace
} // namespace Engine
