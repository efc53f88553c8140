/*
 * Keeps the one world of objects and decides when their components' hooks run. A new component
 * passes `Admit`, can wake at once or after the outermost `Build`, and is queued by `Schedule`
 * when enabled. `RunFirstFrameHooks` moves it from `newlyEnabled` to `scheduled`, from which the
 * frame hooks are called. `Destroy` only notes its target; `CollectDestroyed` removes it, prunes
 * these lists and then frees the memory, so it must not be called from a hook.
 */
#include "engine/scene/scene.h"

#include "engine/core/log.h"

namespace Engine {

namespace {
std::vector<SceneObject*> roots;
std::uint64_t nextSerial = 0;
int worldNumber = 0;

int buildDepth = 0;
std::vector<Ref<Component>> awaitingWiring;

/// Enabled since the last time that first-frame hooks ran.
std::vector<Component*> newlyEnabled;
/// The components that get frame hooks, in execution order.
std::vector<Component*> scheduled;

// A target that is named twice, or destroyed meanwhile, reads as empty by its turn and is skipped.
std::vector<Ref<SceneObject>> doomedObjects;
std::vector<Ref<Component>> doomedComponents;
/// Destroyed, and freed when the frame ends; that is what makes the raw pointers in this file safe.
std::vector<std::unique_ptr<Tracked>> graveyard;

int CountTree(const std::vector<SceneObject*>& objects) {
    int count = static_cast<int>(objects.size());
    for (const SceneObject* object : objects) {
        count += CountTree(object->Children());
    }
    return count;
}

std::vector<Ref<SceneObject>> RootSnapshot() {
    return {roots.begin(), roots.end()};
}
} // namespace

std::vector<SceneObject*>& Scene::MutableRoots() {
    return roots;
}

int Scene::ObjectCount() {
    return CountTree(roots);
}

int Scene::WorldNumber() {
    return worldNumber;
}

// Serials are unique, so no two components tie and an unstable sort will do: order 0 with serial 9
// goes before order 100 with serial 2.
bool Scene::RunsBefore(const Component* a, const Component* b) {
    return std::tie(a->_order, a->_serial) < std::tie(b->_order, b->_serial);
}

void Scene::Build(const std::function<void()>& build) {
    ++buildDepth;
    try {
        build();
    } catch (...) {
        // An inner failure leaves the list alone, since an outer build may catch it and go on.
        if (--buildDepth == 0) {
            awaitingWiring.clear();
        }
        throw;
    }
    if (--buildDepth > 0) {
        return;
    }

    std::vector<Component*> wired;
    // All are marked as wired before the first hook runs, so that a hook can already switch on
    // another of them. The list is emptied first because hooks may start builds of their own.
    for (const Ref<Component>& component : std::exchange(awaitingWiring, {})) {
        if (component) {
            component->_isWired = true;
            wired.push_back(component.Get());
        }
    }
    Reconcile(std::move(wired));
}

void Scene::Load(const std::function<void()>& build) {
    // Works on a snapshot because the last hooks of one root may destroy or add others.
    for (const Ref<SceneObject>& root : RootSnapshot()) {
        if (root && !root->_survivesSceneLoads) {
            DestroyImmediate(root);
        }
    }
    Build([&] {
        build();
        OnBuilt.Raise();
    });
    OnLoaded.Raise();
}

void Scene::Admit(Component& component) {
    component._serial = nextSerial++;
    // Read once and kept: `scheduled` stays sorted only while orders do not change.
    component._order = component.ExecutionOrder();
    if (buildDepth > 0) {
        awaitingWiring.emplace_back(component);
    } else {
        component._isWired = true;
        component.Reconcile();
    }
}

void Scene::Reconcile(std::vector<Component*> components) {
    std::ranges::sort(components, RunsBefore);
    // A component that an earlier hook destroyed is still in memory and, with `_isRetiring` set,
    // does not wake.
    for (Component* component : components) {
        component->Reconcile();
    }
}

void Scene::Schedule(Component& component) {
    // A component that had its first frame and overrides neither frame hook need not be listed
    // again. `_isScheduled` prevents a second entry when one is switched off and on within a
    // frame.
    const bool hasWork = !component._hadFirstFrame || component._wantsFrames || component._wantsLateFrames;
    if (hasWork && !std::exchange(component._isScheduled, true)) {
        newlyEnabled.push_back(&component);
    }
}

void Scene::RunFirstFrameHooks() {
    // `OnFirstFrame` may enable further components; they land in the emptied list and get their
    // turn in the next round.
    while (!newlyEnabled.empty()) {
        std::vector<Component*> batch = std::exchange(newlyEnabled, {});
        std::ranges::sort(batch, RunsBefore);
        for (Component* component : batch) {
            if (!component->_isRunning) {
                // Lets a later enable queue it again.
                component->_isScheduled = false;
                continue;
            }
            scheduled.insert(std::ranges::upper_bound(scheduled, component, RunsBefore), component);
            if (!std::exchange(component->_hadFirstFrame, true)) {
                RunLogged([component] { component->OnFirstFrame(); });
            }
        }
    }
}

void Scene::RunScheduled(void (Component::*hook)(), bool Component::*isWanted) {
    // The list does not change during the loop, because what a hook enables goes to
    // `newlyEnabled`. The flags are read before each call, so a component switched off by an
    // earlier hook is passed over.
    for (Component* component : scheduled) {
        if (component->_isRunning && component->*isWanted) {
            RunLogged([&] { (component->*hook)(); });
        }
    }
}

void Scene::RunFrameHooks() {
    RunScheduled(&Component::OnFrame, &Component::_wantsFrames);
}
void Scene::RunLateFrameHooks() {
    RunScheduled(&Component::OnLateFrame, &Component::_wantsLateFrames);
}

void Scene::CollectDestroyed() {
    // The last hooks of one victim may doom the next.
    while (!doomedObjects.empty() || !doomedComponents.empty()) {
        for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
            DestroyImmediate(component);
        }
        for (const Ref<SceneObject>& object : std::exchange(doomedObjects, {})) {
            DestroyImmediate(object);
        }
    }

