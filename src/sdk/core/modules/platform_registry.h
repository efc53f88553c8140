#pragma once

#include "engine/core/log.h"
#include "sdk/core/platform_base.h"

#include <any>
#include <typeindex>

namespace Tovarin::MarketingSDK::Core {

/// A platform class that the program has registered.
struct PlatformType {
    /// What the module catalogue calls `packageBundle`.
    std::string codeModule;
    std::string fullName;
    /// The contract's `Factory`.
    std::any factory;

    template <class Contract>
    bool Implements() const {
        return factory.type() == typeid(typename Contract::Factory);
    }
};

/// Every platform class of the program, by code module and full type name. The program fills it before the entry object
/// wakes. Where several classes would do, the module registered first wins, and within a module the class registered
/// first.
class PlatformRegistry {
public:
    /// Registering a full type name again replaces the class and keeps its place.
    template <class Platform>
    static void Register(std::string codeModule, std::string fullName) {
        Register<Platform>(std::move(codeModule), std::move(fullName),
                           [](auto&&... arguments) { return std::make_unique<Platform>(arguments...); });
    }

    /// For a platform that needs more than its contract's constructor arguments.
    template <class Platform>
    static void Register(std::string codeModule, std::string fullName, typename Platform::Factory factory) {
        Add({std::move(codeModule), std::move(fullName), std::move(factory)});
    }

    static const std::vector<PlatformType>& Types() { return _types; }
    static void Clear() { _types.clear(); }
    /// Null when the name is not registered.
    static const PlatformType* Find(std::string_view fullName);

    template <class Contract, class... Arguments>
    static std::unique_ptr<Contract> Create(const PlatformType& type, Arguments&&... arguments) {
        if (!type.Implements<Contract>()) {
            throw Engine::Error("{} is a platform of another kind", type.fullName);
        }

        auto platform = std::any_cast<const typename Contract::Factory&>(type.factory)(arguments...);
        platform->PlatformBase::_typeName = type.fullName;
        return platform;
    }

private:
    static void Add(PlatformType type);

    static inline std::vector<PlatformType> _types;
};

} // namespace Tovarin::MarketingSDK::Core
