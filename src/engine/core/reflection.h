#pragma once

// Names at run time. A type lists its names once, with BOOST_DESCRIBE_ENUM, BOOST_DESCRIBE_NESTED_ENUM,
// BOOST_DESCRIBE_STRUCT or (inside the class, for private fields) BOOST_DESCRIBE_CLASS; saves, remote values, settings
// and the debug console all read that one list through this header.

#include "engine/core/text.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

template <class T>
concept DescribedEnum = boost::describe::has_describe_enumerators<T>::value;

template <class T>
concept DescribedClass = boost::describe::has_describe_members<T>::value;

struct Enumerator {
    std::string_view name;
    std::int64_t value = 0;
};

enum class LetterCase { Exact, Ignore };

/// The name of a value, or its decimal number when no enumerator has it.
std::string NameOf(std::span<const Enumerator> enumerators, std::int64_t value);
std::optional<std::int64_t> ValueOf(std::span<const Enumerator> enumerators, std::string_view name, LetterCase letters);
/// "First, Second, Third", for messages.
std::string JoinNames(std::span<const Enumerator> enumerators);

/// The enumerators in the order they were described.
template <DescribedEnum E>
std::span<const Enumerator> Enumerators() {
    return []<template <class...> class List, class... Described>(List<Described...>) {
        static constexpr Enumerator Table[] = {{Described::name, static_cast<std::int64_t>(Described::value)}...};
        return std::span<const Enumerator>(Table);
    }(boost::describe::describe_enumerators<E>());
}

/// The enumerator's name, or its decimal number when it has none.
template <DescribedEnum E>
std::string EnumName(E value) {
    return NameOf(Enumerators<E>(), static_cast<std::int64_t>(value));
}

/// Whether a number is the value of one of the enumerators: a stored or received number that names none is no value
/// of the enumeration, and is never taken as one.
template <DescribedEnum E>
bool IsEnumerator(std::int64_t value) {
    return std::ranges::find(Enumerators<E>(), value, &Enumerator::value) != Enumerators<E>().end();
}

/// The enumerator with this number, or nothing when none has it.
template <DescribedEnum E>
std::optional<E> EnumFromValue(std::int64_t value) {
    return IsEnumerator<E>(value) ? std::optional<E>(static_cast<E>(value)) : std::nullopt;
}

template <DescribedEnum E>
std::optional<E> EnumFromName(std::string_view name, LetterCase letters = LetterCase::Exact) {
    const std::optional<std::int64_t> value = ValueOf(Enumerators<E>(), name, letters);
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}

/// A plain value as text, whatever the locale: "true", "12", "0.25" (the shortest text that reads back the same), an
/// enumerator's name, or a text as it is.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return EnumName(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        char digits[32];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    } else {
        return std::string(value);
    }
}

/// The reverse of ToText; nothing unless the whole text fits the type. White space around a number, a boolean or an
/// enumerator is ignored. Booleans may be "1" and "0", enumerators may be numbers (only those that some enumerator
/// has), and both ignore letter case.
template <class T>
std::optional<T> ParseText(std::string_view text) {
    if constexpr (std::same_as<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::same_as<T, bool>) {
        text = TrimSpace(text);
        const bool isTrue = text == "1" || EqualsIgnoringCase(text, "true");
        const bool isFalse = text == "0" || EqualsIgnoringCase(text, "false");
        return isTrue || isFalse ? std::optional(isTrue) : std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        const auto number = ParseText<std::underlying_type_t<T>>(text);
        return number ? EnumFromValue<T>(*number) : EnumFromName<T>(TrimSpace(text), LetterCase::Ignore);
    } else {
        text = TrimSpace(text);
        if (text.starts_with('+') && !text.starts_with("+-")) {
            text.remove_prefix(1);
        }

        T value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool isFinite = std::isfinite(value);
        return error == std::errc() && end == text.data() + text.size() && isFinite ? std::optional(value)
                                                                                    : std::nullopt;
    }
}

/// Calls `visit(name, field)` for every described static field, in the order of the description (public fields, then
/// protected, then private ones).
template <DescribedClass T, class Visitor>
void ForEachStaticField(Visitor&& visit) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<T, mod_any_access | mod_inherited | mod_static>>(
        [&](auto member) { visit(std::string_view(member.name), *member.pointer); });
}

/// Calls `visit(name, field)` for every described instance field, those of described bases first.
template <class T, class Visitor>
    requires DescribedClass<std::remove_const_t<T>>
void ForEachField(T& object, Visitor&& visit) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<std::remove_const_t<T>, mod_any_access | mod_inherited>>(
        [&](auto member) { visit(std::string_view(member.name), object.*member.pointer); });
}

/// A named variable whose type is known only at run time. It points at the variable, which must outlive it.
class Field {
public:
    /// A variable of any described enumeration.
    struct Enum {
        void* variable;
        std::span<const Enumerator> enumerators;
        std::int64_t (*get)(const void* variable);
        /// Refuses a number that names no enumerator, and says whether it took the value.
        bool (*set)(void* variable, std::int64_t value);
    };

    /// std::monostate stands for every type that is not listed.
    using Target = std::variant<std::monostate, bool*, int*, std::int64_t*, float*, double*, std::string*, Enum,
                                std::vector<bool>*, std::vector<int>*, std::vector<float>*, std::vector<std::string>*>;

    template <class T>
    Field(std::string_view name, T& variable) : _name(name) {
        if constexpr (DescribedEnum<T>) {
            _target = Enum{&variable, Enumerators<T>(),
                           [](const void* from) { return static_cast<std::int64_t>(*static_cast<const T*>(from)); },
                           [](void* to, std::int64_t value) {
                               const std::optional<T> enumerator = EnumFromValue<T>(value);
                               if (enumerator) {
                                   *static_cast<T*>(to) = *enumerator;
                               }
                               return enumerator.has_value();
                           }};
        } else if constexpr (boost::mp11::mp_contains<Target, T*>::value) {
            _target = &variable;
        }
    }

    const std::string& Name() const { return _name; }
    const Target& Variable() const { return _target; }

    /// The variable when it is a T, else null.
    template <class T>
    T* As() const {
        T* const* variable = std::get_if<T*>(&_target);
        return variable != nullptr ? *variable : nullptr;
    }

private:
    std::string _name;
    Target _target;
};

template <DescribedClass T>
std::vector<Field> StaticFieldsOf() {
    std::vector<Field> fields;
    ForEachStaticField<T>([&](std::string_view name, auto& variable) { fields.emplace_back(name, variable); });
    return fields;
}

template <DescribedClass T>
std::vector<Field> FieldsOf(T& object) {
    std::vector<Field> fields;
    ForEachField(object, [&](std::string_view name, auto& variable) { fields.emplace_back(name, variable); });
    return fields;
}

} // namespace Engine
