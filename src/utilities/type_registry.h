#pragma once

#include "engine/core/log.h"

#include <any>
#include <memory>
#include <span>
#include <typeindex>
#include <vector>

#include <boost/describe/bases.hpp>
#include <boost/mp11/algorithm.hpp>

/// Finds and creates classes by name. Only classes that were registered are known; their bases are those that
/// `BOOST_DESCRIBE_CLASS` lists.
namespace Tovarin::Utility::GenericUtilities::QuentHelpers::Reflection {

using Parameters = std::vector<std::any>;

struct Type {
    /// The way from an instance to one of its own classes.
    struct View {
        std::type_index type;
        std::function<void*(void* instance)> cast;
    };

    struct Constructor {
        std::vector<std::type_index> parameterTypes;
        std::function<std::shared_ptr<void>(const Parameters&)> create;
    };

    std::string fullName;
    /// The class itself, then every ancestor.
    std::vector<View> views;
    std::vector<Constructor> constructors;
};

namespace Detail {

/// The entry of that name; a new one is added last.
Type& EntryFor(std::string fullName, std::vector<Type::View> views);
std::shared_ptr<void> Create(std::string_view fullName, std::string_view fallbackName, const Parameters& parameters,
                             std::type_index as);

template <class T, class Ancestor>
void CollectViews(std::vector<Type::View>& views) {
    using namespace boost::describe;
    views.push_back(
        {typeid(Ancestor), [](void* instance) { return static_cast<Ancestor*>(static_cast<T*>(instance)); }});
    if constexpr (has_describe_bases<Ancestor>::value) {
        boost::mp11::mp_for_each<describe_bases<Ancestor, mod_public>>(
            [&](auto base) { CollectViews<T, typename decltype(base)::type>(views); });
    }
}

template <class T, class... Arguments, std::size_t... Index>
std::shared_ptr<void> Construct([[maybe_unused]] const Parameters& parameters, std::index_sequence<Index...>) {
    return std::make_shared<T>(std::any_cast<Arguments>(parameters[Index])...);
}

} // namespace Detail

/// Makes `T` known with its constructor that takes `Arguments`. Register it again for each further constructor.
template <class T, class... Arguments>
void Register(std::string fullName) {
    std::vector<Type::View> views;
    Detail::CollectViews<T, T>(views);
    const auto create = [](const Parameters& parameters) {
        return Detail::Construct<T, Arguments...>(parameters, std::index_sequence_for<Arguments...>());
    };
    Detail::EntryFor(std::move(fullName), std::move(views)).constructors.push_back({{typeid(Arguments)...}, create});
}

/// Empty when neither name is known. Raises an error when no constructor fits or the class is not a `Base`.
template <class Base>
std::shared_ptr<Base> CreateInstanceFromTypeName(std::string_view typeFullName, std::string_view fallbackTypeFullName,
                                                 const Parameters& constructorParameters) {
    return std::static_pointer_cast<Base>(
        Detail::Create(typeFullName, fallbackTypeFullName, constructorParameters, typeid(Base)));
}

template <class Base>
std::shared_ptr<Base> CreateInstanceFromTypeName(std::string_view typeFullName,
                                                 const Parameters& constructorParameters = {}) {
    return CreateInstanceFromTypeName<Base>(typeFullName, {}, constructorParameters);
}

/// In order of registration; a class is listed once for each of the bases that it derives from.
std::vector<const Type*> GetInheritedClassTypes(const std::vector<std::type_index>& baseTypes);

} // namespace Tovarin::Utility::GenericUtilities::QuentHelpers::Reflection
