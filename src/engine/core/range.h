#pragma once

#include "engine/core/reflection.h"
#include "engine/core/type_name.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

namespace Engine {

/// Numbers that come from outside the program (stored, received or configured) are held to the range in which their
/// readers can work, so that no arithmetic on them can overflow and no reader meets a value that it was not made for.
namespace Range {

/// Tells once in a run for each key and range that a value came back into its range.
void WarnOfHeldValue(std::string_view key, std::string_view source, std::string_view value, std::string_view least,
                     std::string_view most, std::string_view held);

/// `value` when it lies from `least` to `most` (both included), and otherwise the nearer end; a float that is not a
/// number is brought to `least`. A value held is logged as a warning that names the key and its `source` (a file, or
/// what answered), once in a run for each key and each range it is held to. A value read from a text is named as it was
/// `written`, which `value` may only approach.
template <class T>
    requires std::integral<T> || std::floating_point<T> T Hold(T value, T least, T most, std::string_view key,
                                                               std::string_view source, std::string_view written = {}) {
        if (least <= value && value <= most) {
            return value;
        }

        const T held = value > most ? most : least;
        WarnOfHeldValue(key, source, written.empty() ? fmt::format("{}", value) : std::string(written),
                        fmt::format("{}", least), fmt::format("{}", most), fmt::format("{}", held));
        return held;
    }

/// What a stored number counts as in an integer of type `T`: its whole part, and beyond the type's range the nearer end
/// of it, so that a count written as a real or grown past its type is held at its top rather than lost. The field's
/// own range is then held as for any value. Nothing when it is not a number.
template <std::integral T>
std::optional<T> WholeOf(double value) {
    if (std::isnan(value)) {
        return std::nullopt;
    }
    const double whole = std::floor(value);
    if (whole >= static_cast<double>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    if (whole <= static_cast<double>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(whole);
}

/// What a stored text counts as in an integer of type `T`: the whole number it writes, or else the real it writes as
/// WholeOf counts it; nothing when it writes no number. The save texts and the stored settings read numbers by this one
/// rule, so that "7", 7.0 and "7.9" are 7 wherever they are kept.
template <std::integral T>
std::optional<T> WholeIn(std::string_view text) {
    if (const std::optional<T> whole = ParseText<T>(text)) {
        return whole;
    }
    const std::optional<double> real = ParseText<double>(text);
    return real ? WholeOf<T>(*real) : std::nullopt;
}

/// The range of a number field, written beside the field in a table of its class, by the field's name:
///
///     static constexpr Engine::Range::Of Ranges[] = {{"level", 1, MostLevels}};
///
/// A class's table is the one rule for its fields, whoever reads them in: a stored value is held to it on loading
/// (HoldStaticFields), a remote one outside it is not taken. A field that holds a list of numbers has a row of the
/// same kind, which also says how many it may hold:
///
///     {"LevelOrder", 1, LastLevel, 1, MostListEntries}
///
/// Where the content decides the range (the rooms of an order, the levels of an object), the row names it as well:
/// `content` answers the ends that the content gives, once it is known, for the entry `entry` of a map of records (the
/// key of the record, 0 for a field outside a map), and nothing where it has no say; `least` and `most` then hold
/// only what the content does not know. Loading holds by it as by any row, so that every reader meets the value the
/// content can show.
struct Of {
    struct Ends {
        double least;
        double most;
    };
    using Content = std::optional<Ends> (*)(std::int64_t entry);

    std::string_view field;
    double least;
    double most;
    /// For a list, how few and how many numbers it holds, each from `least` to `most`; none for a single number.
    std::size_t fewestEntries = 0;
    std::size_t mostEntries = 0;
    Content content = nullptr;

    constexpr bool IsList() const { return mostEntries > 0; }

    /// The ends that hold a value of `entry`.
    Ends EndsOf(std::int64_t entry = 0) const {
        if (content != nullptr) {
            if (const std::optional<Ends> given = content(entry)) {
                return *given;
            }
        }
        return {least, most};
    }
};

template <class T>
concept Ranged = requires {
    T::Ranges;
};

/// The range of a field of `T`, or nothing.
template <class T>
constexpr const Of* Find(std::string_view field) {
    if constexpr (Ranged<T>) {
        for (const Of& range : T::Ranges) {
            if (range.field == field) {
                return &range;
            }
        }
    }
    return nullptr;
}

/// The row of `T`'s table for `field`. Naming a field that the table lacks is a fault of the program: where the name is
/// a constant it does not compile, and otherwise it throws.
template <Ranged T>
constexpr const Of& For(std::string_view field) {
    const Of* range = Find<T>(field);
    if (range == nullptr) {
        throw std::logic_error("A range was asked for a field that its table does not name.");
    }
    return *range;
}

/// A value reached for a field at run time (a sum, a count on) or read from outside, held to the field's row as a
/// loaded one is, and told of under `key` as Hold tells; it is worked out in `Value`, which must hold it unbroken, and
/// answered in the field's own type.
template <class Field, class Value>
Field HoldTo(const Of& range, Value value, std::string_view key, std::string_view source, std::int64_t entry = 0,
             std::string_view written = {}) {
    const Of::Ends ends = range.EndsOf(entry);
    return static_cast<Field>(
        Hold<Value>(value, static_cast<Value>(ends.least), static_cast<Value>(ends.most), key, source, written));
}

/// `T`'s count `field` gone up by `by` in a run, stored at the top of its row rather than past it, and told of under
/// the key that its loading tells of.
template <Ranged T, std::integral Field>
Field CountOn(std::string_view field, Field count, std::int64_t by) {
    return HoldTo<Field>(For<T>(field), std::int64_t{count} + by, fmt::format("{}.{}", FullTypeName(typeid(T)), field),
                         "the run");
}

/// `T`'s field `field` held by its row once more, where what the row's content gives has changed in a run (`source`
/// says what), and told of under the key that its loading tells of.
template <Ranged T, std::integral Field>
Field HoldAgain(std::string_view field, Field value, std::string_view source) {
    return HoldTo<Field>(For<T>(field), value, fmt::format("{}.{}", FullTypeName(typeid(T)), field), source);
}

namespace Detail {

template <class T>
concept RangedMap = requires {
    typename T::mapped_type;
}
&&Ranged<typename T::mapped_type>;

template <class Owner, class Field>
void HoldField(std::string_view name, Field& field, std::string_view path, std::string_view source, std::int64_t entry);

/// Holds the fields of a record to its class's table, and the records of its maps to theirs; `entry` is the record's
/// key in its map.
template <class T>
void HoldRecord(T& record, std::string_view path, std::string_view source, std::int64_t entry) {
    ForEachField(record, [&](std::string_view name, auto& field) { HoldField<T>(name, field, path, source, entry); });
}

template <class Owner, class Field>
void HoldField(std::string_view name, Field& field, std::string_view path, std::string_view source,
               std::int64_t entry) {
    const std::string key = fmt::format("{}.{}", path, name);
    if constexpr (std::is_const_v<Field>) {
        return;
    } else if constexpr ((std::integral<Field> && !std::same_as<Field, bool>) || std::floating_point<Field>) {
        if (const Of* range = Find<Owner>(name)) {
            field = HoldTo<Field>(*range, field, key, source, entry);
        }
    } else if constexpr (RangedMap<Field>) {
        for (auto& [at, record] : field) {
            std::int64_t recordEntry = 0;
            if constexpr (std::integral<std::remove_cvref_t<decltype(at)>>) {
                recordEntry = at;
            }
            HoldRecord(record, fmt::format("{}[{}]", key, at), source, recordEntry);
        }
    } else if constexpr (Ranged<Field>) {
        HoldRecord(field, key, source, 0);
    }
}

} // namespace Detail

/// Holds each static field of `T` that its table names, and each record in its maps, to its range, as Hold does; the
/// warnings name the field as "<name of T>.<field>".
template <DescribedClass T>
void HoldStaticFields(std::string_view name, std::string_view source) {
    ForEachStaticField<T>(
        [&](std::string_view field, auto& variable) { Detail::HoldField<T>(field, variable, name, source, 0); });
}

/// One more than `count`, or `count` itself once it has reached `most`.
template <std::integral T>
constexpr T Next(T count, T most) {
    return count < most ? count + 1 : count;
}

} // namespace Range
} // namespace Engine
