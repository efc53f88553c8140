#include "engine/platform/stored_settings.h"

#include "engine/core/log.h"
#include "engine/platform/json.h"

#include <map>
#include <mutex>

namespace Engine::StoredSettings {
namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr int Indentation = 1;

struct Store {
    std::mutex mutex;
    Values values;
    Path file;
    bool isChanged = false;
    bool isFailing = false;
};

Store store;

Values Parse(const std::string& text, const Path& file) {
    const Json json = ParseJson(text, file.string());

    Values values;
    for (const auto& [key, member] : JsonReader(json, file.string()).Members()) {
        if (member.Value().is_number_integer()) {
            values[key] = member.As<int>();
        } else if (member.Value().is_number()) {
            values[key] = member.As<float>();
        } else {
            values[key] = member.As<std::string>();
        }
    }
    return values;
}

std::string Serialize(const Values& values) {
    Json json = Json::object();
    for (const auto& [key, value] : values) {
        json[key] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    return json.dump(Indentation, ' ', false, Json::error_handler_t::replace) + "\n";
}

Values Load(const Path& file) {
    try {
        const std::optional<std::string> text = FileSystem::Read(file);
        return text ? Parse(*text, file) : Values();
    } catch (const std::runtime_error& error) {
        const bool isKept = FileSystem::KeepAside(file);
        Log::Error("The stored settings are unreadable{}. {}", isKept ? " and were kept aside" : "", error.what());
        return {};
    }
}

void Reset(Values values, Path file) {
    const std::scoped_lock lock(store.mutex);
    store.values = std::move(values);
    store.file = std::move(file);
    store.isChanged = false;
    store.isFailing = false;
}

template <class T>
T Get(std::string_view key, T fallback) {
    const std::scoped_lock lock(store.mutex);
    const auto found = store.values.find(key);
    const T* value = found != store.values.end() ? std::get_if<T>(&found->second) : nullptr;
    return value != nullptr ? *value : fallback;
}

void Set(std::string_view key, Value value) {
    const std::scoped_lock lock(store.mutex);
    const auto [entry, isNew] = store.values.try_emplace(std::string(key));
    if (isNew || entry->second != value) {
        entry->second = std::move(value);
        store.isChanged = true;
    }
}

} // namespace

void Open(const Path& file) {
    Reset(Load(file), file);
}

void Close() {
    Reset({}, {});
}

bool FlushIfChanged() {
    std::unique_lock lock(store.mutex);
    if (!store.isChanged || store.file.empty()) {
        return true;
    }

    try {
        FileSystem::Replace(store.file, Serialize(store.values));
    } catch (const FileError& error) {
        const bool wasFailing = std::exchange(store.isFailing, true);
        lock.unlock();
        if (!wasFailing) {
            Log::Error("The stored settings could not be saved. {}", error.what());
        }
        return false;
    }

    store.isChanged = false;
    store.isFailing = false;
    return true;
}

bool HasKey(std::string_view key) {
    const std::scoped_lock lock(store.mutex);
    return store.values.contains(key);
}

void DeleteKey(std::string_view key) {
    const std::scoped_lock lock(store.mutex);
    store.isChanged |= store.values.erase(std::string(key)) > 0;
}

void DeleteAll() {
    const std::scoped_lock lock(store.mutex);
    store.isChanged |= !store.values.empty();
    store.values.clear();
}

int GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    // JSON cannot hold infinities or NaN, and one such value must not make the whole file unreadable.
    if (std::isfinite(value)) {
        Set(key, value);
    } else {
        DeleteKey(key);
    }
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

} // namespace Engine::StoredSettings
