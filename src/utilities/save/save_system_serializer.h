/*
 * Turns a value into save text by choosing a writer from its type at compile time. SerializeObject
 * starts an empty string and hands it to SerializeValue, the single point of dispatch. Records,
 * dictionaries and sequences call SerializeValue again for what they hold, all appending to the
 * same string. Writers that need no template are defined in the source file.
 */
#pragma once

#include "utilities/save/save_value_kinds.h"

namespace Tovarin::Utility::GenericUtilities {

/// Writes the text of a save class: JSON without white space, in which enumerators are bare words and fields that
/// hold nothing are left out.
class SaveSystemSerializer {
public:
    // Gives the text of a default-constructed object, so the class needs a default constructor.
    template <class SaveClass>
    static std::string SerializeType() {
        return SerializeObject(SaveClass());
    }

    template <class T>
    static std::string SerializeObject(const T& value) {
        std::string text;
        SerializeValue(value, text);
        return text;
    }

    /// Appends the text of a record's fields.
    template <class Record>
    static void Serialize(const Record& record, std::string& text) {
        text += '{';
        ForEachSavedField(record, [&]<class Field>(std::string_view name, const Field& field) {
            // Returning before BeginMember leaves neither a key nor a comma behind for an empty
            // field.
            if constexpr (Detail::Optional<Field>) {
                if (!field) {
                    return;
                }
            }
            BeginMember(SavedKeyOf<Record>(name), text);
            SerializeValue(field, text);
        });
        text += '}';
    }

private:
    // These count significant digits, not decimals. 0.1F widened to double is about 0.10000000149,
    // and 7 digits bring it back to 0.1.
    static constexpr int FloatDigits = 7;
    static constexpr int DoubleDigits = 15;

    // The order of the branches matters, since some types fit several. A string is also a range,
    // char is also integral, and a dictionary is also a range, so the narrower test has to come
    // first. A type that fits none is written as a record by Serialize.
    template <class T>
    static void SerializeValue(const T& value, std::string& text) {
        if constexpr (std::same_as<T, std::string>) {
            SerializeString(value, text);
        } else if constexpr (std::same_as<T, char>) {
            text += value;
        } else if constexpr (std::is_floating_point_v<T>) {
            SerializeReal(value, std::same_as<T, float> ? FloatDigits : DoubleDigits, text);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            text += Engine::ToText(value);
        } else if constexpr (std::same_as<T, SaveNode>) {
            SerializeNode(value, text);
        } else if constexpr (std::same_as<T, SaveDateTime>) {
            // The date is stored as a quoted number, the text of its binary form.
            SerializeString(Engine::ToText(value.ToBinary()), text);
        } else if constexpr (std::same_as<T, Engine::Bounds>) {
            // Half the size is stored: a box 4 wide has an extent of 2.
            Serialize(Detail::StoredBounds{value.Center(), value.Size() * 0.5F}, text);
        } else if constexpr (Detail::StoredAsFloats<T>) {
            using Layout = Detail::FloatRecord<T>;
            // A layout may list more keys than it uses; a two-part vector takes just "x" and "y".
            SerializeFloats(std::span(Layout::Keys).first(Layout::Count), Layout::Split(value), text);
        } else if constexpr (Detail::Optional<T>) {
            // An empty optional throws std::bad_optional_access here. Serialize skips empty record
            // fields beforehand, but elements of a sequence or dictionary are not filtered.
            SerializeValue(value.value(), text);
        } else if constexpr (Detail::Dictionary<T>) {
            SerializeDictionary(value, text);
        } else if constexpr (std::ranges::range<T>) {
            SerializeEnumerable(value, text);
        } else {
            Serialize(value, text);
        }
    }

    // JSON keys must be strings, so another key type is first written on its own and then quoted:
    // the number 5 becomes "5". A string key skips that step, or it would be quoted twice.
    template <class T>
    static void SerializeDictionary(const T& dictionary, std::string& text) {
        text += '{';
        for (const auto& [key, value] : dictionary) {
            if constexpr (std::same_as<typename T::key_type, std::string>) {
                BeginMember(key, text);
            } else {
                BeginMember(SerializeObject(key), text);
            }
            SerializeValue(value, text);
        }
        text += '}';
    }

    template <class T>
    static void SerializeEnumerable(const T& sequence, std::string& text) {
        text += '[';
        for (const auto& element : sequence) {
            BeginElement(text);
            // Naming the value type converts an element that is only a proxy for it, so that the
            // exact type tests in SerializeValue match.
            SerializeValue<std::ranges::range_value_t<T>>(element, text);
        }
        text += ']';
    }

    static void BeginElement(std::string& text);
    static void BeginMember(std::string_view key, std::string& text);
    static void SerializeString(std::string_view value, std::string& text);
    static void SerializeReal(double value, int digitCount, std::string& text);
    static void SerializeFloats(std::span<const char* const> keys, Engine::Vec4 values, std::string& text);
    static void SerializeNode(const SaveNode& node, std::string& text);
};

} // namespace Tovarin::Utility::GenericUtilities
