/*
 * Keeps the registered platform classes in one vector whose order decides which class wins, with
 * each module's classes side by side.
 */
#include "sdk/core/modules/platform_registry.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Core {

// The pointer is good only until the next Add or Clear.
const PlatformType* PlatformRegistry::Find(std::string_view fullName) {
    const auto found = std::ranges::find(_types, fullName, &PlatformType::fullName);
    return found != _types.end() ? &*found : nullptr;
}

void PlatformRegistry::Add(PlatformType type) {
    const auto sameName = std::ranges::find(_types, type.fullName, &PlatformType::fullName);
    if (sameName != _types.end()) {
        *sameName = std::move(type);
        return;
    }

    // The base of a reverse iterator is the position just after its element, so adding A2 to A1,
    // B1 gives A1, A2, B1.
    const auto lastOfModule =
        std::ranges::find(_types.rbegin(), _types.rend(), type.codeModule, &PlatformType::codeModule);
    _types.insert(lastOfModule != _types.rend() ? lastOfModule.base() : _types.end(), std::move(type));
}

} // namespace Tovarin::MarketingSDK::Core
