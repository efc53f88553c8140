/*
 * Pins down the order in which components, events, routines and tweens call back, also when a
 * callback destroys what is being walked. Probe writes its hooks into the fixture's journal, and
 * Take hands over the entries and empties it, so an expectation covers what has happened since the
 * last Take. Tests move time on themselves by running frames or stepping the application; half a
 * second is 30 frames. Exceptions thrown inside a frame are collected and fetched with TakeErrors.
 */
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Journal = std::vector<std::string>;

/// Writes its hooks into a journal.
class Probe : public Component {
public:
    Probe(Journal& journal, std::string name, int order = 0)
        : _journal(journal), _name(std::move(name)), _order(order) {}

    std::function<void()> onFrame;

    int ExecutionOrder() const override { return _order; }
    void Note(const std::string& what) { _journal.push_back(_name + " " + what); }
    void Heard(int value) { Note(std::to_string(value)); }

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationFocus(bool) override { Note("focus"); }
    void OnApplicationPause(bool) override { Note("pause"); }
    void OnApplicationQuit() override { Note("quit"); }

    void OnFrame() override {
        if (onFrame) {
            onFrame();
        }
    }

    Journal& _journal;
    std::string _name;
    int _order;
};

class SceneTest : public Testing::EngineTest {
protected:
    // Probes write to the journal while they are destroyed. The journal is a member and is gone
    // before the base class is torn down, so the scene is emptied here.
    ~SceneTest() override { Scene::Clear(); }

    Journal Take() { return std::exchange(journal, {}); }

    Ref<Probe> SpawnQuietly(const std::string& name) {
        Ref<Probe> probe = Spawn<Probe>(journal, name);
        // The frame lets the first-frame hook run, so that Take discards it along with create and
        // enable.
        RunFrames(1);
        Take();
        return probe;
    }

    Journal journal;
};

TEST_F(SceneTest, TemplateWakesInExecutionOrderOnceWiredAndSwitchedOffPartsLater) {
    Ref<SceneObject> hidden;
    const Ref<Probe> root = Instantiate([&](SceneObject& object) {
        Ref<Probe> late = object.Add<Probe>(journal, "late");
        object.AddChild("Early")->Add<Probe>(journal, "early", -1);
        hidden = object.AddChild("Hidden");
        hidden->Add<Probe>(journal, "hidden");
        hidden->SetActive(false);
        // Although components have been added, no hook may run until the template function has
        // returned and the parts are wired up.
        EXPECT_THAT(journal, IsEmpty());
        return late;
    });
    // Early was added later but has order -1 and so wakes first. The hidden part is switched off
    // and does not even get its create hook.
    EXPECT_THAT(Take(), ElementsAre("early create", "early enable", "late create", "late enable"));

    RunFrames(2);
    hidden->SetActive(true);
    // Two frames give one first-frame hook per probe. Switching the hidden part on creates and
    // enables it at once, but its own first-frame hook waits for the next frame.
    EXPECT_THAT(Take(), ElementsAre("early first", "late first", "hidden create", "hidden enable"));

    Destroy(hidden);
    // Destroy takes effect in the coming frame, so the reference still holds here, and the
    // first-frame hook that is due still runs before the object goes.
    EXPECT_TRUE(hidden);
    RunFrames(1);
    EXPECT_THAT(Take(), ElementsAre("hidden first", "hidden disable", "hidden destroy"));
    EXPECT_THROW(hidden->Position(), Error);
    EXPECT_EQ(root->Object()->ChildCount(), 1);
}

TEST_F(SceneTest, FrameGoesOnAfterAFailingHookAndPastADestroyedNeighbour) {
    const Ref<Probe> first = SpawnQuietly("first");
    const Ref<Probe> victim = SpawnQuietly("victim");
    const Ref<Probe> last = SpawnQuietly("last");
    // The hook removes a neighbour whose turn is still to come, then its own object, and then
    // throws. The frame must skip the neighbour, survive the loss of the caller and still reach
    // the last probe.
    first->onFrame = [&] {
        DestroyImmediate(victim->Object());
        DestroyImmediate(first->Object());
        throw Error("broken");
    };
    victim->onFrame = [&] { journal.emplace_back("victim frame"); };
    last->onFrame = [&] { last->Note("frame"); };

    RunFrames(1);
    EXPECT_THAT(Take(),
                ElementsAre("victim disable", "victim destroy", "first disable", "first destroy", "last frame"));
    EXPECT_THAT(TakeErrors(), ElementsAre("broken"));
}

