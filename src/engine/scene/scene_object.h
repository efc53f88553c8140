#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One bit for each of the 32 layers.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(int layer) {
    return LayerMask{1} << static_cast<unsigned>(layer);
}

/// A node of the scene: a pose relative to its parent, a switch, and the components that give it behaviour.
/// The scene owns it; hold it through a `Ref`.
class SceneObject final : public Tracked {
public:
    /// A new object at its parent's origin, last among its siblings. No parent makes it a root of the scene.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = {});
    Ref<SceneObject> AddChild(std::string childName, Vec3 localPosition = {}, Vec3 localEuler = {});
    ~SceneObject() override;

    std::string name;
    std::string tag;

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);

    // Switching

    bool IsActiveSelf() const { return _isActiveSelf; }
    /// Whether this object and all its ancestors are switched on.
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
    void SetActive(bool isActive);

    // Hierarchy

    SceneObject* Parent() const { return _parent; }
    /// No parent makes the object a root. It becomes the last of its new siblings.
    void SetParent(const Ref<SceneObject>& parent, bool keepWorldPose = true);
    /// In sibling order. Copy the list before re-parenting or immediately destroying children in a loop over it.
    const std::vector<SceneObject*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Ref<SceneObject> Child(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    /// The first descendant of that name, depth first, or empty.
    Ref<SceneObject> Find(std::string_view descendantName) const;
    /// Also true for the object itself.
    bool IsWithin(const SceneObject& ancestor) const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Pose relative to the parent

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalEuler() const { return ToEuler(_localRotation); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

    // Pose in the world

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// The product of the scales from the root down; exact unless a turned child sits in a stretched parent.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    void LookAt(Vec3 point, Vec3 up = Axis::Up) { SetRotation(LookRotation(point - Position(), up)); }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }

    const Mat4& WorldMatrix() const;
    Vec3 TransformPoint(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1.0F); }
    /// An axis that is scaled to nothing yields 0.
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;

    // Components

    /// Outside a template the component gets `OnCreate` before this returns, if the object is switched on.
    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        Ref<T> reference = component;
        Attach(component);
        return reference;
    }

    /// The first component that is a `T`, or empty.
    template <class T>
    Ref<T> Get() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return {};
    }

    /// Looks at this object, then at its ancestors.
    template <class T>
    Ref<T> GetInParents() const {
        Ref<T> found = Get<T>();
        return found || _parent == nullptr ? found : _parent->GetInParents<T>();
    }

    /// Looks at this object and its descendants, depth first.
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        for (Component* component : ComponentsInTree(includeInactive)) {
            if (auto* match = dynamic_cast<T*>(component)) {
                found.emplace_back(match);
            }
        }
        return found;
    }

    template <class T>
    Ref<T> GetInChildren(bool includeInactive = false) const {
        const std::vector<Ref<T>> found = GetAllInChildren<T>(includeInactive);
        return found.empty() ? Ref<T>() : found.front();
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    std::vector<Component*> ComponentsInTree(bool includeInactive) const;

private:
    friend class Scene;

    explicit SceneObject(std::string objectName);

    /// Takes ownership.
    void Attach(Component* component);
    void CollectComponents(bool includeInactive, std::vector<Component*>& components) const;
    std::vector<SceneObject*>& Siblings() const;
    void MarkMoved();
    void RefreshActivity();
    void PropagateActivity(std::vector<Component*>& affected);
    void AnnounceHierarchyChange() const;
    void ExpireTree();

    SceneObject* _parent = nullptr;
    /// Owned.
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1.0F};
    mutable Mat4 _worldMatrix;
    /// When set, it is set on every descendant too.
    mutable bool _isWorldMatrixStale = true;

    int _layer = 0;
    bool _isActiveSelf = true;
    bool _isActiveInHierarchy = true;
    bool _survivesSceneLoads = false;
};

} // namespace Engine
