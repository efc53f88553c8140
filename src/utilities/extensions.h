#pragma once

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

#include <iterator>
#include <ranges>
#include <vector>

namespace Engine {
class Camera;
class Canvas;
class Graphic;
struct Material;
} // namespace Engine

namespace Korvath::Utilities {

enum class VectorComponent { X, Y, Z };

/// The game's small operations on collections, colours and scene objects.
namespace Extensions {

template <class T>
void AddUnique(std::vector<T>& list, const T& item) {
    if (std::ranges::find(list, item) == list.end()) {
        list.push_back(item);
    }
}

template <class T, class... Values>
bool EqAny(const T& item, const Values&... values) {
    return ((item == values) || ...);
}

template <class T, class... Values>
bool EqualsAny(const T& item, const Values&... values) {
    return EqAny(item, values...);
}

/// Where a uniform draw lands. An empty collection raises an error.
template <std::ranges::sized_range Collection>
auto RandomPosition(Collection& collection) {
    if (std::ranges::empty(collection)) {
        throw Engine::Error("Cannot draw from an empty collection.");
    }
    return std::next(std::ranges::begin(collection), Engine::Random::Range(0, static_cast<int>(std::size(collection))));
}

/// A uniformly drawn element. An empty list gives an empty value.
template <class T>
T GetRandom(const std::vector<T>& list) {
    return list.empty() ? T{} : *RandomPosition(list);
}

/// A uniformly drawn element of an array, or value of a dictionary, which must not be empty.
template <std::ranges::sized_range Collection>
auto GetRandom(const Collection& collection) {
    if constexpr (requires { typename Collection::mapped_type; }) {
        return RandomPosition(collection)->second;
    } else {
        return *RandomPosition(collection);
    }
}

/// `count` independent draws, so elements may repeat.
template <std::ranges::sized_range Collection>
auto GetRandom(const Collection& collection, int count) {
    std::vector<std::ranges::range_value_t<Collection>> drawn;
    for (int i = 0; i < count; ++i) {
        drawn.push_back(*RandomPosition(collection));
    }
    return drawn;
}

template <class T>
T PopRandom(std::vector<T>& list) {
    const auto position = RandomPosition(list);
    T element = std::move(*position);
    list.erase(position);
    return element;
}

/// Makes a pool create `initialSize` objects now, so that it has them ready.
template <class Pool>
void Prefill(Pool& pool, int initialSize) {
    std::vector<decltype(&pool.Get())> taken;
    for (int i = 0; i < initialSize; ++i) {
        taken.push_back(&pool.Get());
    }
    for (auto* object : taken) {
        pool.Release(*object);
    }
}

/// Maps one range onto another and stays within it.
inline float Remap(float input, float oldLow, float oldHigh, float newLow, float newHigh) {
    return Engine::Lerp(newLow, newHigh, Engine::InverseLerp(oldLow, oldHigh, input));
}

inline bool IsNotNullActive(const Engine::Tween& tween) {
    return tween.IsActive();
}

inline bool Includes(Engine::LayerMask mask, int layer) {
    constexpr int LastLayer = 31;
    return (mask & Engine::MaskOf(layer & LastLayer)) != 0;
}

void SetAlpha(Engine::Graphic& image, float alpha);
/// Adds to the colour's saturation. The result is opaque.
Engine::Color ChangeSaturation(Engine::Color color, float amount);
/// Tweens one of a material's colours, such as `&Material::color`.
Engine::Tween DOColorWithID(const std::shared_ptr<Engine::Material>& material,
                            Engine::Color Engine::Material::*property, Engine::Color target, float duration);

/// The position on a canvas that covers what the camera sees at `worldPosition`.
Engine::Vec3 WorldToUISpace(const Engine::Canvas& parentCanvas, const Engine::Camera& mainCamera,
                            Engine::Vec3 worldPosition);

/// Takes the target's position and rotation in the world.
void CopyPlacement(Engine::SceneObject& transform, const Engine::SceneObject& target);
/// Also takes its parent and its local scale.
void CopyTransform(Engine::SceneObject& transform, const Engine::SceneObject& target);
void DestroyChildren(const Engine::SceneObject& transform);

/// Each keeps the component `without` and sets the other two.
void SetLocalPositionWithout(Engine::SceneObject& transform, VectorComponent without, float val1, float val2);
void SetLocalPositionWithout(Engine::SceneObject& transform, VectorComponent without, Engine::Vec3 vector);
void SetPositionWithout(Engine::SceneObject& transform, VectorComponent without, Engine::Vec3 vector);

/// A world rotation as the object sees it.
Engine::Quat InverseTransformRotation(const Engine::SceneObject& transform, Engine::Quat worldRotation);

} // namespace Extensions

namespace Helpers {

using Extensions::WorldToUISpace;

inline bool WillPropHappen(float probability) {
    return probability >= Engine::Random::Value();
}
Engine::Vec3 ScreenToUISpace(const Engine::Canvas& parentCanvas, Engine::Vec2 screenPosition);

/// Advances `timer` by this frame and returns the eased value for it.
float EaseFloatWithTime(float from, float to, float duration, Engine::Ease ease, float& timer);
float EaseFloatWithTime(float from, float to, float duration, const Engine::Curve& easeCurve, float& timer);

} // namespace Helpers

} // namespace Korvath::Utilities
