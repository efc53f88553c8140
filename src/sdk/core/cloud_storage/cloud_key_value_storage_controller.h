#pragma once

#include "engine/core/log.h"
#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core::CloudKeyValueStorage {

class ExceededMaxLenghtException : public Engine::Error {
public:
    ExceededMaxLenghtException(std::string_view label, int max)
        : Error("Given {} lenght is bigger than maximum lenght {}.", label, max) {}
};

/// Small values that should outlive the installation: in the backup plug-in if the game has a back end, and in
/// the stored settings otherwise. A key that is too long is logged and throws ExceededMaxLenghtException. Before
/// Initialize and after Dispose, writing does nothing and reading answers the default.
namespace CloudKeyValueStorageController {

inline constexpr int MaxKeyLength = 16;

/// Does nothing while there is a store.
void Initialize(bool enableLogs);
void Dispose();
bool Sync();

void SetString(const std::string& key, const std::string& value);
std::string GetString(const std::string& key, const std::string& defValue);
void SetLong(const std::string& key, std::int64_t value);
std::int64_t GetLong(const std::string& key, std::int64_t defValue);
void SetFloat(const std::string& key, float value);
float GetFloat(const std::string& key, float defValue);
void SetBool(const std::string& key, bool value);
bool GetBool(const std::string& key, bool defValue);

void Remove(const std::string& key);
void RemoveAll();
std::optional<AnyMap> GetAll();

} // namespace CloudKeyValueStorageController

} // namespace Tovarin::MarketingSDK::Core::CloudKeyValueStorage
