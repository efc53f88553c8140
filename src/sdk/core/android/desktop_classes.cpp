#include "sdk/core/android/desktop_classes.h"

#include "engine/core/log.h"
#include "engine/core/tell_once.h"
#include "engine/platform/device_info.h"
#include "engine/platform/json.h"
#include "engine/platform/save_node.h"
#include "engine/platform/stored_settings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Tovarin::MarketingSDK::Core::Android {
namespace {

using Engine::DeviceInfo;
using Engine::Json;
using Method = AndroidObject::Method;

/// The level whose calls these stand-ins answer.
constexpr int ApiLevel = 33;
constexpr const char* SecureStorageKey = "SecureStorage_PublicValues";

Method Fact(std::string DeviceInfo::*fact) {
    return [fact](const Arguments&) { return DeviceInfo::Current().*fact; };
}

ObjectHandle MakePlayer() {
    const ObjectHandle installSource = MakeObject({{"getInstallingPackageName", Value()}});
    const ObjectHandle packages =
        MakeObject({{"getInstallSourceInfo", installSource}, {"getInstallerPackageName", Value()}});
    const ObjectHandle context =
        MakeObject({{"getPackageName", Fact(&DeviceInfo::appIdentifier)}, {"getPackageManager", packages}});
    return MakeObject({{"currentActivity", MakeObject({{"getApplicationContext", context}})}});
}

/// A stored text of values, read entry by entry, in the order written.
struct PublicValues {
    /// Nothing for an entry whose value could not be read.
    std::vector<std::pair<std::string, std::optional<Json>>> entries;
    /// How many entries lost their key.
    int keysLost = 0;
    /// The text is no object, or breaks off: what followed the last entry read is lost.
    bool isCut = false;

    bool Has(std::string_view key) const { return std::ranges::find(entries, key, &Entry::first) != entries.end(); }
    using Entry = std::pair<std::string, std::optional<Json>>;
};

/// By the reader of stored texts that reads past damage, so that a damaged entry costs only itself; each key and value
/// is read by the one bounded JSON reader. Of a key found twice, the first counts.
PublicValues ReadPublicValues(std::string_view text) {
    PublicValues read;
    const std::optional<Engine::SaveNode::Members> members = Engine::SaveNode::SplitObject(text);
    if (!members) {
        read.isCut = true;
        return read;
    }
    const auto parsed = [](std::string_view part) -> std::optional<Json> {
        try {
            return Engine::ParseJson(part, SecureStorageKey);
        } catch (const Engine::JsonError&) {
            return std::nullopt;
        }
    };
    for (const Engine::SaveNode::Members::Member& member : members->members) {
        const std::optional<Json> key =
            member.isKeyDamaged || member.quotedKey.empty() ? std::nullopt : parsed(member.quotedKey);
        if (!key || !key->is_string()) {
            ++read.keysLost;
            continue;
        }
        if (!read.Has(key->get<std::string>())) {
            read.entries.emplace_back(key->get<std::string>(), member.isBroken ? std::nullopt : parsed(member.value));
        }
    }
    read.isCut = members->brokenAt.has_value();
    return read;
}

/// The stored values. What cannot be read comes from the settings' last good copy, entry by entry, else is left out,
/// named once; the settings are then not read whole, so that no write of this run pushes out the copy that holds it.
Json LoadPublicValues() {
    const std::string text = Engine::StoredSettings::GetString(SecureStorageKey);
    Json values = Json::object();
    if (text.empty()) {
        return values;
    }
    const PublicValues read = ReadPublicValues(text);
    const bool isWhole = !read.isCut && read.keysLost == 0 &&
                         std::ranges::all_of(read.entries, [](const auto& entry) { return entry.second.has_value(); });
    if (isWhole) {
        for (const auto& [key, value] : read.entries) {
            values[key] = *value;
        }
        return values;
    }

    Engine::StoredSettings::MarkDamaged(SecureStorageKey);
    const std::optional<std::string> copyText = Engine::StoredSettings::LastGoodString(SecureStorageKey);
    PublicValues copy = copyText ? ReadPublicValues(*copyText) : PublicValues();
    const auto inCopy = [&](const std::string& key) {
        const auto found = std::ranges::find(copy.entries, key, &PublicValues::Entry::first);
        return found != copy.entries.end() ? found->second : std::nullopt;
    };
    std::vector<std::string> fromCopy;
    std::vector<std::string> lost;
    for (const auto& [key, value] : read.entries) {
        if (value) {
            values[key] = *value;
        } else if (const std::optional<Json> kept = inCopy(key)) {
            values[key] = *kept;
            fromCopy.push_back(key);
        } else {
            lost.push_back(key);
        }
    }
    if (read.isCut) {
        // What the break lost is what the copy holds after the last entry read, or the whole copy.
        auto after = copy.entries.begin();
        if (!read.entries.empty()) {
            const auto last = std::ranges::find(copy.entries, read.entries.back().first, &PublicValues::Entry::first);
            after = last != copy.entries.end() ? std::next(last) : copy.entries.begin();
        }
        for (; after != copy.entries.end(); ++after) {
            if (after->second && !values.contains(after->first)) {
                values[after->first] = *after->second;
                fromCopy.push_back(after->first);
            }
        }
    }

    std::vector<std::string> said;
    if (!fromCopy.empty()) {
        said.push_back(fmt::format("{} came from its last good copy", fmt::join(fromCopy, ", ")));
    }
    if (!lost.empty()) {
        said.push_back(fmt::format("{} could not be read and {} left out", fmt::join(lost, ", "),
                                   lost.size() == 1 ? "is" : "are"));
    }
    if (read.keysLost > 0) {
        said.push_back(fmt::format("{} entries lost their keys and are left out", read.keysLost));
    }
    if (read.isCut) {
        said.emplace_back("it breaks off, and of what followed only what its last good copy held is kept");
    }
    const std::string warning = fmt::format("The stored setting {} is damaged: {}; the rest was read.",
                                            SecureStorageKey, fmt::join(said, "; "));
    // Read at every call: each damaged text is named once in a run.
    static Engine::TellOnce told;
    if (told.Changed(warning, std::to_string(std::hash<std::string>{}(text)))) {
        Engine::Log::Warning("{}", warning);
    }
    return values;
}

Value StorePublicValues(const Json& values) {
    Engine::StoredSettings::SetString(SecureStorageKey, Engine::ToJsonText(values));
    return {};
}

const std::string& KeyOf(const Arguments& arguments) {
    return std::get<std::string>(arguments.at(0));
}

Value SetPublicKey(const Arguments& arguments) {
    const auto toJson = []<class T>(const T& value) {
        if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>) {
            return Json(value);
        } else {
            return Json();
        }
    };

