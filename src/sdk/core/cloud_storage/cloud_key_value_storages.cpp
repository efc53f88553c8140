#include "sdk/core/cloud_storage/cloud_key_value_storages.h"

#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/sdk_log.h"

namespace Tovarin::MarketingSDK::Core::CloudKeyValueStorage::Proxies {
namespace {

namespace StoredSettings = Engine::StoredSettings;

Android::ObjectHandle PluginInstance(std::string_view className, const Android::Arguments& arguments) {
    auto instance = Android::Bridge::FindClass(className)->Call<Android::ObjectHandle>("getInstance", arguments);
    if (!instance) {
        throw Engine::Error("{} has no instance", className);
    }
    return instance;
}

} // namespace

AndroidCloudKeyValueStorage::AndroidCloudKeyValueStorage() {
    SDKLog::Info("AndroidCloudKeyValueStorage is used.", ".ctor");
}

void AndroidCloudKeyValueStorage::Initialize(bool enableLogs) {
    _secureStoreManager =
        PluginInstance(Android::Bridge::SecureStorageClassName, {Android::Bridge::ApplicationContext(), enableLogs});
    _backupManager = PluginInstance(Android::Bridge::BackupClassName, {enableLogs});
}

bool AndroidCloudKeyValueStorage::Sync() {
    _backupManager->Call("requestBackup");
    return true;
}

void AndroidCloudKeyValueStorage::SetString(const std::string& key, const std::string& value) {
    _secureStoreManager->Call("setPublicKey", {key, value});
}

std::string AndroidCloudKeyValueStorage::GetString(const std::string& key, const std::string& /*defValue*/) const {
    return _secureStoreManager->Call<std::string>("readPublicStringKey", {key});
}

void AndroidCloudKeyValueStorage::SetLong(const std::string& key, std::int64_t value) {
    _secureStoreManager->Call("setPublicKey", {key, value});
}

std::int64_t AndroidCloudKeyValueStorage::GetLong(const std::string& key, std::int64_t /*defValue*/) const {
    return _secureStoreManager->Call<std::int64_t>("readPublicLongKey", {key});
}

void AndroidCloudKeyValueStorage::SetFloat(const std::string& key, float value) {
    _secureStoreManager->Call("setPublicKey", {key, value});
}

float AndroidCloudKeyValueStorage::GetFloat(const std::string& key, float /*defValue*/) const {
    return _secureStoreManager->Call<float>("readPublicFloatKey", {key});
}

void AndroidCloudKeyValueStorage::SetBool(const std::string& key, bool value) {
    _secureStoreManager->Call("setPublicKey", {key, value});
}

bool AndroidCloudKeyValueStorage::GetBool(const std::string& key, bool /*defValue*/) const {
    return _secureStoreManager->Call<bool>("readPublicBooleanKey", {key});
}

void AndroidCloudKeyValueStorage::Remove(const std::string& key) {
    _secureStoreManager->Call("removePublicKey", {key});
}

void AndroidCloudKeyValueStorage::RemoveAll() {
    _secureStoreManager->Call("clearPublicKeys");
}

std::optional<AnyMap> AndroidCloudKeyValueStorage::GetAll() const {
    constexpr const char* Method = "getAllPublicValues";
    const Parameters values = ToParameters(Engine::ParseJson(_secureStoreManager->Call<std::string>(Method), Method));
    return AnyMap(values.begin(), values.end());
}

DummyCloudKeyValueStorage::DummyCloudKeyValueStorage() {
    SDKLog::Warning("DummyCloudKeyValueStorage is used. It keeps its data in the local stored settings.", ".ctor");
}

bool DummyCloudKeyValueStorage::Sync() {
    return StoredSettings::FlushIfChanged();
}

void DummyCloudKeyValueStorage::SetString(const std::string& key, const std::string& value) {
    StoredSettings::SetString(key, value);
}

std::string DummyCloudKeyValueStorage::GetString(const std::string& key, const std::string& defValue) const {
    return StoredSettings::GetString(key, defValue);
}

void DummyCloudKeyValueStorage::SetLong(const std::string& key, std::int64_t value) {
    // Stored integers have 32 bits, so a larger number is kept as text.
    if (std::in_range<int>(value)) {
        StoredSettings::SetInt(key, static_cast<int>(value));
    } else {
        StoredSettings::SetString(key, std::to_string(value));
    }
}

std::int64_t DummyCloudKeyValueStorage::GetLong(const std::string& key, std::int64_t defValue) const {
    // An integer, or the text of one too large for it (see SetLong).
    StoredSettings::Expect(key, {StoredSettings::Kind::Int, StoredSettings::Kind::String});
    return Engine::ParseText<std::int64_t>(StoredSettings::GetAsText(key).value_or("")).value_or(defValue);
}

void DummyCloudKeyValueStorage::SetFloat(const std::string& key, float value) {
    StoredSettings::SetFloat(key, value);
}

float DummyCloudKeyValueStorage::GetFloat(const std::string& key, float defValue) const {
    return StoredSettings::GetFloat(key, defValue);
}

void DummyCloudKeyValueStorage::SetBool(const std::string& key, bool value) {
    StoredSettings::SetInt(key, value ? 1 : 0);
}

bool DummyCloudKeyValueStorage::GetBool(const std::string& key, bool defValue) const {
    return StoredSettings::GetInt(key, defValue ? 1 : 0) == 1;
}

void DummyCloudKeyValueStorage::Remove(const std::string& key) {
    StoredSettings::DeleteKey(key);
}

void DummyCloudKeyValueStorage::RemoveAll() {
    SDKLog::Warning("DummyCloudKeyValueStorage.RemoveAll() is not implemented.", __func__);
}

std::optional<AnyMap> DummyCloudKeyValueStorage::GetAll() const {
    SDKLog::Warning("DummyCloudKeyValueStorage.GetAll() is not implemented. Returning null.", __func__);
    return std::nullopt;
}

} // namespace Tovarin::MarketingSDK::Core::CloudKeyValueStorage::Proxies
