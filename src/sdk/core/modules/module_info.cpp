/*
 * Matches the bundles named in a selection against a JSON catalogue and groups the hits by kind of
 * service. A separate function reads the bundle names from the list of installed modules.
 */
#include "sdk/core/modules/module_info.h"

#include "engine/platform/json.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Core::ProductionPackageHelper {
namespace {

struct ProductionModuleInfo {
    std::vector<ProductionModule> modules;

    BOOST_DESCRIBE_CLASS(ProductionModuleInfo, (), (modules), (), ())
};

} // namespace

ModulesByType SelectModules(std::string_view catalogueName, const PackageImportSettings& selection) {
    const auto catalogue = Engine::LoadConfig<ProductionPackage>(std::string(catalogueName) + ".json");

    // A kind with no match gets no entry at all, so look it up with find and not with at.
    ModulesByType modules;
    for (const SelectableObject& selected : selection.modules) {
        for (const ModuleInfo& module : catalogue.moduleInfos) {
            // Only membership counts, so a bundle that one selection names twice is still added
            // once for each matching catalogue entry.
            if (std::ranges::count(selected.packageBundle, module.packageBundle) > 0) {
                // The key is the selection's type, not the module's own.
                modules[selected.type].push_back(module);
            }
        }
    }
    return modules;
}

std::vector<std::string> GetInstalledModuleBundles() {
    const auto installed = Engine::LoadConfig<ProductionModuleInfo>("ProductionModuleInfo.json");

    std::vector<std::string> bundles;
    for (const ProductionModule& module : installed.modules) {
        bundles.push_back(module.packageBundle);
    }
    return bundles;
}

} // namespace Tovarin::MarketingSDK::Core::ProductionPackageHelper
