#pragma once

#include "engine/core/reflection.h"

#include <map>

namespace Tovarin::MarketingSDK::Core {

/// The kinds of service. The number 6 is taken by a kind that this program does not have.
enum class ModuleType {
    Base = 0,
    Core = 1,
    Ad = 2,
    NativeAd = 3,
    Analytic = 4,
    AppTracking = 5,
    RemoteNotification = 7,
    LocalNotification = 8,
    RemoteConfig = 9,
    BackendService = 10,
    SocialGroup = 11,
    HelpDesk = 12,
    Authentication = 13,
    AudioAd = 14
};
BOOST_DESCRIBE_ENUM(ModuleType, Base, Core, Ad, NativeAd, Analytic, AppTracking, RemoteNotification, LocalNotification,
                    RemoteConfig, BackendService, SocialGroup, HelpDesk, Authentication, AudioAd)

/// An entry of the module catalogue. At run time only `name` and `packageBundle` count.
struct ModuleInfo {
    bool disabled = false;
    std::string name;
    /// The name under which the module's platforms are registered.
    std::string packageBundle;
    std::string gitUrl;
    std::string validHash;
    ModuleType type = ModuleType::Base;
    std::vector<std::string> dependencies;
};
BOOST_DESCRIBE_STRUCT(ModuleInfo, (), (disabled, name, packageBundle, gitUrl, validHash, type, dependencies))

/// The module catalogue.
struct ProductionPackage {
    std::vector<ModuleInfo> moduleInfos;
};
BOOST_DESCRIBE_STRUCT(ProductionPackage, (), (moduleInfos))

/// The modules selected for one kind of service.
struct SelectableObject {
    bool toggle = false;
    ModuleType type = ModuleType::Base;
    std::vector<std::string> packageBundle;
};
BOOST_DESCRIBE_STRUCT(SelectableObject, (), (toggle, type, packageBundle))

struct PackageImportSettings {
    std::vector<SelectableObject> modules;
};
BOOST_DESCRIBE_STRUCT(PackageImportSettings, (), (modules))

/// Where a module's files were installed.
struct ProductionModule {
    std::string packageBundle;
    std::string directoryName;
    std::string version;
    std::string path;
};
BOOST_DESCRIBE_STRUCT(ProductionModule, (), (packageBundle, directoryName, version, path))

using ModulesByType = std::map<ModuleType, std::vector<ModuleInfo>>;

namespace ProductionPackageHelper {

/// The selected modules of the named catalogue, for each kind in the order of the selection and then of the catalogue.
/// A missing catalogue has no modules.
ModulesByType SelectModules(std::string_view catalogueName, const PackageImportSettings& selection);

/// The bundles of the "modules" that ProductionModuleInfo.json lists, if there is such a file.
std::vector<std::string> GetInstalledModuleBundles();

} // namespace ProductionPackageHelper

} // namespace Tovarin::MarketingSDK::Core
