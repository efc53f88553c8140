#pragma once

// Heavy to compile: include it from source files only.

#include "engine/core/reflection.h"
#include "engine/platform/config.h"
#include "engine/platform/file_system.h"
#include "engine/platform/guarded_file.h"
#include "engine/platform/text_bounds.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

namespace Engine {

using Json = nlohmann::ordered_json;

/// JSON that is malformed or does not fit what is read from it. The message names the file and the key at fault.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one reader of every stored, received or configured JSON text. Throws a JsonError that starts with the source's
/// name and never quotes the text, which may hold secrets. Depth and length are bounded, so hostile text is safe to
/// pass. The program writes every key once, so of a key found twice in one object the first value counts; the keys so
/// found (as "outer.key") are added to `repeatedKeys` when it is given.
Json ParseJson(std::string_view text, std::string_view source, std::vector<std::string>* repeatedKeys = nullptr);

/// Throws a JsonError when the file is missing, malformed or larger than any stored file may be.
Json ReadJsonFile(const Path& file);

/// JSON text on one line. Bytes that are not UTF-8 are replaced instead of failing.
std::string ToJsonText(const Json& json);

/// Our own files reject keys that no field has, which catches misspellings; a server's answers may have any.
enum class UnknownKeys { Reject, Ignore };

/// A place in a JSON document, which knows its way from the root so that every error can name it. It reads booleans,
/// numbers, texts, described enumerations (by name), optionals, sequences, maps, fixed-size vectors (as arrays) and
/// described records. A record's fields keep their values where the document has no key for them. Any other type is
/// read by a function `void FromJson(const JsonReader&, T&)` in its namespace.
///
/// A reader points into the document, which must outlive it.
class JsonReader {
public:
    JsonReader(const Json& json, std::string source, UnknownKeys unknownKeys = UnknownKeys::Reject);
    JsonReader(Json&&, std::string, UnknownKeys = UnknownKeys::Reject) = delete;

    const Json& Value() const { return *_json; }

    bool Has(std::string_view key) const;
    /// Fails when the key is missing.
    JsonReader operator[](std::string_view key) const;
    std::vector<JsonReader> Elements() const;
    std::vector<std::pair<std::string, JsonReader>> Members() const;

    template <class T>
    void Read(T& value) const;

    template <class T>
    T As() const {
        T value{};
        Read(value);
        return value;
    }

    /// The value under a key that may be missing.
    template <class T>
    T Get(std::string_view key, T fallback) const {
        if (Has(key)) {
            (*this)[key].Read(fallback);
        }
        return fallback;
    }

    /// Fills the static fields of a described class.
    template <class T>
    void ReadStaticFields() const {
        ReadFields([](const auto& visit) { ForEachStaticField<T>(visit); });
    }

    /// Throws a JsonError: "<source>: <key>: <problem>".
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    JsonReader Child(const Json& json, std::string key) const;
    void Expect(bool condition, std::string_view what) const;

    template <class T>
    T ReadNumber() const;
    template <class T>
    T ReadName(std::string_view name) const;
    template <class ForEach>
    void ReadFields(const ForEach& forEachField) const;

