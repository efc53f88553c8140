/*
 * Answers ray casts over the listed colliders and turns overlaps and the pointer's position into
 * component hooks. Contacts and the object under the pointer are remembered between calls, so a
 * hook fires on a change and not for as long as the state lasts. Hooks may destroy objects, which
 * is why what is remembered or walked through is held in references that turn empty.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/bullet_shape.h"
#include "engine/physics/dynamics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine {

namespace {

using Contact = std::pair<Ref<Collider>, Ref<Collider>>;

std::vector<Contact> lastContacts;
Ref<SceneObject> objectUnderPointer;

bool Overlap(const Collider& a, const Collider& b) {
    const auto bound = [](const Collider& collider) {
        // The radius of a ball around the shape: half the diagonal for a box. Pairs whose balls do
        // not meet skip the costly solver.
        return collider.IsRound() ? collider.HalfExtents().x : glm::length(collider.HalfExtents());
    };
    if (glm::distance(a.WorldCenter(), b.WorldCenter()) > bound(a) + bound(b)) {
        return false;
    }
    // The solver measures between the shapes' cores, and a sphere's core is its centre.
    const auto shapeA = Detail::MakeShape(a);
    const auto shapeB = Detail::MakeShape(b);
    btGjkEpaSolver2::sResults gap{};
    const bool areApart =
        btGjkEpaSolver2::Distance(shapeA.get(), Detail::PoseOf(a), shapeB.get(), Detail::PoseOf(b), {1, 0, 0}, gap);
    // Each margin is the layer around a core. Two spheres of radius 0.5 with centres 0.9 apart
    // have a gap of 0.9, within 0.5 + 0.5, so they overlap.
    return !areApart || gap.distance <= shapeA->getMargin() + shapeB->getMargin();
}

std::vector<Contact> FindContacts() {
    std::vector<Contact> contacts;
    for (Collider* listener : Collider::All()) {
        if (!listener->reportsContacts) {
            continue;
        }
        for (Collider* other : Collider::All()) {
            // Colliders on one object do not touch each other. When both sides of a pair report,
            // it is found twice, once in each order, and each side is told.
            if (other->Object() != listener->Object() && Overlap(*listener, *other)) {
                contacts.emplace_back(listener, other);
            }
        }
    }
    return contacts;
}

template <class Notify>
void NotifyComponents(const SceneObject& object, Notify notify) {
    // A hook may add or remove components, so the walk goes over a copy of the list.
    std::vector<Ref<Component>> components;
    for (const auto& component : object.Components()) {
        components.emplace_back(component.get());
    }
    for (const Ref<Component>& component : components) {
        if (component && component->IsActiveAndEnabled()) {
            RunLogged([&] { notify(*component); });
        }
    }
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers, bool hitTriggers) {
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Collider::All()) {
        if ((layers & MaskOf(collider->Object()->Layer())) == 0 || (collider->isTrigger && !hitTriggers)) {
            continue;
        }
        // The best distance so far becomes the limit, so a later collider has to be nearer to
        // replace it.
        if (auto hit = collider->Raycast(ray, nearest ? nearest->distance : maxDistance)) {
            nearest = std::move(hit);
        }
    }
    return nearest;
}

void Physics::SendPointerEvents(const std::optional<Ray>& ray, bool wasPressed) {
    const std::optional<RaycastHit> hit = ray ? Raycast(*ray) : std::nullopt;
    // Stored even when nothing is hit, so a pointer that leaves an object and comes back enters it
    // again.
    const Ref<SceneObject> previous = std::exchange(objectUnderPointer, hit ? hit->object : nullptr);
    if (!hit) {
        return;
    }
    if (hit->object != previous) {
        NotifyComponents(*hit->object, [](Component& component) { component.OnPointerEnter(); });
    }
    // The enter hook may have destroyed the object.
    if (wasPressed && hit->object) {
        NotifyComponents(*hit->object, [](Component& component) { component.OnPointerPress(); });
    }
}

void Physics::Step(float seconds) {
    // Returning here keeps the known contacts, so a pause does not make them new again.
    if (seconds <= 0.0F) {
        return;
    }
    Detail::StepDynamics(seconds);

    const std::vector<Contact> known = std::exchange(lastContacts, FindContacts());
    for (const Contact& contact : lastContacts) {
        // An earlier hook in this loop may have destroyed either collider.
        if (contact.first && contact.second && std::ranges::find(known, contact) == known.end()) {
            Collider& other = *contact.second;
            NotifyComponents(*contact.first->Object(), [&other](Component& component) { component.OnContact(other); });
        }
    }
}

// Overlaps that still exist are reported as new on the next step.
void Physics::Reset() {
    Detail::ResetDynamics();
    lastContacts.clear();
    objectUnderPointer = nullptr;
}

} // namespace Engine