    std::erase_if(newlyEnabled, [](const Component* component) { return !component->IsAlive(); });
    std::erase_if(scheduled, [](Component* component) {
        component->_isScheduled = component->_isRunning && (component->_wantsFrames || component->_wantsLateFrames);
        return !component->_isScheduled;
    });
    // Must come last, since the filters above still read the raw pointers.
    graveyard.clear();
}

void Scene::NotifyAll(const std::function<void(Component&)>& notify) {
    std::vector<Component*> components;
    for (const SceneObject* root : roots) {
        root->CollectComponents(false, components);
    }
    std::ranges::sort(components, RunsBefore);
    for (Component* component : components) {
        // Asked before each call, as an earlier hook may have changed the answer. `_isEnabled`
        // does not count: disabled components are told as well.
        if (component->_isCreated && component->IsAlive() && component->_object->IsActiveInHierarchy()) {
            RunLogged([&] { notify(*component); });
        }
    }
}

void Scene::NotifyPause(bool isPaused) {
    NotifyAll([isPaused](Component& component) { component.OnApplicationPause(isPaused); });
}

void Scene::NotifyFocus(bool hasFocus) {
    NotifyAll([hasFocus](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void Scene::NotifyQuit() {
    NotifyAll([](Component& component) { component.OnApplicationQuit(); });
}

void Scene::Clear() {
    // Last built, first destroyed: the long-lived services outlast their users.
    while (!roots.empty()) {
        Remove(*roots.back());
    }
    // Coroutines go first, while the destroyed objects that they may refer to are still in memory.
    Routines::Clear();
    CollectDestroyed();
    ++worldNumber;
}

void Scene::Remove(SceneObject& object) {
    // The hooks run before this object is detached and its references are emptied.
    for (Component* component : object.ComponentsInTree(true)) {
        component->Retire();
    }
    // One of those hooks may have destroyed the object already.
    if (!object.IsAlive()) {
        return;
    }
    std::erase(object.Siblings(), &object);
    object._parent = nullptr;
    object.ExpireTree();
    graveyard.emplace_back(&object);
}

void Scene::Remove(Component& component) {
    component.Retire();
    if (!component.IsAlive()) {
        return;
    }
    component.Expire();
    auto& owned = component._object->_components;
    const auto entry = std::ranges::find(owned, &component, &std::unique_ptr<Component>::get);
    // Ownership moves to the graveyard, so the memory outlasts this call even when a component
    // removes itself.
    graveyard.push_back(std::move(*entry));
    owned.erase(entry);
}

void Destroy(const Ref<SceneObject>& object) {
    doomedObjects.push_back(object);
}
void Destroy(const Ref<Component>& component) {
    doomedComponents.push_back(component);
}

void DestroyImmediate(const Ref<SceneObject>& object) {
    if (object) {
        Scene::Remove(*object);
    }
}

void DestroyImmediate(const Ref<Component>& component) {
    if (component) {
        Scene::Remove(*component);
    }
}

void Detail::BuildInstance(const Ref<SceneObject>& parent, const std::function<void(SceneObject&)>& build) {
    const Ref<SceneObject> root = SceneObject::Create("Instance", parent);
    try {
        Scene::Build([&] { build(*root); });
    } catch (...) {
        // Also empties the references in `awaitingWiring`, so an outer build that goes on skips
        // these components.
        DestroyImmediate(root);
        throw;
    }
}

} // namespace Engine
