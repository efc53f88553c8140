#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Tovarin::MarketingSDK::Core {

class IIntegrationCheck;
class Settings;

struct IntegrationCheckMessage {
    enum class Type { Warning, Error };

    const IIntegrationCheck* integrationCheck = nullptr;
    Type type = Type::Warning;
    std::string description;
};

/// A module's own test of whether the settings give it all it needs.
class IIntegrationCheck {
public:
    virtual ~IIntegrationCheck() = default;

    virtual bool IsShouldIntegrationCheck(const Settings& settings) const = 0;
    virtual std::vector<IntegrationCheckMessage> IntegrationCheck(const Settings& settings) const = 0;
};

/// Runs the registered checks over the settings. It serves whoever prepares a release; the game never calls it.
namespace IntegrationChecker {

/// Replaces a check of the same class.
void Register(std::unique_ptr<IIntegrationCheck> check);

/// Every check's findings, in order of registration. None without settings.
std::vector<IntegrationCheckMessage> GetIntegrationMessages();

} // namespace IntegrationChecker

} // namespace Tovarin::MarketingSDK::Core
