#include "sdk/core/cloud_storage/cloud_key_value_storage_controller.h"

#include "engine/core/text.h"
#include "sdk/core/cloud_storage/cloud_key_value_storages.h"
#include "sdk/core/modules/module_info.h"
#include "sdk/core/sdk_log.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Core::CloudKeyValueStorage::CloudKeyValueStorageController {
namespace {

std::unique_ptr<Proxies::ACloudKeyValueStorage> storage;

bool IsBackendInstalled() {
    return std::ranges::any_of(ProductionPackageHelper::GetInstalledModuleBundles(), [](const std::string& bundle) {
        return Engine::ToLower(bundle).find("backendcore") != std::string::npos;
    });
}

/// Whether there is a store to take the key, which must not be too long in any case.
bool Admits(const std::string& key) {
    if (key.size() > MaxKeyLength) {
        SDKLog::Error(fmt::format("Given key {} lenght is bigger than maximum lenght {}.", key, MaxKeyLength),
                      "IsValidKey");
        throw ExceededMaxLenghtException(key, MaxKeyLength);
    }
    return storage != nullptr;
}

} // namespace

void Initialize(bool enableLogs) {
    if (storage) {
        return;
    }

    if (IsBackendInstalled()) {
        storage = std::make_unique<Proxies::AndroidCloudKeyValueStorage>();
    } else {
        storage = std::make_unique<Proxies::DummyCloudKeyValueStorage>();
    }
    storage->Initialize(enableLogs);
}

void Dispose() {
    storage.reset();
}

bool Sync() {
    return storage && storage->Sync();
}

void SetString(const std::string& key, const std::string& value) {
    if (Admits(key)) {
        storage->SetString(key, value);
    }
}

std::string GetString(const std::string& key, const std::string& defValue) {
    return Admits(key) ? storage->GetString(key, defValue) : defValue;
}

void SetLong(const std::string& key, std::int64_t value) {
    if (Admits(key)) {
        storage->SetLong(key, value);
    }
}

std::int64_t GetLong(const std::string& key, std::int64_t defValue) {
    return Admits(key) ? storage->GetLong(key, defValue) : defValue;
}

void SetFloat(const std::string& key, float value) {
    if (Admits(key)) {
        storage->SetFloat(key, value);
    }
}

float GetFloat(const std::string& key, float defValue) {
    return Admits(key) ? storage->GetFloat(key, defValue) : defValue;
}

void SetBool(const std::string& key, bool value) {
    if (Admits(key)) {
        storage->SetBool(key, value);
    }
}

bool GetBool(const std::string& key, bool defValue) {
    return Admits(key) ? storage->GetBool(key, defValue) : defValue;
}

void Remove(const std::string& key) {
    if (Admits(key)) {
        storage->Remove(key);
    }
}

void RemoveAll() {
    if (storage) {
        storage->RemoveAll();
    }
}

std::optional<AnyMap> GetAll() {
    return storage ? storage->GetAll() : std::nullopt;
}

} // namespace Tovarin::MarketingSDK::Core::CloudKeyValueStorage::CloudKeyValueStorageController
