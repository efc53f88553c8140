#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

#include <functional>

namespace Engine {

/// Builds and wires an object tree on the root that it is given, and returns the component that stands for it.
template <class T>
using Template = std::function<Ref<T>(SceneObject& root)>;

/// The world: it owns every object and calls the components' hooks. There is one, and it lives on the main thread.
class Scene {
public:
    /// Runs `build` and holds back the hooks of the components that it adds until all of them are wired. Builds nest;
    /// the outermost one wakes everything.
    static void Build(const std::function<void()>& build);

    /// Replaces the scene with what `build` creates.
    static void Load(const std::function<void()>& build);
    /// Raised by `Load` when the new objects exist but none has woken. What a listener adds wakes with them.
    static inline Event<> OnBuilt;
    /// Raised by `Load` when the new objects have woken.
    static inline Event<> OnLoaded;
    /// Keeps a root object through later loads.
    static void KeepAcrossLoads(SceneObject& root) { root._survivesSceneLoads = true; }

    static const std::vector<SceneObject*>& Roots() { return MutableRoots(); }
    static int ObjectCount();
    /// Counts the calls of `Clear`, so that static data can tell a restarted engine from the one that it knew.
    static int WorldNumber();

    /// Every component that is a `T`, in hierarchy order. It walks the whole scene; keep the result.
    template <class T>
    static std::vector<Ref<T>> FindAll(bool includeInactive = false) {
        std::vector<Ref<T>> found;
        for (const SceneObject* root : Roots()) {
            if (includeInactive || root->IsActiveSelf()) {
                const std::vector<Ref<T>> inRoot = root->GetAllInChildren<T>(includeInactive);
                found.insert(found.end(), inRoot.begin(), inRoot.end());
            }
        }
        return found;
    }

    template <class T>
    static Ref<T> FindFirst(bool includeInactive = false) {
        const std::vector<Ref<T>> found = FindAll<T>(includeInactive);
        return found.empty() ? Ref<T>() : found.front();
    }

    // The frame loop's side

    static void RunFirstFrameHooks();
    static void RunFrameHooks();
    static void RunLateFrameHooks();
    /// Carries out this frame's `Destroy` calls and frees everything destroyed.
    static void CollectDestroyed();
    static void NotifyPause(bool isPaused);
    static void NotifyFocus(bool hasFocus);
    static void NotifyQuit();
    /// Destroys and frees every object.
    static void Clear();

private:
    friend class Component;
    friend class SceneObject;
    friend void DestroyImmediate(const Ref<SceneObject>& object);
    friend void DestroyImmediate(const Ref<Component>& component);

    static std::vector<SceneObject*>& MutableRoots();
    static bool RunsBefore(const Component* a, const Component* b);
    static void Admit(Component& component);
    static void Reconcile(std::vector<Component*> components);
    static void Schedule(Component& component);
    static void RunScheduled(void (Component::*hook)(), bool Component::*isWanted);
    static void NotifyAll(const std::function<void(Component&)>& notify);
    static void Remove(SceneObject& object);
    static void Remove(Component& component);
};

/// Destroys an object with its descendants, or a single component, at the end of the frame. Empty ones are ignored.
void Destroy(const Ref<SceneObject>& object);
void Destroy(const Ref<Component>& component);
/// Runs the last hooks and empties all references now. The memory stays valid until the end of the frame.
void DestroyImmediate(const Ref<SceneObject>& object);
void DestroyImmediate(const Ref<Component>& component);

namespace Detail {
/// Builds on a fresh root; a build that fails leaves nothing behind.
void BuildInstance(const Ref<SceneObject>& parent, const std::function<void(SceneObject&)>& build);
} // namespace Detail

/// Makes an instance of a template (or of any function of that shape) under `parent`, posed as the template poses it.
template <class Builder>
auto Instantiate(const Builder& builder, const Ref<SceneObject>& parent = {}) {
    std::invoke_result_t<const Builder&, SceneObject&> instance;
    Detail::BuildInstance(parent, [&](SceneObject& root) { instance = builder(root); });
    return instance;
}

/// The same at a world pose, which is set before any hook runs.
template <class Builder>
auto Instantiate(const Builder& builder, Vec3 position, Quat rotation, const Ref<SceneObject>& parent = {}) {
    const auto posed = [&](SceneObject& root) {
        auto instance = builder(root);
        root.SetPosition(position);
        root.SetRotation(rotation);
        return instance;
    };
    return Instantiate(posed, parent);
}

} // namespace Engine
