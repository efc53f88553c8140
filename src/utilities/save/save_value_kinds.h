/*
 * Sorts types into kinds at compile time by concepts and by specializations of FloatRecord. A
 * specialization names the keys and how many are used, and carries values through a Vec4: Split
 * goes from the structure to the parts, Join goes back. Both must keep the same order as the keys,
 * or stored values change places.
 */
#pragma once

// The kinds of value that the writer and the reader of save texts tell apart.

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "utilities/save/save_attributes.h"
#include "utilities/save/save_date_time.h"
#include "utilities/save/save_node.h"

#include <array>
#include <ranges>

namespace Tovarin::Utility::GenericUtilities::Detail {

// A type without a value_type simply fails the test, and so does a container, which is not the
// optional of its elements.
template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;

template <class T>
concept Dictionary = requires {
    typename T::mapped_type;
};

/// An engine structure that is stored as an object of floats: their keys, and the way from and to their values.
template <class T>
struct FloatRecord;

template <glm::length_t Length>
struct FloatRecord<glm::vec<Length, float>> {
    static constexpr std::array Keys{"x", "y", "z", "w"};
    static constexpr std::size_t Count = Length;

    static Engine::Vec4 Split(glm::vec<Length, float> vector) {
        // Parts beyond Length are not assigned, so only the first Count of them may be read.
        Engine::Vec4 parts;
        for (glm::length_t index = 0; index < Length; ++index) {
            parts[index] = vector[index];
        }
        return parts;
    }
    // A shorter vector takes the leading parts and drops the rest.
    static glm::vec<Length, float> Join(Engine::Vec4 parts) { return parts; }
};

template <>
struct FloatRecord<Engine::Quat> : FloatRecord<Engine::Vec4> {
    static Engine::Vec4 Split(Engine::Quat turn) { return {turn.x, turn.y, turn.z, turn.w}; }
    // The constructor takes w first, although w is stored last.
    static Engine::Quat Join(Engine::Vec4 parts) { return {parts.w, parts.x, parts.y, parts.z}; }
};

template <>
struct FloatRecord<Engine::Color> {
    static constexpr std::array Keys{"r", "g", "b", "a"};
    static constexpr std::size_t Count = 4;

    static Engine::Vec4 Split(Engine::Color color) { return {color.r, color.g, color.b, color.a}; }
    static Engine::Color Join(Engine::Vec4 parts) { return {parts[0], parts[1], parts[2], parts[3]}; }
};

template <>
struct FloatRecord<Engine::Rect> {
    static constexpr std::array Keys{"x", "y", "width", "height"};
    static constexpr std::size_t Count = 4;

    // Corner and size are stored, not two corners: from (1, 2) to (4, 6) gives 1, 2, 3, 4, and
    // Join adds the size back.
    static Engine::Vec4 Split(Engine::Rect rect) { return {rect.min, rect.Size()}; }
    static Engine::Rect Join(Engine::Vec4 parts) {
        const Engine::Vec2 corner(parts[0], parts[1]);
        return {corner, corner + Engine::Vec2(parts[2], parts[3])};
    }
};

// The general FloatRecord is only declared, so asking for its Count fails and the answer is no. A
// new specialization has to be visible before its type is first tested.
template <class T>
concept StoredAsFloats = requires {
    FloatRecord<T>::Count;
};

/// How `Engine::Bounds` is stored.
struct StoredBounds {
    Engine::Vec3 center;
    // Half the size on each axis, measured from the center.
    Engine::Vec3 extents;
};
BOOST_DESCRIBE_STRUCT(StoredBounds, (), (center, extents))

} // namespace Tovarin::Utility::GenericUtilities::Detail
