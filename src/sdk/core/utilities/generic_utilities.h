#pragma once

#include "engine/core/type_name.h"
#include "sdk/core/modules/module_info.h"
#include "sdk/core/modules/platform_registry.h"

#include <algorithm>

namespace Tovarin::MarketingSDK::Core::Utilities::GenericUtilities {

// Finding and creating platform classes. Lists are in the registry's order, and "none" is null.

using TypeList = std::vector<const PlatformType*>;

/// The classes of the SDK's own modules carry this prefix in their module name; the dummies do not.
inline constexpr std::string_view SdkModulePrefix = "com.tovarin.marketingsdk";

/// The installed module of a kind: the first one, or the first whose name contains `moduleName`.
const ModuleInfo* FindInstalledModule(ModuleType moduleType, std::string_view moduleName = {});

TypeList FilterTypes(const std::function<bool(const PlatformType&)>& isWanted);

inline const PlatformType* FirstOf(const TypeList& types) {
    return types.empty() ? nullptr : types.front();
}

/// Every class that implements any of the contracts.
template <class... Contracts>
TypeList GetInheritedClassTypes() {
    return FilterTypes([](const PlatformType& type) { return (type.Implements<Contracts>() || ...); });
}

/// The first class of a contract outside the installable modules, which is its dummy.
template <class Contract>
const PlatformType* GetInheritedClassType() {
    return FirstOf(FilterTypes([](const PlatformType& type) {
        return type.Implements<Contract>() && !type.codeModule.starts_with(SdkModulePrefix);
    }));
}

template <class Contract>
TypeList GetInheritedClassTypeInTovarinAssembly() {
    return FilterTypes([](const PlatformType& type) {
        return type.Implements<Contract>() && type.codeModule.starts_with(SdkModulePrefix);
    });
}

template <class Contract>
TypeList GetInheritedClassTypeInSpecificAssembly(std::string_view codeModule) {
    return FilterTypes([codeModule](const PlatformType& type) {
        return type.Implements<Contract>() && type.codeModule == codeModule;
    });
}

/// The first class whose name, without its namespace, is `className`.
const PlatformType* GetClassType(std::string_view className);

/// The class that the installed module of a kind offers for a contract.
template <class Contract>
const PlatformType* GetModuleClassType(ModuleType moduleType, std::string_view moduleName = {}) {
    const ModuleInfo* module = FindInstalledModule(moduleType, moduleName);
    return module != nullptr ? FirstOf(GetInheritedClassTypeInSpecificAssembly<Contract>(module->packageBundle))
                             : nullptr;
}

/// One installed module of the kind admits the contract's classes of all the SDK's modules, selected or not.
template <class Contract>
TypeList GetModuleClassTypes(ModuleType moduleType, std::string_view dummyPlatformTypeName) {
    TypeList types =
        FindInstalledModule(moduleType) != nullptr ? GetInheritedClassTypeInTovarinAssembly<Contract>() : TypeList();
    std::erase_if(types, [&](const PlatformType* type) { return type->fullName == dummyPlatformTypeName; });
    return types;
}

/// The first class of a contract in the SDK's modules, whatever is selected.
template <class Contract>
const PlatformType* GetModuleClassTypeFromBase() {
    return FirstOf(GetInheritedClassTypeInTovarinAssembly<Contract>());
}

/// Null when neither name is registered.
template <class Contract, class... Arguments>
std::unique_ptr<Contract> CreateInstanceFromTypeName(std::string_view typeFullName,
                                                     std::string_view fallbackTypeFullName, Arguments&&... arguments) {
    const PlatformType* type = PlatformRegistry::Find(typeFullName);
    if (type == nullptr) {
        type = PlatformRegistry::Find(fallbackTypeFullName);
    }
    return type != nullptr ? PlatformRegistry::Create<Contract>(*type, arguments...) : nullptr;
}

/// The platforms that failed to be built since the last call, each with its reason. The entry object reports them.
std::vector<std::string> TakeUnbuiltPlatforms();
void AddUnbuiltPlatform(std::string description);

/// A platform of the class, or the dummy when there is no class or the class could not be built: the service then
/// does nothing, and the rest of the SDK goes on. A manager cannot be built without either.
template <class Contract, class... Arguments>
std::unique_ptr<Contract> CreatePlatform(const PlatformType* type, std::string_view dummyTypeName,
                                         Arguments&&... arguments) {
    if (type != nullptr && type->fullName != dummyTypeName) {
        try {
            return PlatformRegistry::Create<Contract>(*type, arguments...);
        } catch (const std::exception& error) {
            AddUnbuiltPlatform(type->fullName + " (" + error.what() + ")");
        }
    }
    auto platform = CreateInstanceFromTypeName<Contract>("", dummyTypeName, arguments...);
    if (!platform) {
        throw Engine::Error("{} is not registered", dummyTypeName);
    }
    return platform;
}

/// The platform of the first installed module of a kind, or the dummy.
template <class Contract, class... Arguments>
std::unique_ptr<Contract> CreateModulePlatform(ModuleType moduleType, std::string_view dummyTypeName,
                                               Arguments&&... arguments) {
    return CreatePlatform<Contract>(GetModuleClassType<Contract>(moduleType), dummyTypeName, arguments...);
}

std::string RemoveWhitespace(std::string_view input);

// Fields of described classes by name. A field that is missing or of another type is logged as an error.

template <class T>
T* FindVariable(const std::vector<Engine::Field>& fields, const std::string& name) {
    const auto found = std::ranges::find(fields, name, &Engine::Field::Name);
    return found != fields.end() ? found->template As<T>() : nullptr;
}

template <class Class, class T>
T GetStaticFieldWithReflection(const std::string& key, T defaultValue, const std::string& prefix = {},
                               const std::string& suffix = {}) {
    const std::string name = prefix + key + suffix;
    if (const T* variable = FindVariable<T>(Engine::StaticFieldsOf<Class>(), name)) {
        return *variable;
    }
    Engine::Log::Error("Couldn't found field : {} in {} returning default value : {}", name,
                       Engine::FullTypeName(typeid(Class)), Engine::ToText(defaultValue));
    return defaultValue;
}

template <class Class, class T>
void SetStaticFieldWithReflection(const std::string& key, T value, const std::string& prefix = {},
                                  const std::string& suffix = {}) {
    const std::string name = prefix + key + suffix;
    if (T* variable = FindVariable<T>(Engine::StaticFieldsOf<Class>(), name)) {
        *variable = std::move(value);
    } else {
        Engine::Log::Error("Couldn't found field : {} in {} so the value couldn't set", name,
                           Engine::FullTypeName(typeid(Class)));
    }
}

template <class Class, class T>
void SetPropertyWithReflection(Class& source, const std::string& key, T value, const std::string& prefix = {},
                               const std::string& suffix = {}) {
    const std::string name = prefix + key + suffix;
    if (T* variable = FindVariable<T>(Engine::FieldsOf(source), name)) {
        *variable = std::move(value);
    } else {
        Engine::Log::Error("Couldn't found property : {} in {} so the value couldn't set", name,
                           Engine::FullTypeName(typeid(Class)));
    }
}

/// The SDK's records hold their parts by value, so a plain copy shares nothing with its source.
template <std::copy_constructible T>
T DeepCopy(const T& item) {
    return item;
}

} // namespace Tovarin::MarketingSDK::Core::Utilities::GenericUtilities
