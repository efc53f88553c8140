#pragma once

#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>
#include <ranges>

namespace Tovarin::Utility::GenericUtilities {

/// Small operations on collections and scene objects that are not particular to one game.
namespace Extensions {

/// Every order is equally likely.
template <std::ranges::random_access_range Collection>
void Shuffle(Collection& collection) {
    const auto first = std::ranges::begin(collection);
    for (auto count = static_cast<int>(std::ranges::size(collection)); count >= 2; --count) {
        std::iter_swap(first + Engine::Random::Range(0, count), first + (count - 1));
    }
}

/// The grid is a collection of rows.
template <class Grid>
auto GetRowCopy(const Grid& grid, std::size_t row) {
    return std::vector(grid.at(row).begin(), grid.at(row).end());
}

template <class Grid>
auto GetColumnCopy(const Grid& grid, std::size_t column) {
    std::vector<typename Grid::value_type::value_type> copy;
    for (const auto& row : grid) {
        copy.push_back(row.at(column));
    }
    return copy;
}

/// The world box around everything of that kind that is switched on at or below the object; a point at the origin when
/// there is nothing.
Engine::Bounds CalculateCumulativeBoundsByRenderer(const Engine::SceneObject& object);
Engine::Bounds CalculateCumulativeBoundsByCollider(const Engine::SceneObject& object);

void SetParentAndResetTransform(Engine::SceneObject& transform, const Engine::Ref<Engine::SceneObject>& parent);
/// Last child first, at the end of the frame.
void DestroyAllChildren(const Engine::SceneObject& transform);

// Setters for a single axis.
void SetPositionX(Engine::SceneObject& transform, float value);
void SetPositionY(Engine::SceneObject& transform, float value);
void SetPositionZ(Engine::SceneObject& transform, float value);
void SetLocalPositionX(Engine::SceneObject& transform, float value);
void SetLocalPositionY(Engine::SceneObject& transform, float value);
void SetLocalPositionZ(Engine::SceneObject& transform, float value);
void SetEulerAnglesX(Engine::SceneObject& transform, float value);
void SetEulerAnglesY(Engine::SceneObject& transform, float value);
void SetEulerAnglesZ(Engine::SceneObject& transform, float value);
void SetLocalEulerAnglesX(Engine::SceneObject& transform, float value);
void SetLocalEulerAnglesY(Engine::SceneObject& transform, float value);
void SetLocalEulerAnglesZ(Engine::SceneObject& transform, float value);
void SetLocalScaleX(Engine::SceneObject& transform, float value);
void SetLocalScaleY(Engine::SceneObject& transform, float value);
void SetLocalScaleZ(Engine::SceneObject& transform, float value);

} // namespace Extensions

/// Marks a field that holds several flags of its enumeration at once. It changes nothing at run time.
struct EnumMaskAttribute {};

/// Operations on enumerations that are sets of flags.
namespace EnumMaskExtensions {

template <class Flags>
bool IsIn(Flags values, Flags val) {
    const auto wanted = static_cast<std::int32_t>(val);
    return (static_cast<std::int32_t>(values) & wanted) == wanted;
}

/// The names of the enumerators that share a bit with `val`, lowest value first.
std::vector<std::string> ToNames(std::span<const Engine::Enumerator> enumerators, std::int32_t val);

template <Engine::DescribedEnum Flags>
std::vector<std::string> ToNames(Flags val) {
    return ToNames(Engine::Enumerators<Flags>(), static_cast<std::int32_t>(val));
}

template <Engine::DescribedEnum Flags>
std::string ToNamesStr(Flags val) {
    return fmt::format("{}", fmt::join(ToNames(val), ","));
}

} // namespace EnumMaskExtensions

} // namespace Tovarin::Utility::GenericUtilities
