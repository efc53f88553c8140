/*
 * Turns records into JSON and back with one walk: ToJObject and ReadJson set up a RecordFields for
 * one direction and pass it to the record's MapFields. Each Map call there moves a value between
 * the field and the JSON object, mostly through Transfer, and then checks it, so the same limits
 * hold both ways. Nested objects and list elements get a RecordFields of their own over a part of
 * the same tree. A failed check is an exception that ends the whole walk.
 */
#include "sdk/core/ventrix/record.h"

#include "engine/core/log.h"
#include "engine/platform/json.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data {
namespace {

// Counts the first byte of each character and adds one for those that UTF-16 stores as a pair: "é"
// (C3 A9) gives 1, an emoji such as F0 9F 98 80 gives 1 + 1 = 2. Expects valid UTF-8.
std::size_t Utf16Length(std::string_view text) {
    const auto isFirstByte = [](unsigned char byte) { return (byte & 0xC0U) != 0x80U; };
    const auto startsPair = [](unsigned char byte) { return byte >= 0xF0U; };
    return static_cast<std::size_t>(std::ranges::count_if(text, isFirstByte) + std::ranges::count_if(text, startsPair));
}

struct ValueWriter {
    JObject operator()(std::monostate) const { return nullptr; }
    /// By way of its text, so that 0.1 is not written as 0.10000000149.
    JObject operator()(float value) const { return Engine::ParseText<double>(Engine::ToText(value)).value_or(value); }
    JObject operator()(const auto& value) const { return value; }
};

} // namespace

// A failed check throws out of MapFields, so a half-filled object is never returned. As the record
// may be const, no MapFields may change a member while writing.
JObject Record::ToJObject() const {
    JObject object = JObject::object();
    RecordFields fields(object, RecordFields::Direction::Write);

    // Mapping in this direction only looks at the fields.
    const_cast<Record*>(this)->MapFields(fields);
    return object;
}

std::string Record::ToJson() const {
    return Engine::ToJsonText(ToJObject());
}

void Record::ReadJson(std::string_view text) {
    JObject object = Engine::ParseJson(text, "record");
    RecordFields fields(object, RecordFields::Direction::Read);
    MapFields(fields);
}

template <class T>
void RecordFields::Transfer(const char* key, T& value, std::string_view typeName) {
    if (!IsReading()) {
        _object[key] = value;
        return;
    }

    try {
        Engine::JsonReader(Required(key), key).Read(value);
    } catch (const Engine::JsonError&) {
        Require(false, typeName);
    }
}

void RecordFields::Map(const char* key, std::string& value, const TextRule& rule) {
    Transfer(key, value, rule.typeName);
    const std::size_t length = Utf16Length(value);
    Require(length >= rule.minLength && length <= rule.maxLength && (rule.matches == nullptr || rule.matches(value)),
            rule.typeName);
}

void RecordFields::Map(const char* key, std::int64_t& value, std::int64_t atLeast) {
    Transfer(key, value, "long");
    Require(value >= atLeast, "long");
}

void RecordFields::Map(const char* key, double& value, double atLeast) {
    Transfer(key, value, "double");
    // Infinity would pass the default lower bound, and JSON has no number for it, hence the
    // separate finite test.
    Require(std::isfinite(value) && value >= atLeast, "double");
}

void RecordFields::Map(const char* key, float& value) {
    auto wide = ValueWriter()(value).get<double>();
    Map(key, wide);
    Store(value, static_cast<float>(wide));
}

void RecordFields::Map(const char* key, bool& value) {
    Transfer(key, value, "bool");
}

void RecordFields::Map(const char* key, Record& value) {
    RecordFields inner = Nested(key);
    value.MapFields(inner);
}

void RecordFields::Map(const char* key, Parameters& values) {
    // The temporary RecordFields ends here, but the reference stays good, as the object belongs to
    // the parent's tree.
    JObject& object = Nested(key)._object;
    if (IsReading()) {
        values = ToParameters(object);
        return;
    }

    for (const auto& [name, value] : values) {
        object[name] = std::visit(ValueWriter(), value);
    }
}

// A null counts as absent: an optional field then reads as empty, and a required one fails as
// missing.
bool RecordFields::Has(const char* key) const {
    const auto found = _object.find(key);
    return found != _object.end() && !found->is_null();
}

StringList RecordFields::KeysRead() const {
    StringList keys;
    for (const auto& member : _object.items()) {
        keys.push_back(member.key());
    }
    return keys;
}

void RecordFields::Require(bool condition, std::string_view typeName) const {
    if (!condition) {
        throw Engine::Error("Cannot {} type {}", IsReading() ? "unmarshal" : "marshal", typeName);
    }
}

const JObject& RecordFields::Required(const char* key) const {
    if (!Has(key)) {
        throw Engine::Error("Required property '{}' is missing", key);
    }
    return _object.at(key);
}

void RecordFields::MapSpelled(const char* key, int& value,
                              const Tovarin::Ventrix::Events::JSONConverters::Spelling& spelling) {
    // A negative number becomes a huge index, so the one comparison below guards both ends.
    const auto index = static_cast<std::size_t>(value);
    std::string word(index < spelling.words.size() ? spelling.words[index] : "");
    Transfer(key, word, spelling.typeName);

    const auto found = std::ranges::find(spelling.words, word);
    Require(found != spelling.words.end(), spelling.typeName);
    value = static_cast<int>(found - spelling.words.begin());
}

void RecordFields::WriteNull(const char* key) {
    _object[key] = nullptr;
}

// ordered_json keeps its members in a vector, so adding a key to the parent can move the child.
// Finish with the result before mapping the parent's next key.
RecordFields RecordFields::Nested(const char* key) {
    if (IsReading()) {
        Require(Required(key).is_object(), "object");
    } else {
        _object[key] = JObject::object();
    }
    return {_object[key], _direction};
}

std::size_t RecordFields::BeginList(const char* key, std::size_t length) {
    if (IsReading()) {
        Require(Required(key).is_array(), "array");
    } else {
        // Filled with empty objects up front, so the array does not grow while elements are
        // mapped, and an element that writes no key is still {}.
        _object[key] = JObject(length, JObject::object());
    }
    return _object[key].size();
}

void RecordFields::MapElement(const char* key, std::size_t index, Record& element) {
    RecordFields inner(_object[key][index], _direction);
    element.MapFields(inner);
}

} // namespace Tovarin::MarketingSDK::Core::Ventrix::Events::Data