    const Json* _json;
    std::string _source;
    std::string _key;
    UnknownKeys _unknownKeys;
};

struct Color;

/// A colour is the list of its red, green, blue and alpha, each from 0 to 1.
void FromJson(const JsonReader& reader, Color& color);

namespace Detail {

template <class T>
concept JsonOptional = std::same_as<T, std::optional<typename T::value_type>>;

template <class T>
concept JsonMap = requires {
    typename T::mapped_type;
};

template <class T>
concept JsonSequence = requires(T sequence, typename T::value_type element) {
    sequence.push_back(element);
};

/// GLM's vectors have a static length; std::array has a tuple size.
template <class T>
constexpr std::size_t FixedLength() {
    if constexpr (requires { T::length(); }) {
        return static_cast<std::size_t>(T::length());
    } else {
        return std::tuple_size_v<T>;
    }
}

} // namespace Detail

template <class T>
void JsonReader::Read(T& value) const {
    if constexpr (std::same_as<T, Json>) {
        value = *_json;
    } else if constexpr (requires { FromJson(*this, value); }) {
        FromJson(*this, value);
    } else if constexpr (std::same_as<T, bool>) {
        Expect(_json->is_boolean(), "true or false");
        value = _json->get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        value = ReadNumber<T>();
    } else if constexpr (std::same_as<T, std::string> || std::is_enum_v<T>) {
        Expect(_json->is_string(), "a text");
        value = ReadName<T>(_json->get_ref<const std::string&>());
    } else if constexpr (DescribedClass<T>) {
        ReadFields([&value](const auto& visit) { ForEachField(value, visit); });
    } else if constexpr (Detail::JsonOptional<T>) {
        value = _json->is_null() ? T() : T(As<typename T::value_type>());
    } else if constexpr (Detail::JsonMap<T>) {
        value.clear();
        for (const auto& [key, member] : Members()) {
            member.Read(value[member.template ReadName<typename T::key_type>(key)]);
        }
    } else if constexpr (Detail::JsonSequence<T>) {
        value.clear();
        for (const JsonReader& element : Elements()) {
            value.push_back(element.As<typename T::value_type>());
        }
    } else {
        constexpr std::size_t length = Detail::FixedLength<T>();
        Expect(_json->is_array() && _json->size() == length, "a list of " + std::to_string(length));
        int index = 0;
        for (const JsonReader& element : Elements()) {
            element.Read(value[index++]);
        }
    }
}

template <class T>
T JsonReader::ReadNumber() const {
    if constexpr (std::is_floating_point_v<T>) {
        Expect(_json->is_number() && std::isfinite(_json->get<T>()), "a number");
    } else {
        Expect(_json->is_number_integer(), "a whole number");
        const bool fits = _json->is_number_unsigned() ? std::in_range<T>(_json->get<std::uint64_t>())
                                                      : std::in_range<T>(_json->get<std::int64_t>());
        Expect(fits, "a number within range");
    }
    return _json->get<T>();
}

template <class T>
T JsonReader::ReadName(std::string_view name) const {
    if constexpr (std::is_enum_v<T>) {
        const std::optional<T> value = EnumFromName<T>(name);
        if (!value) {
            Fail("expected one of " + JoinNames(Enumerators<T>()));
        }
        return *value;
    } else {
        const std::optional<T> value = ParseText<T>(name);
        Expect(value.has_value(), "a number as key");
        return *value;
    }
}

template <class ForEach>
void JsonReader::ReadFields(const ForEach& forEachField) const {
    for (const auto& entry : Members()) {
        bool isKnown = false;
        forEachField([&](std::string_view name, auto& field) {
            if (name == entry.first) {
                entry.second.Read(field);
                isKnown = true;
            }
        });
        if (!isKnown && _unknownKeys == UnknownKeys::Reject) {
            entry.second.Fail("unknown key");
        }
    }
}

/// The JSON form of anything a JsonReader reads by itself. An empty optional is null.
template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return EnumName(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string> || std::same_as<T, Json>) {
        return value;
    } else if constexpr (DescribedClass<T>) {
        Json object = Json::object();
        ForEachField(value,
                     [&](std::string_view name, const auto& field) { object[std::string(name)] = ToJson(field); });
        return object;
    } else if constexpr (Detail::JsonOptional<T>) {
        return value ? ToJson(*value) : Json();
    } else if constexpr (Detail::JsonMap<T>) {
        Json object = Json::object();
        for (const auto& [key, member] : value) {
            object[ToText(key)] = ToJson(member);
        }
        return object;
    } else {
        Json array = Json::array();
        for (const auto& element : value) {
            array.push_back(ToJson(element));
        }
        return array;
    }
}

/// Reads a value from a JSON file.
template <class T>
T LoadJson(const Path& file, UnknownKeys unknownKeys = UnknownKeys::Reject) {
    const Json json = ReadJsonFile(file);
    return JsonReader(json, file.string(), unknownKeys).As<T>();
}

/// Reads a value from a configuration file; a missing file leaves a record at its defaults.
template <class T>
T LoadConfig(std::string_view file, UnknownKeys unknownKeys = UnknownKeys::Reject) {
    const Json json = Config::Document(file);
    return JsonReader(json, std::string(file), unknownKeys).As<T>();
}

} // namespace Engine
