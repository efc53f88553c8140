#include "sdk/core/utilities/generic_utilities.h"

#include "sdk/core/marketing_sdk.h"

#include <cctype>

namespace Tovarin::MarketingSDK::Core::Utilities::GenericUtilities {

const ModuleInfo* FindInstalledModule(ModuleType moduleType, std::string_view moduleName) {
    const ModulesByType& installed = MarketingSDK::InstalledModules();
    const auto modules = installed.find(moduleType);
    if (modules == installed.end()) {
        return nullptr;
    }

    const auto found = std::ranges::find_if(modules->second, [moduleName](const ModuleInfo& module) {
        return module.name.find(moduleName) != std::string::npos;
    });
    return found != modules->second.end() ? &*found : nullptr;
}

TypeList FilterTypes(const std::function<bool(const PlatformType&)>& isWanted) {
    TypeList types;
    for (const PlatformType& type : PlatformRegistry::Types()) {
        if (isWanted(type)) {
            types.push_back(&type);
        }
    }
    return types;
}

const PlatformType* GetClassType(std::string_view className) {
    return FirstOf(FilterTypes([className](const PlatformType& type) {
        return type.fullName.substr(type.fullName.rfind('.') + 1) == className;
    }));
}

std::string RemoveWhitespace(std::string_view input) {
    std::string text(input);
    std::erase_if(text, [](unsigned char letter) { return std::isspace(letter) != 0; });
    return text;
}

} // namespace Tovarin::MarketingSDK::Core::Utilities::GenericUtilities
