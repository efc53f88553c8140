#include "sdk/core/android/desktop_classes.h"

#include "engine/platform/device_info.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"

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

Json LoadPublicValues() {
    try {
        Json values = Engine::ParseJson(Engine::StoredSettings::GetString(SecureStorageKey), SecureStorageKey);
        return values.is_object() ? values : Json::object();
    } catch (const Engine::JsonError&) {
        return Json::object();
    }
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
