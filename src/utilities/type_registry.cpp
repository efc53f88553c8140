/*
 * Holds the one list of registered classes and answers every lookup from it by linear search.
 * EntryFor adds or finds an entry, to which the caller then attaches a constructor. Create picks
 * an entry by name, checks the requested base, and then looks for a constructor that fits.
 */
#include "utilities/type_registry.h"

#include <algorithm>
#include <deque>

namespace Tovarin::Utility::GenericUtilities::QuentHelpers::Reflection {

namespace {
// Adding at the end of a deque leaves its elements in place, so references and pointers already
// handed out outlive later registrations; a vector could move them.
std::deque<Type> types;

Type* Find(std::string_view fullName) {
    const auto found = std::ranges::find(types, fullName, &Type::fullName);
    return found != types.end() ? &*found : nullptr;
}
} // namespace

Type& Detail::EntryFor(std::string fullName, std::vector<Type::View> views) {
    Type* known = Find(fullName);
    // The first view is the class itself. The same class under the same name gets its old entry
    // back, which lets a further constructor join it.
    if (known != nullptr && known->views.front().type != views.front().type) {
        throw Engine::Error("Another class is already registered as {}.", fullName);
    }
    return known != nullptr ? *known : types.emplace_back(Type{std::move(fullName), std::move(views), {}});
}

std::shared_ptr<void> Detail::Create(std::string_view fullName, std::string_view fallbackName,
                                     const Parameters& parameters, std::type_index as) {
    const Type* type = Find(fullName) != nullptr ? Find(fullName) : Find(fallbackName);
    if (type == nullptr) {
        return nullptr;
    }
    // Looked up before a constructor runs, so that a wrong base raises its error with nothing
    // created.
    const auto view = std::ranges::find(type->views, as, &Type::View::type);
    if (view == type->views.end()) {
        throw Engine::Error("{} is not of the requested type.", type->fullName);
    }

    const auto typeOf = [](const std::any& parameter) { return std::type_index(parameter.type()); };
    for (const Type::Constructor& constructor : type->constructors) {
        // Number, order and exact types must agree, since std::any_cast does not convert: an int
        // does not fit a double parameter.
        if (std::ranges::equal(constructor.parameterTypes, parameters, {}, {}, typeOf)) {
            const std::shared_ptr<void> instance = constructor.create(parameters);
            // The result shares ownership of the whole object but points at the requested base,
            // whose address can differ under multiple inheritance.
            return {instance, view->cast(instance.get())};
        }
    }
    throw Engine::Error("No constructor of {} fits the parameters.", type->fullName);
}

std::vector<const Type*> GetInheritedClassTypes(const std::vector<std::type_index>& baseTypes) {
    std::vector<const Type*> heirs;
    for (const Type& type : types) {
        // The first view is skipped, so a class does not count as its own heir.
        const auto ancestors = std::span(type.views).subspan(1);
        for (const std::type_index base : baseTypes) {
            if (std::ranges::find(ancestors, base, &Type::View::type) != ancestors.end()) {
                heirs.push_back(&type);
            }
        }
    }
    return heirs;
}

} // namespace Tovarin::Utility::GenericUtilities::QuentHelpers::Reflection
