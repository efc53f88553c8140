#pragma once

#include "engine/core/reflection.h"
#include "engine/core/type_name.h"
#include "sdk/core/ventrix/json_converters.h"

#include <nlohmann/json_fwd.hpp>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {

using JObject = nlohmann::ordered_json;

class RecordFields;

/// Anything that travels as a JSON object within a Ventrix event. A record lists its keys and their checks once, in
/// MapFields, for writing and reading alike. A value that breaks a check makes either fail with an Engine::Error; there
/// is never a partial result.
class Record {
public:
    virtual ~Record() = default;

    JObject ToJObject() const;
    /// On one line.
    std::string ToJson() const;

    void ReadJson(std::string_view text);

private:
    friend class RecordFields;

    virtual void MapFields(RecordFields& fields) = 0;
};

/// Reads what `ToJson` writes.
template <std::derived_from<Record> T>
T FromJson(std::string_view text) {
    T record;
    record.ReadJson(text);
    return record;
}

/// The check of a text. Lengths are in UTF-16 units, as the service counts them.
struct TextRule {
    std::size_t minLength = 0;
    std::size_t maxLength = std::numeric_limits<std::size_t>::max();
    bool (*matches)(std::string_view text) = nullptr;
    /// What a failure calls the type.
    const char* typeName = "string";
};

/// The keys of one record while it is being written or read. A plain field is required; an optional one is left out
/// when it has no value.
class RecordFields {
public:
    static constexpr std::int64_t AnyInteger = std::numeric_limits<std::int64_t>::min();
    static constexpr double AnyNumber = std::numeric_limits<double>::lowest();

    void Map(const char* key, std::string& value, const TextRule& rule = {});
    void Map(const char* key, std::int64_t& value, std::int64_t atLeast = AnyInteger);
    void Map(const char* key, double& value, double atLeast = AnyNumber);
    void Map(const char* key, float& value);
    void Map(const char* key, bool& value);
    void Map(const char* key, Record& value);
    /// Written as an object.
    void Map(const char* key, Parameters& values);

    /// An enumerator by its spelling.
    template <class E>
        requires std::is_enum_v<E>
    void Map(const char* key, E& value) {
        int number = static_cast<int>(value);
        MapSpelled(key, number, Tovarin::Ventrix::Events::JSONConverters::SpellingOf(value));
        Store(value, static_cast<E>(number));
    }

    template <class T, class... Rule>
    void Map(const char* key, std::optional<T>& value, const Rule&... rule) {
        if (IsReading()) {
            value = Has(key) ? std::optional(T{}) : std::nullopt;
        }
        if (value) {
            Map(key, *value, rule...);
        }
    }

    template <std::derived_from<Record> T>
    void Map(const char* key, std::vector<T>& list) {
        list.resize(BeginList(key, list.size()));
        for (std::size_t index = 0; index < list.size(); ++index) {
            MapElement(key, index, list[index]);
        }
    }

    /// Written as an object whose keys keep the list's order.
    template <std::derived_from<Record> T>
    void Map(const char* key, std::vector<std::pair<std::string, T>>& records) {
        RecordFields inner = Nested(key);
        for (const std::string& name : inner.KeysRead()) {
            if (std::ranges::find(records, name, &std::pair<std::string, T>::first) == records.end()) {
                records.emplace_back(name, T{});
            }
        }
        for (auto& [name, record] : records) {
            inner.Map(name.c_str(), record);
        }
    }

    /// A subclass writes all its own keys, but always reads back as a plain T.
    template <std::derived_from<Record> T>
    void Map(const char* key, std::shared_ptr<T>& record) {
        if (IsReading()) {
            record = Has(key) ? std::make_shared<T>() : nullptr;
        }
        if (record) {
            Map(key, *record);
        }
    }

    /// An enumerator by its number; one that names none does not read.
    template <Engine::DescribedEnum E>
    void MapAsNumber(const char* key, E& value) {
        auto number = static_cast<std::int64_t>(value);
        Map(key, number);
        Require(!IsReading() || Engine::IsEnumerator<E>(number), Engine::FullTypeName(typeid(E)));
        Store(value, static_cast<E>(number));
    }

    /// A key that is always written, as null when there is no value.
    template <class T>
    void MapOrNull(const char* key, std::optional<T>& value) {
        if (!IsReading() && !value) {
            WriteNull(key);
        }
        Map(key, value);
    }

    /// A value that belongs to the kind of record or is computed for writing; reading only checks it.
    template <class T, class... Rule>
    void MapFixed(const char* key, T value, const Rule&... rule) {
        Map(key, value, rule...);
    }

private:
    friend class Record;

    enum class Direction { Write, Read };

    RecordFields(JObject& object, Direction direction) : _object(object), _direction(direction) {}

    bool IsReading() const { return _direction == Direction::Read; }
    bool Has(const char* key) const;
    StringList KeysRead() const;
    void Require(bool condition, std::string_view typeName) const;
    const JObject& Required(const char* key) const;

    template <class T>
    void Store(T& field, T value) const {
        if (IsReading()) {
            field = value;
        }
    }

    template <class T>
    void Transfer(const char* key, T& value, std::string_view typeName);
    void MapSpelled(const char* key, int& value, const Tovarin::Ventrix::Events::JSONConverters::Spelling& spelling);
    void WriteNull(const char* key);
    RecordFields Nested(const char* key);
    /// The length of the list: as given when writing, as found when reading.
    std::size_t BeginList(const char* key, std::size_t length);
    void MapElement(const char* key, std::size_t index, Record& element);

    JObject& _object;
    Direction _direction;
};

/// The two kinds of user data that an event can need.
enum class UserDataKind { UserData, UserDataLite };

/// A part of an event: the common block, a payload or user data.
class IAnalyticData : public Record {
public:
    /// The user data that must go with this part.
    virtual std::vector<UserDataKind> DependencyTypes() const { return {}; }
};

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
