/*
 * Parses JSON text under limits of length and nesting, keeps the first of repeated keys, and turns
 * the parser's exceptions into JsonErrors that name the source. ReadJsonFile passes a stored file
 * through the same ParseJson. A JsonReader then walks the result: operator[], Elements and Members
 * hand out child readers that carry a longer path, and Fail puts that path in front of the
 * problem.
 */
#include "engine/platform/json.h"

#include "engine/core/math.h"
#include "engine/platform/guarded_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace Engine {
namespace {

// Brackets are counted without checking that they match, since the parser rejects malformed text
// afterwards. Those inside strings do not count: {"a":[1,"]"]} gives 2.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool isInText = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char letter = text[index];
        // The character after a backslash is passed over, so an escaped quote does not end the
        // string.
        if (letter == '\\') {
            ++index;
        } else if (letter == '"') {
            isInText = !isInText;
        } else if (!isInText && (letter == '[' || letter == '{')) {
            deepest = std::max(deepest, ++depth);
        } else if (!isInText && (letter == ']' || letter == '}')) {
            --depth;
        }
    }
    return deepest;
}

/// The parser's message without its code in front, and without the quoted input behind, which may be a secret.
std::string_view Reason(std::string_view message) {
    message.remove_prefix(message.find("] ") + 2);
    // Without that marker, find returns npos and the whole rest is kept. The view points into the
    // exception's text, so it must be used while the exception lives.
    return message.substr(0, message.find("; last read"));
}

} // namespace

Json ParseJson(std::string_view text, std::string_view source, std::vector<std::string>* repeatedKeys) {
    // Copying, printing and destroying a document recurse, so depth is checked before the parser builds one.
    if (text.size() > MostJsonBytes) {
        throw JsonError(fmt::format("{}: longer than {} bytes", source, MostJsonBytes));
    }
    if (NestingDepth(text) > MostJsonDepth) {
        throw JsonError(fmt::format("{}: nested too deeply", source));
    }

    // By depth: the keys met so far in the open object, the last of them, and the path of the open value.
    std::vector<std::set<std::string, std::less<>>> keysAt(1);
    std::vector<std::string> lastKeyAt(1);
    std::vector<std::string> pathAt(1);
    // What lies within a value that is dropped goes unreported.
    std::optional<std::size_t> droppedAt;
    // The parser passes the number of containers open around the event: the root object starts at
    // depth 0 and its keys come at depth 1. Returning false for a key drops it with its value, yet
    // events from within that value still arrive here.
    const auto takeFirst = [&](int depth, Json::parse_event_t event, Json& parsed) {
        const auto level = static_cast<std::size_t>(depth);
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
            for (auto* byDepth : {&lastKeyAt, &pathAt}) {
                byDepth->resize(level + 2);
            }
            keysAt.resize(level + 2);
            // An earlier sibling at this depth may have left its keys here; without clearing, the
            // second object in a list would seem to repeat the first one's.
            keysAt[level + 1].clear();
            lastKeyAt[level + 1].clear();
            const std::string& outer = lastKeyAt[level];
            // An array's elements have no key and add nothing to the path: in
            // {"a":[{"b":1,"b":2}]} the repeated key is "a.b".
            pathAt[level + 1] = pathAt[level].empty() || outer.empty() ? pathAt[level] + outer
                                                                       : fmt::format("{}.{}", pathAt[level], outer);
            return true;
        }
        if (event != Json::parse_event_t::key) {
            return true;
        }
        const std::string& key = parsed.get_ref<const std::string&>();
        lastKeyAt[level] = key;
        // A key no deeper than the dropped one shows that the dropped value has ended.
        if (droppedAt && level <= *droppedAt) {
            droppedAt.reset();
        }
        if (keysAt[level].insert(key).second) {
            return true;
        }
        if (repeatedKeys != nullptr && !droppedAt) {
            std::string path = pathAt[level].empty() ? key : fmt::format("{}.{}", pathAt[level], key);
            if (std::ranges::find(*repeatedKeys, path) == repeatedKeys->end()) {
                repeatedKeys->push_back(std::move(path));
            }
        }
        // A repeat inside a dropped value keeps the outer level, or the next key beside it would
        // end the drop too early.
        droppedAt = droppedAt.value_or(level);
        return false;
    };

    try {
        return Json::parse(text, takeFirst);
    } catch (const Json::exception& error) {
        throw JsonError(fmt::format("{}: {}", source, Reason(error.what())));
    }
}

Json ReadJsonFile(const Path& file) {
    // Bounded as any stored file is read, the size looked at first: a file too large is never read into memory.
    std::optional<std::string> text;
    try {
        // Only the size error is turned into a JsonError; any other exception leaves as it is.
        text = GuardedFile::ReadBounded(file);
    } catch (const FileTooLargeError& error) {
        throw JsonError(error.what());
    }
    if (!text) {
        throw JsonError(fmt::format("{}: no such file", file.string()));
    }
    return ParseJson(*text, file.string());
}

std::string ToJsonText(const Json& json) {
    // An indent of -1 gives the single line. The default error handler, strict, would throw on
    // invalid UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonReader::JsonReader(const Json& json, std::string source, UnknownKeys unknownKeys)
    : _json(&json), _source(std::move(source)), _unknownKeys(unknownKeys) {}

bool JsonReader::Has(std::string_view key) const {
    // False also for a value that is no object, so Get then returns its fallback where operator[]
    // would fail.
    return _json->contains(std::string(key));
}

JsonReader JsonReader::operator[](std::string_view key) const {
    Expect(_json->is_object(), "an object");

    const auto found = _json->find(std::string(key));
    const std::string path = _key.empty() ? std::string(key) : fmt::format("{}.{}", _key, key);
    if (found == _json->end()) {
        // This child stands on the parent's value just to carry the missing key's path into the
        // message. Fail never returns, so the end iterator is not dereferenced below.
        Child(*_json, path).Fail("missing");
    }
    return Child(*found, path);
}

std::vector<JsonReader> JsonReader::Elements() const {
    Expect(_json->is_array(), "a list");

    std::vector<JsonReader> elements;
    elements.reserve(_json->size());
    for (const Json& element : *_json) {
        // The size before the push is the element's index, giving paths such as "list[0]", or
        // "[0]" at the root.
        elements.push_back(Child(element, fmt::format("{}[{}]", _key, elements.size())));
    }
    return elements;
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const {
    Expect(_json->is_object(), "an object");

    std::vector<std::pair<std::string, JsonReader>> members;
    members.reserve(_json->size());
    for (const auto& [key, value] : _json->items()) {
        members.emplace_back(key, Child(value, _key.empty() ? key : _key + "." + key));
    }
    return members;
}

void JsonReader::Fail(std::string_view problem) const {
    throw JsonError(_key.empty() ? fmt::format("{}: {}", _source, problem)
                                 : fmt::format("{}: {}: {}", _source, _key, problem));
}

JsonReader JsonReader::Child(const Json& json, std::string key) const {
    JsonReader child(json, _source, _unknownKeys);
    child._key = std::move(key);
    return child;
}

void JsonReader::Expect(bool condition, std::string_view what) const {
    if (!condition) {
        Fail(fmt::format("expected {}", what));
    }
}

void FromJson(const JsonReader& reader, Color& color) {
    // Reading through Vec4 demands a list of exactly four finite numbers: [1, 0, 0, 1] is opaque
    // red, and a list of three fails.
    const auto channels = reader.As<Vec4>();
    color = {channels.r, channels.g, channels.b, channels.a};
}

} // namespace Engine