    Json values = LoadPublicValues();
    values[KeyOf(arguments)] = std::visit(toJson, arguments.at(1));
    return StorePublicValues(values);
}

/// A key that is missing, or holds another type, reads as null.
template <class T>
Value ReadPublicKey(const Arguments& arguments) {
    const Json values = LoadPublicValues();
    try {
        return Engine::JsonReader(values, SecureStorageKey)[KeyOf(arguments)].As<T>();
    } catch (const Engine::JsonError&) {
        return {};
    }
}

Value RemovePublicKey(const Arguments& arguments) {
    Json values = LoadPublicValues();
    values.erase(KeyOf(arguments));
    return StorePublicValues(values);
}

ObjectHandle MakeSecureStorage() {
    return MakeObject({
        {"setPublicKey", Method(SetPublicKey)},
        {"readPublicStringKey", Method(ReadPublicKey<std::string>)},
        {"readPublicLongKey", Method(ReadPublicKey<std::int64_t>)},
        {"readPublicFloatKey", Method(ReadPublicKey<float>)},
        {"readPublicBooleanKey", Method(ReadPublicKey<bool>)},
        {"removePublicKey", Method(RemovePublicKey)},
        {"clearPublicKeys", Method([](const Arguments&) { return StorePublicValues(Json::object()); })},
        {"getAllPublicValues", Method([](const Arguments&) { return Engine::ToJsonText(LoadPublicValues()); })},
    });
}

} // namespace

ClassTable MakeDesktopClasses() {
    const ObjectHandle locale =
        MakeObject({{"getCountry", Fact(&DeviceInfo::country)}, {"getLanguage", Fact(&DeviceInfo::language)}});
    const ObjectHandle advertising = MakeObject({{"getId", Value()}, {"isLimitAdTrackingEnabled", Value(true)}});
    const ObjectHandle notifications =
        MakeObject({{"areNotificationsEnabled", Value(true)}, {"getNotificationChannel", Value()}});
    const ObjectHandle backup = MakeObject(
        {{"requestBackup", Method([](const Arguments&) { return Engine::StoredSettings::FlushIfChanged(); })}});

    return {
        {Bridge::PlayerClassName, MakePlayer()},
        {Bridge::BuildClassName,
         MakeObject({{"MANUFACTURER", Fact(&DeviceInfo::manufacturer)}, {"MODEL", Fact(&DeviceInfo::model)}})},
        {Bridge::VersionClassName, MakeObject({{"SDK_INT", Value(ApiLevel)}})},
        {Bridge::LocaleClassName, MakeObject({{"getDefault", locale}})},
        {Bridge::AdvertisingIdClassName, MakeObject({{"getAdvertisingIdInfo", advertising}})},
        {Bridge::NotificationManagerClassName, MakeObject({{"from", notifications}})},
        {Bridge::SecureStorageClassName, MakeObject({{"getInstance", MakeSecureStorage()}})},
        {Bridge::BackupClassName, MakeObject({{"getInstance", backup}})},
    };
}

} // namespace Tovarin::MarketingSDK::Core::Android