TEST_F(SceneTest, LoadKeepsMarkedObjectsAndQuitTellsThemInOrder) {
    const Ref<Probe> kept = SpawnQuietly("kept");
    const Ref<Probe> dropped = SpawnQuietly("dropped");
    Scene::KeepAcrossLoads(*kept->Object());
    Scene::Load([] {});
    EXPECT_FALSE(dropped);

    // Discards what loading wrote, such as the hooks of the dropped probe.
    Take();
    App().Quit();
    EXPECT_THAT(Take(), ElementsAre("kept focus", "kept pause", "kept quit"));
}

TEST_F(SceneTest, TimeInTheBackgroundPassesOnTheRealClockAlone) {
    SpawnQuietly("probe")->onFrame = [] { ADD_FAILURE() << "A frame ran."; };
    const double realTime = Time::RealNow();
    const double gameTime = Time::Now();

    App().SetPaused(true);
    // Thirty seconds pass while paused; the probe's frame hook would fail the test if it ran.
    App().Step(30.0, false);

    EXPECT_DOUBLE_EQ(Time::RealNow(), realTime + 30.0);
    EXPECT_EQ(Time::Now(), gameTime);
    EXPECT_EQ(Time::Scale(), 1.0F);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndAnglesApplyZThenXThenY) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    parent->SetLocalEuler({30.0F, 90.0F, 10.0F});
    parent->SetLocalScale(2.0F);
    EXPECT_LT(glm::distance(parent->EulerAngles(), Vec3(30.0F, 90.0F, 10.0F)), 0.01F);
    // The turn about z leaves the forward axis alone, the 30 degrees about x tip it to (0, -0.5,
    // 0.866), and the 90 degrees about y carry z over into x.
    EXPECT_LT(glm::distance(parent->Forward(), Vec3(0.866F, -0.5F, 0.0F)), 0.001F);

    const Ref<SceneObject> child = SceneObject::Create("Child");
    child->SetPosition({1.0F, 2.0F, 3.0F});
    child->SetParent(parent);
    EXPECT_LT(glm::distance(child->Position(), Vec3(1.0F, 2.0F, 3.0F)), 0.001F);
    // Under a parent scaled by 2, a local scale of 0.5 keeps the child's size in the world.
    EXPECT_FLOAT_EQ(child->LocalScale().x, 0.5F);
    // A parent cannot be hung beneath its own child, which would close a loop.
    EXPECT_THROW(parent->SetParent(child), Error);
}

TEST_F(SceneTest, RaiseWalksASnapshotAndDropsDestroyedListeners) {
    const Ref<Probe> a = SpawnQuietly("a");
    const Ref<Probe> b = SpawnQuietly("b");
    const Ref<Probe> c = SpawnQuietly("c");
    auto event = std::make_unique<Event<int>>();
    event->Subscribe(b, &Probe::Heard);
    event->Subscribe(a, [&](int) {
        // Of b's two subscriptions this takes off the later one. The round in progress walks its
        // snapshot and still calls it, hence the closing "b 1"; in the next round b is heard once,
        // at the front.
        event->Unsubscribe(b, &Probe::Heard);
        DestroyImmediate(a);
    });
    event->Subscribe(a, &Probe::Heard);
    event->Subscribe(c, &Probe::Heard);
    event->Subscribe(b, &Probe::Heard);

    event->Raise(1);
    EXPECT_THAT(Take(), ElementsAre("b 1", "a disable", "a destroy", "c 1", "b 1"));

    // The event is destroyed in the middle of its own round. The listener after this one must
    // still be called, so the walk may not touch the event again.
    event->Subscribe(c, [&](int) { event.reset(); });
    event->Subscribe(c, &Probe::Heard);
    event->Raise(2);
    EXPECT_THAT(Take(), ElementsAre("b 2", "c 2", "c 2"));
}

