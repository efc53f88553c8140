#pragma once

#include "utilities/save/save_value_kinds.h"

namespace Tovarin::Utility::GenericUtilities {

/// Reads what SaveSystemSerializer wrote, also when an older or newer version of a class wrote it: members without a
/// field are ignored, and a field keeps its value when its member is missing or is no number or boolean where one is
/// due. An unknown enumerator, or a key or an element that does not fit, throws a SaveFormatError.
class SaveSystemDeserializer {
public:
    /// For a save class, this fills its static fields.
    template <class T>
    static T Deserialize(std::string_view jsonString) {
        T value = DeserializeForCache<T>();
        if (!DeserializeValue(ParseRoot(jsonString), value)) {
            throw SaveFormatError("The text holds another kind of value.");
        }
        return value;
    }

    /// The value that a type has before anything is read into it.
    template <class T>
    static T DeserializeForCache() {
        return T();
    }

private:
    /// Says whether the value took the node; if not, it is unchanged.
    template <class T>
    static bool DeserializeValue(const SaveNode& node, T& value) {
        if (node.kind == SaveNode::Kind::Null) {
            return false;
        }

        if constexpr (std::same_as<T, SaveNode>) {
            value = node;
        } else if constexpr (std::same_as<T, std::string>) {
            value = node.text;
        } else if constexpr (std::is_enum_v<T>) {
            value = Require(Engine::ParseText<T>(node.text), node.text, "an enumerator");
        } else if constexpr (std::is_arithmetic_v<T>) {
            return DeserializeToPrimitive(node, value);
        } else if constexpr (std::same_as<T, SaveDateTime>) {
            value = SaveDateTime::FromBinary(Require(Engine::ParseText<std::int64_t>(node.text), node.text, "a date"));
        } else if constexpr (std::same_as<T, Engine::Bounds>) {
            return DeserializeBounds(node, value);
        } else if constexpr (Detail::StoredAsFloats<T>) {
            return DeserializeFloatRecord(node, value);
        } else if constexpr (Detail::Optional<T>) {
            return DeserializeOptional(node, value);
        } else if constexpr (Detail::Dictionary<T>) {
            DeserializeToDictionary(node, value);
        } else if constexpr (std::ranges::range<T>) {
            DeserializeToList(node, value);
        } else {
            return DeserializeObject(node, value);
        }
        return true;
    }

    template <class T>
    static bool DeserializeToPrimitive(const SaveNode& node, T& value) {
        std::optional<T> parsed;
        if constexpr (std::same_as<T, bool>) {
            parsed = node.kind == SaveNode::Kind::Boolean ? std::optional(node.text == "true") : std::nullopt;
        } else if constexpr (std::same_as<T, char>) {
            parsed = node.text.size() == 1 ? std::optional(node.text.front()) : std::nullopt;
        } else if constexpr (std::floating_point<T>) {
            parsed = ParseSavedReal<T>(node.text);
        } else {
            parsed = Engine::ParseText<T>(node.text);
        }

        value = parsed.value_or(value);
        return parsed.has_value();
    }

    template <class T>
    static bool DeserializeFloatRecord(const SaveNode& node, T& value) {
        if (node.kind != SaveNode::Kind::Object) {
            return false;
        }

        using Layout = Detail::FloatRecord<T>;
        value = Layout::Join(DeserializeFloats(node, std::span(Layout::Keys).first(Layout::Count)));
        return true;
    }

    template <class T>
    static bool DeserializeOptional(const SaveNode& node, std::optional<T>& value) {
        T held = value.value_or(T());
        const bool wasTaken = DeserializeValue(node, held);
        if (wasTaken) {
            value = std::move(held);
        }
        return wasTaken;
    }

    template <class T>
    static void DeserializeToDictionary(const SaveNode& node, T& dictionary) {
        dictionary.clear();
        for (const SaveNode& member : ChildrenOf(node, SaveNode::Kind::Object)) {
            const auto key = Require(Engine::ParseText<typename T::key_type>(member.key), member.key, "a key");
            dictionary[key] = DeserializeElement<typename T::mapped_type>(member);
        }
    }

    template <class T>
    static void DeserializeToList(const SaveNode& node, T& list) {
        list.clear();
        for (const SaveNode& element : ChildrenOf(node, SaveNode::Kind::Array)) {
            list.insert(list.end(), DeserializeElement<typename T::value_type>(element));
        }
    }

    template <class T>
    static T DeserializeElement(const SaveNode& node) {
        T element{};
        if (!DeserializeValue(node, element) && !std::same_as<T, SaveNode>) {
            throw SaveFormatError("An element does not fit its list or dictionary.");
        }
        return element;
    }

    /// Fills the record in place. Of several fields with one key, the first that takes the value gets it.
    template <class Record>
    static bool DeserializeObject(const SaveNode& node, Record& record) {
        for (const SaveNode& member : ChildrenOf(node, SaveNode::Kind::Object)) {
            bool wasTaken = false;
            ForEachSavedField(record, [&](std::string_view name, auto& field) {
                wasTaken = wasTaken || (SavedKeyOf<Record>(name) == member.key && DeserializeValue(member, field));
            });
        }
        return node.kind == SaveNode::Kind::Object;
    }

    template <class T>
    static T Require(std::optional<T> value, std::string_view text, std::string_view what) {
        if (!value) {
            Reject(text, what);
        }
        return *value;
    }

    [[noreturn]] static void Reject(std::string_view text, std::string_view what);
    static SaveNode ParseRoot(std::string_view jsonString);
    /// None when the node is of another kind.
    static std::span<const SaveNode> ChildrenOf(const SaveNode& node, SaveNode::Kind kind);
    /// A missing component reads as 0.
    static Engine::Vec4 DeserializeFloats(const SaveNode& node, std::span<const char* const> keys);
    static bool DeserializeBounds(const SaveNode& node, Engine::Bounds& bounds);
};

} // namespace Tovarin::Utility::GenericUtilities
