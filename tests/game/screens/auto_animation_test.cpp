/*
 * Runs animations for a set time and compares the pose with the value worked out from the curve.
 * Animate places the object and sets the x curve, then hands the component to the test, whose
 * settings can therefore replace the defaults. The delay test stops scaled time first.
 */
#include "engine/core/time.h"
#include "game/screens/auto_animation.h"
#include "support/engine_test.h"

namespace Jestrum {
namespace {

using namespace Engine;

class AutoAnimationTest : public Testing::EngineTest {
protected:
    /// An object at (10, 5, 0) whose x curve runs from 0 to 1.
    static Ref<SceneObject> Animate(const std::function<void(AutoAnimation&)>& configure) {
        return Instantiate([&](SceneObject& root) {
            root.SetPosition({10.0F, 5.0F, 0.0F});
            const Ref<AutoAnimation> animation = root.Add<AutoAnimation>();
            animation->position = {.xEnabled = true, .x = Curve::Linear(0.0F, 0.0F, 1.0F, 1.0F)};
            configure(*animation);
            return Ref<SceneObject>(root);
        });
    }
};

TEST_F(AutoAnimationTest, EachWayOfRepeatingReachesItsPlace) {
    // At 1.25 s on a one-second curve: without repeating, x rests at 1; a loop is at 1.25 - 1 =
    // 0.25; ping-pong is on its way back at 2 - 1.25 = 0.75; a fifth of the speed gives 1.25 * 0.2
    // = 0.25. Root motion adds the authored 10, and the additive loop also adds the 1 of the
    // finished round: 10 + 1 + 0.25.
    const std::pair<Ref<SceneObject>, float> cases[] = {
        {Animate([](AutoAnimation&) {}), 1.0F},
        {Animate([](AutoAnimation& it) { it.loop = true; }), 0.25F},
        {Animate([](AutoAnimation& it) { it.pingpong = true; }), 0.75F},
        {Animate([](AutoAnimation& it) { it.speedMultiplier = 0.2F; }), 0.25F},
        {Animate([](AutoAnimation& it) { it.loop = it.applyRootMotion = true; }), 10.25F},
        {Animate([](AutoAnimation& it) { it.loop = it.applyRootMotion = it.additiveLoop = true; }), 11.25F},
    };

    RunSeconds(1.25);
    for (const auto& [object, x] : cases) {
        EXPECT_NEAR(object->Position().x, x, 0.05F);
        EXPECT_EQ(object->Position().y, 5.0F);
    }
}

TEST_F(AutoAnimationTest, RootMotionTurnsAndScalesFromTheAuthoredPose) {
    const Ref<SceneObject> object = Animate([](AutoAnimation& it) {
        it.Object()->SetLocalScale(2.0F);
        it.Object()->SetLocalEuler({0.0F, 0.0F, 30.0F});
        it.startTime = AutoAnimation::StartTime::OnEnable;
        it.applyRootMotion = true;
        it.rotation = {.local = true, .zEnabled = true, .z = Curve::Linear(0.0F, 0.0F, 1.0F, 40.0F)};
        it.scale = {.all = true, .allAnim = Curve::Linear(0.0F, 1.0F, 1.0F, 3.0F)};
    });

    RunSeconds(1.2);
    // Rotation adds to the authored angle, 30 + 40, and scale multiplies, 2 * 3. The curves end at
    // 1 s, so at 1.2 s both rest on their end values.
    EXPECT_NEAR(object->LocalEuler().z, 70.0F, 0.01F);
    EXPECT_EQ(object->LocalScale(), Vec3(6.0F));
}

TEST_F(AutoAnimationTest, TheStartDelayRunsInRealTime) {
    Time::SetScale(0.0F);
    const Ref<AutoAnimation> animation = Animate([](AutoAnimation& it) {
                                             it.isEnabled = false;
                                             it.randomDelayed = true;
                                         })->Get<AutoAnimation>();

    EXPECT_FALSE(animation->isEnabled);
    // With the scale at 0, a delay counted in scaled time would never end.
    RunSeconds(0.3);
    EXPECT_TRUE(animation->isEnabled);
}

} // namespace
} // namespace Jestrum