// The reference is passed by value so that the routine keeps its own copy across the wait; a C++
// reference could dangle once the caller has gone on.
Routine Inner(Ref<Probe> probe) {
    co_await Seconds(0.5F);
    probe->Note("inner");
}

Routine Outer(Ref<Probe> probe) {
    probe->Note("begun");
    co_await Inner(probe);
    co_await RealSeconds(0.5F);
    probe->Note("done");
}

TEST_F(SceneTest, RoutinesStartAtOnceNestAndTellGameTimeFromRealTime) {
    const Ref<Probe> probe = SpawnQuietly("p");
    const RoutineHandle routine = probe->StartRoutine(Outer(probe));
    // The wait of 0.5 seconds ends with the 30th frame, so after 29 there is just the note written
    // while the routine was being started.
    RunFrames(29);
    EXPECT_THAT(Take(), ElementsAre("p begun"));
    RunFrames(1);
    EXPECT_THAT(Take(), ElementsAre("p inner"));

    // With game time stopped, the real-time wait of the first routine runs out, while the second
    // routine stays in its game-time wait.
    Time::SetScale(0.0F);
    probe->StartRoutine(Inner(probe));
    RunSeconds(2.0);
    EXPECT_THAT(Take(), ElementsAre("p done"));
    EXPECT_FALSE(routine.IsRunning());

    probe->Object()->SetActive(false);
    probe->Object()->SetActive(true);
    RunFrames(1);
    // Switching the owner off ended the waiting routine, and switching it on did not bring it
    // back.
    EXPECT_EQ(Routines::Count(), 0);
}

Routine DestroyOwner(Ref<Probe> probe) {
    co_await NextFrame();
    // Fetched beforehand, because a reference throws when it is used after its target has been
    // destroyed.
    Probe* self = probe.Get();
    DestroyImmediate(probe->Object());
    self->Note("still running");
    // Code up to this wait still runs after the owner is destroyed; then the routine is dropped,
    // and "resumed" is not written.
    co_await NextFrame();
    self->Note("resumed");
}

Routine Fail() {
    co_await NextFrame();
    throw Error("inner failure");
}

Routine CallFailing(Ref<Probe> probe) {
    // The failure passes from the inner routine to the waiting one and ends both. It must be
    // reported once.
    co_await Fail();
    probe->Note("survived");
}

TEST_F(SceneTest, RoutineEndsWhenItDestroysItsOwnerOrFails) {
    const Ref<Probe> probe = SpawnQuietly("p");
    probe->StartRoutine(CallFailing(probe));
    probe->StartRoutine(DestroyOwner(probe));
    RunFrames(3);
    EXPECT_THAT(Take(), ElementsAre("p disable", "p destroy", "p still running"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("inner failure")));
}

Routine AwaitTween(Ref<Probe> probe, Tween tween) {
    co_await tween;
    probe->Note("released");
}

TEST_F(SceneTest, KilledTweenReleasesItsWaiterAndACallbackMayDestroyTheTarget) {
    const Ref<Probe> probe = SpawnQuietly("p");
    const Tween tween = TweenScale(probe->Object(), 2.0F, 10.0F);
    probe->StartRoutine(AwaitTween(probe, tween));
    RunFrames(5);
    // Five frames are far from the 10 seconds of the tween, so the waiter is released by the kill
    // and not by completion.
    tween.Kill();
    RunFrames(1);
    EXPECT_THAT(Take(), ElementsAre("p released"));

    const Ref<SceneObject> object = probe->Object();
    // The first update destroys the target. Neither the completion callback of this tween nor the
    // second tween on the same object may run on afterwards, so no "x" appears.
    TweenMoveX(object, 1.0F, 0.1F).OnUpdate([&] { DestroyImmediate(object); }).OnComplete([&] { probe->Note("x"); });
    TweenMoveY(object, 1.0F, 0.1F);
    RunSeconds(1.0);
    EXPECT_THAT(Take(), ElementsAre("p disable", "p destroy"));
    EXPECT_EQ(Tweens::Count(), 0);
}

} // namespace
} // namespace Engine
