/*
 * Keeps the scene tree: objects store a local pose and links to parent and children, and world
 * values are worked out by walking up to the root. Pose setters end in MarkMoved, which flags
 * cached matrices down the subtree, and WorldMatrix rebuilds them when next read. Activity is
 * pushed down the tree by PropagateActivity, which gathers the components it touches for
 * Scene::Reconcile. Siblings picks the list an object belongs in from _parent, so an object must
 * leave its old list before _parent is overwritten.
 */
#include "engine/scene/scene_object.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {
// Undoes a scale axis by axis; an axis flattened to 0 has no inverse and gives 0 instead of
// infinity or NaN.
Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    for (int axis = 0; axis < 3; ++axis) {
        value[axis] = divisor[axis] != 0.0F ? value[axis] / divisor[axis] : 0.0F;
    }
    return value;
}
} // namespace

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

// Children go before this object's own components, which are freed after the body. The object does
// not leave its sibling list here, so whoever deletes it must drop that pointer.
SceneObject::~SceneObject() {
    for (const SceneObject* child : _children) {
        delete child;
    }
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    auto* object = new SceneObject(std::move(name));
    if (parent) {
        object->_parent = parent.Get();
        object->_layer = parent->_layer;
        // A new object is switched on itself, so its state in the hierarchy equals its parent's.
        object->_isActiveInHierarchy = parent->_isActiveInHierarchy;
    }
    object->Siblings().push_back(object);
    return object;
}

Ref<SceneObject> SceneObject::AddChild(std::string childName, Vec3 localPosition, Vec3 localEuler) {
    Ref<SceneObject> child = Create(std::move(childName), this);
    child->SetLocalPosition(localPosition);
    child->SetLocalEuler(localEuler);
    return child;
}

void SceneObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (SceneObject* child : _children) {
        child->SetLayerRecursively(layer);
    }
}

void SceneObject::SetActive(bool isActive) {
    _isActiveSelf = isActive;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    // Every flag is set before any hook runs, so hooks see the whole tree in its new state.
    std::vector<Component*> affected;
    PropagateActivity(affected);
    Scene::Reconcile(std::move(affected));
}

void SceneObject::PropagateActivity(std::vector<Component*>& affected) {
    const bool isActive = _isActiveSelf && (_parent == nullptr || _parent->_isActiveInHierarchy);
    // Descendants depend on this flag and their own switches, so an unchanged flag ends the walk.
    // Switching on a child of an inactive parent stops here and takes effect once the parent is
    // on.
    if (isActive == _isActiveInHierarchy) {
        return;
    }
    _isActiveInHierarchy = isActive;
    for (const auto& component : _components) {
        affected.push_back(component.get());
        if (!isActive) {
            component->StopAllRoutines();
        }
    }
    for (SceneObject* child : _children) {
        child->PropagateActivity(affected);
    }
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return _parent != nullptr ? _parent->_children : Scene::MutableRoots();
}

void SceneObject::SetParent(const Ref<SceneObject>& parent, bool keepWorldPose) {
    if (parent == _parent || !IsAlive()) {
        return;
    }
    // A cycle would make the recursive walks through the tree endless.
    if (parent && parent->IsWithin(*this)) {
        throw Error("'{}' cannot become a child of itself.", name);
    }
    // Read before the links change, because these walk up through _parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();

    std::erase(Siblings(), this);
    _parent = parent.Get();
    Siblings().push_back(this);
    MarkMoved();

    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale(parent ? DivideOrZero(scale, parent->WorldScale()) : scale);
    }
    // Hooks called here still see the activity worked out under the old parent; RefreshActivity
    // brings it up to date afterwards.
    AnnounceHierarchyChange();
    RefreshActivity();
}

Ref<SceneObject> SceneObject::Find(std::string_view descendantName) const {
    for (SceneObject* child : _children) {
        if (child->name == descendantName) {
            return child;
        }
        if (Ref<SceneObject> found = child->Find(descendantName)) {
            return found;
        }
    }
    return {};
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent != nullptr && _parent->IsWithin(ancestor));
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    if (std::erase(siblings, this) > 0) {
        // The object is already out of the list, so index is its final place: in a list of four,
        // 10 is clamped to 3, the end.
        siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
        AnnounceHierarchyChange();
    }
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

void SceneObject::AnnounceHierarchyChange() const {
    for (Component* component : ComponentsInTree(true)) {
        RunLogged([component] { component->OnHierarchyChanged(); });
    }
}

void SceneObject::SetLocalPosition(Vec3 position) {
    _localPosition = position;
    MarkMoved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    // Unit length is needed because SetRotation and InverseTransformPoint use the conjugate as the
    // inverse.
    _localRotation = glm::normalize(rotation);
    MarkMoved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    _localScale = scale;
    MarkMoved();
}

void SceneObject::MarkMoved() {
    // A stale object has only stale descendants, so the walk can stop at one. WorldMatrix keeps
    // this true by refreshing the parent before clearing its own flag.
    if (!std::exchange(_isWorldMatrixStale, true)) {
        for (SceneObject* child : _children) {
            child->MarkMoved();
        }
    }
}

Quat SceneObject::Rotation() const {
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

Vec3 SceneObject::WorldScale() const {
    return _parent != nullptr ? _parent->WorldScale() * _localScale : _localScale;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(_parent != nullptr ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

const Mat4& SceneObject::WorldMatrix() const {
    if (_isWorldMatrixStale) {
        Mat4 local = glm::mat4_cast(_localRotation);
        for (int axis = 0; axis < 3; ++axis) {
            local[axis] *= _localScale[axis];
        }
        local[3] = Vec4(_localPosition, 1.0F);
        _worldMatrix = _parent != nullptr ? _parent->WorldMatrix() * local : local;
        _isWorldMatrixStale = false;
    }
    return _worldMatrix;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 worldPoint) const {
    // Undoes the poses from the root down: for an unrotated root at 4 with scale 2, a point at 10
    // becomes (10 - 4) / 2 = 3.
    const Vec3 inParent = _parent != nullptr ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
    return DivideOrZero(glm::conjugate(_localRotation) * (inParent - _localPosition), _localScale);
}

void SceneObject::Attach(Component* component) {
    component->_object = this;
    _components.emplace_back(component);
    Scene::Admit(*component);
}

std::vector<Component*> SceneObject::ComponentsInTree(bool includeInactive) const {
    std::vector<Component*> components;
    CollectComponents(includeInactive, components);
    return components;
}

void SceneObject::CollectComponents(bool includeInactive, std::vector<Component*>& components) const {
    for (const auto& component : _components) {
        components.push_back(component.get());
    }
    for (const SceneObject* child : _children) {
        // Tests the child's own switch, not its state in the hierarchy, so a search started inside
        // an inactive tree still finds components. The starting object is not tested.
        if (includeInactive || child->_isActiveSelf) {
            child->CollectComponents(includeInactive, components);
        }
    }
}

void SceneObject::ExpireTree() {
    Expire();
    _isActiveInHierarchy = false;
    for (const auto& component : _components) {
        // A component that a dying neighbour added in its last hook has not been retired yet.
        component->Retire();
        component->Expire();
    }
    for (SceneObject* child : _children) {
        child->ExpireTree();
    }
}

} // namespace Engine
