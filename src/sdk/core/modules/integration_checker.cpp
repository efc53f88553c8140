/*
 * Holds a list of checks, one for each class, and runs them in turn over the loaded settings. Each
 * check's findings are moved onto the end of one combined list, which goes back to the caller.
 */
#include "sdk/core/modules/integration_checker.h"

#include "sdk/core/marketing_sdk.h"

namespace Tovarin::MarketingSDK::Core::IntegrationChecker {
namespace {

std::vector<std::unique_ptr<IIntegrationCheck>> checks;

// A check that declines still yields one warning, so an empty result means that it ran and found
// nothing. The warning points at the check itself, so read it before that class is registered
// again.
std::vector<IntegrationCheckMessage> Run(const IIntegrationCheck& check, const Settings& settings) {
    if (check.IsShouldIntegrationCheck(settings)) {
        return check.IntegrationCheck(settings);
    }
    return {{&check, IntegrationCheckMessage::Type::Warning,
             "Dummy platform selected or integration control turned off. Please make sure the settings are correct."}};
}

/// The dynamic type of a check; one of each is kept.
const std::type_info& KindOf(const IIntegrationCheck& check) {
    return typeid(check);
}

} // namespace

void Register(std::unique_ptr<IIntegrationCheck> check) {
    // The check must not be null, as its class is read before it is stored.
    const std::type_info& kind = KindOf(*check);
    // The old check is erased and the new one appended, so a replacement loses its place:
    // registering A, B and A again leaves B, A.
    std::erase_if(checks, [&kind](const auto& known) { return KindOf(*known) == kind; });
    checks.push_back(std::move(check));
}

std::vector<IntegrationCheckMessage> GetIntegrationMessages() {
    std::vector<IntegrationCheckMessage> messages;
    if (const Settings* settings = MarketingSDK::Settings()) {
        for (const auto& check : checks) {
            std::ranges::move(Run(*check, *settings), std::back_inserter(messages));
        }
    }
    return messages;
}

} // namespace Tovarin::MarketingSDK::Core::IntegrationChecker
