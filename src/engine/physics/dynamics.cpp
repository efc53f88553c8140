/*
 * Runs a Bullet world beside the scene and keeps the two in agreement. Each step first matches the
 * proxies to the solid colliders. Scene objects that are not free then lead their bodies through
 * the substeps, and at the end the free bodies lead their objects. The world is created when the
 * first free body appears and dropped with the last, so velocities do not survive that gap.
 */
#include "engine/physics/dynamics.h"

#include "engine/physics/bullet_shape.h"

#include <list>

#include <btBulletDynamicsCommon.h>

namespace Engine::Detail {

namespace {

constexpr float Gravity = 9.81F;
/// Cards are thin; longer steps would let a sweeping arm pass through them.
constexpr float LongestStep = 1.0F / 120.0F;
constexpr float DefaultFriction = 0.6F;

bool IsFree(const Collider& collider) {
    return collider.Body() && collider.Body()->IsActiveAndEnabled() && !collider.Body()->isKinematic;
}

/// A collider's counterpart in the simulation: either free, or led by its scene object.
struct Proxy {
    explicit Proxy(Collider& source) : collider(source), isFree(IsFree(source)), shape(MakeShape(source)) {
        // Bullet takes a mass of 0 as a body that forces cannot move.
        const float mass = isFree ? source.Body()->mass : 0.0F;
        btVector3 inertia(0.0F, 0.0F, 0.0F);
        shape->calculateLocalInertia(mass, inertia);

        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = PoseOf(source);
        info.m_friction = source.Body() ? source.Body()->friction : DefaultFriction;
        body = std::make_unique<btRigidBody>(info);
        // A body put to sleep would stay in the air when its support moves away.
        body->setActivationState(DISABLE_DEACTIVATION);
        if (!isFree) {
            body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        }
    }

    // A change between free and led also counts, since mass and flags are set only on
    // construction; the proxy is then built anew.
    bool IsStale() const { return !collider || !collider->IsActiveAndEnabled() || IsFree(*collider) != isFree; }

    /// Covers a share of the way that is left to the scene object's pose.
    void FollowObject(float share) const {
        const btTransform from = body->getWorldTransform();
        const btTransform to = PoseOf(*collider);
        body->setWorldTransform(btTransform(from.getRotation().slerp(to.getRotation(), share),
                                            from.getOrigin().lerp(to.getOrigin(), share)));
    }

    void LeadObject() const {
        const btTransform& pose = body->getWorldTransform();
        const btQuaternion rotation = pose.getRotation();
        SceneObject& object = *collider->Object();
        object.SetRotation(Quat(rotation.w(), rotation.x(), rotation.y(), rotation.z()));
        // The body sits at the collider's centre, which may be off the object's origin, so the
        // object moves by the difference between the centres. The rotation has to be set first,
        // because it shifts the world centre.
        object.SetPosition(object.Position() + FromBullet(pose.getOrigin()) - collider->WorldCenter());
    }

    Ref<Collider> collider;
    bool isFree;
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btRigidBody> body;
};

class Simulation {
public:
    Simulation() { _world.setGravity({0.0F, -Gravity, 0.0F}); }

    void Step(float seconds) {
        MatchScene();
        // Rounded up so that no step exceeds the limit: 0.02 seconds gives 2.4, hence 3 steps of
        // about 0.0067.
        const int steps = static_cast<int>(std::ceil(seconds / LongestStep));
        for (int left = steps; left > 0; --left) {
            for (const Proxy& proxy : _proxies) {
                if (!proxy.isFree) {
                    // With three steps the shares of the remaining way are 1/3, 1/2 and 1, which
                    // makes equal parts of the whole and ends exactly on the object's pose.
                    proxy.FollowObject(1.0F / static_cast<float>(left));
                }
            }
            // With 0 substeps Bullet advances by exactly this time, instead of saving it up for
            // fixed steps of its own.
            _world.stepSimulation(seconds / static_cast<float>(steps), 0);
        }
        for (const Proxy& proxy : _proxies) {
            if (proxy.isFree) {
                proxy.LeadObject();
            }
        }
    }

private:
    void MatchScene() {
        _proxies.remove_if([this](const Proxy& proxy) {
            if (proxy.IsStale()) {
                // The world holds a plain pointer to the body, so it must let go before the list
                // destroys the proxy.
                _world.removeRigidBody(proxy.body.get());
            }
            return proxy.IsStale();
        });
        for (Collider* collider : Collider::All()) {
            const auto isItsProxy = [collider](const Proxy& proxy) { return proxy.collider == collider; };
            if (!collider->isTrigger && std::ranges::none_of(_proxies, isItsProxy)) {
                // A list never moves its elements, and the body and shape are on the heap, so the
                // pointers that Bullet keeps stay valid as proxies come and go.
                _world.addRigidBody(_proxies.emplace_back(*collider).body.get());
            }
        }
    }

    // The world touches its bodies when it is destroyed, so they are declared first.
    std::list<Proxy> _proxies;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
};

std::unique_ptr<Simulation> simulation;

} // namespace

void StepDynamics(float seconds) {
    if (std::ranges::none_of(Collider::All(), [](const Collider* collider) { return IsFree(*collider); })) {
        ResetDynamics();
        return;
    }
    if (!simulation) {
        simulation = std::make_unique<Simulation>();
    }
    simulation->Step(seconds);
}

void ResetDynamics() {
    simulation.reset();
}

} // namespace Engine::Detail
