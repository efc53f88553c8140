#pragma once

#include "engine/core/event.h"
#include "sdk/core/android/android_bridge.h"

namespace Tovarin::MarketingSDK::Core::CloudKeyValueStorage::Proxies {

/// The contract of a store of small values that can outlive the installation.
class ACloudKeyValueStorage {
public:
    virtual ~ACloudKeyValueStorage() = default;

    Engine::Event<const std::string& /*key*/> OnValueChangedForKey;

    virtual void Initialize(bool enableLogs) = 0;
    virtual bool Sync() = 0;

    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defValue) const = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defValue) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defValue) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual bool GetBool(const std::string& key, bool defValue) const = 0;

    virtual void Remove(const std::string& key) = 0;
    virtual void RemoveAll() = 0;
    virtual std::optional<AnyMap> GetAll() const = 0;

protected:
    virtual void HandleValueChangeForKey(const std::string& key) { OnValueChangedForKey.Raise(key); }
};

/// Keeps the values in the maker's Android plug-in, which backs them up. The plug-in decides what a missing key reads
/// as.
class AndroidCloudKeyValueStorage : public ACloudKeyValueStorage {
public:
    AndroidCloudKeyValueStorage();

    void Initialize(bool enableLogs) override;
    bool Sync() override;

    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defValue) const override;
    void SetLong(const std::string& key, std::int64_t value) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defValue) const override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defValue) const override;
    void SetBool(const std::string& key, bool value) override;
    bool GetBool(const std::string& key, bool defValue) const override;

    void Remove(const std::string& key) override;
    void RemoveAll() override;
    std::optional<AnyMap> GetAll() const override;

private:
    Android::ObjectHandle _secureStoreManager;
    Android::ObjectHandle _backupManager;
};

/// Keeps the values in the stored settings, where it can neither list nor clear them.
class DummyCloudKeyValueStorage : public ACloudKeyValueStorage {
public:
    DummyCloudKeyValueStorage();

    void Initialize(bool /*enableLogs*/) override {}
    bool Sync() override;

    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defValue) const override;
    void SetLong(const std::string& key, std::int64_t value) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defValue) const override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defValue) const override;
    void SetBool(const std::string& key, bool value) override;
    bool GetBool(const std::string& key, bool defValue) const override;

    void Remove(const std::string& key) override;
    void RemoveAll() override;
    std::optional<AnyMap> GetAll() const override;
};

} // namespace Tovarin::MarketingSDK::Core::CloudKeyValueStorage::Proxies
