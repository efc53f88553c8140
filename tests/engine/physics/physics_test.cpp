/*
 * Checks ray casts, falling and swept bodies, and contact reports in a running engine. Each test
 * gets a fresh table whose top is at y = 0, its box being 1 thick and centred at -0.5. The tests
 * place colliders above it and use RunSeconds to let bodies and tweens move.
 */
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

constexpr Vec3 CardSize{1.0F, 0.02F, 1.3F};

class PhysicsTest : public Testing::EngineTest {
protected:
    static Ref<SceneObject> Box(Vec3 position, Vec3 size) {
        Ref<SceneObject> object = Spawn<BoxCollider>(size)->Object();
        object->SetPosition(position);
        return object;
    }

    Ref<SceneObject> table = Box({0.0F, -0.5F, 0.0F}, {20.0F, 1.0F, 20.0F});
};

TEST_F(PhysicsTest, RayFindsTheNearestColliderWithinItsLayersAndReach) {
    constexpr int CardLayer = 7;
    const Ref<SceneObject> card = Box({0.0F, 0.1F, 0.0F}, CardSize);
    card->SetLayer(CardLayer);
    // At x = 0.6 the ray misses the card's half width of 0.5; turned by 90 degrees, its half depth
    // of 0.65 lies along x and is hit.
    const Ray ray{{0.6F, 10.0F, 0.0F}, -Axis::Up};
    EXPECT_EQ(Physics::Raycast(ray)->object, table);

    card->SetLocalEuler({0.0F, 90.0F, 0.0F});
    EXPECT_EQ(Physics::Raycast(ray)->object, card);
    EXPECT_NEAR(Physics::Raycast(ray)->point.y, 0.11F, 0.01F);
    EXPECT_EQ(Physics::Raycast(ray, 20.0F, ~MaskOf(CardLayer))->object, table);
    // The card's top is 9.89 below the origin, out of reach.
    EXPECT_FALSE(Physics::Raycast(ray, 9.0F));

    card->SetActive(false);
    EXPECT_EQ(Physics::Raycast(ray)->object, table);
}

TEST_F(PhysicsTest, CardThatIsLetGoFallsOntoTheTableAndIsSweptByAnArm) {
    const Ref<SceneObject> card = Box({0.0F, 0.5F, 0.0F}, CardSize);
    const Ref<RigidBody> body = card->Add<RigidBody>();
    RunSeconds(0.5);
    EXPECT_EQ(card->Position().y, 0.5F);

    body->isKinematic = false;
    const Ref<SceneObject> arm = Box({0.0F, 0.2F, 2.0F}, {3.0F, 0.8F, 0.4F});
    RunSeconds(1.0);
    EXPECT_NEAR(card->Position().y, 0.01F, 0.02F);

    TweenMoveZ(arm, -3.0F, 1.0F);
    RunSeconds(1.5);
    EXPECT_LT(card->Position().z, -3.0F);
}

TEST_F(PhysicsTest, ContactIsReportedOnceEachTimeItBegins) {
    struct Pointer : Component {
        void OnContact(Collider&) override { ++contacts; }
        int contacts = 0;
    };
    const Ref<Pointer> pointer = Spawn<Pointer>();
    pointer->Object()->Add<SphereCollider>(0.5F)->reportsContacts = true;
    pointer->Object()->SetPosition({0.0F, 2.0F, 0.0F});
    // The legs go down, up, down, up; at 0.4 the sphere of radius 0.5 dips 0.1 into the table, so
    // two contacts begin.
    TweenMoveY(pointer->Object(), 0.4F, 0.5F).SetLoops(4, LoopType::Yoyo);
    RunSeconds(2.0);
    EXPECT_EQ(pointer->contacts, 2);
}

} // namespace
} // namespace Engine
