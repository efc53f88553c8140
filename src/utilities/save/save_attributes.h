#pragma once

#include "engine/core/reflection.h"

#include <string>
#include <string_view>

namespace Tovarin::Utility::GenericUtilities {

/// Makes a class of static fields a save class. The class (or a base) declares it as `SaveDefinition`, and describes
/// the fields that are saved, private ones included, in the order of the stored text:
///
///     struct Progress {
///         static constexpr SaveDefinitionClassAttribute SaveDefinition{};
///         static inline int level = 1;
///         BOOST_DESCRIBE_CLASS(Progress, (), (level), (), ())
///     };
class SaveDefinitionClassAttribute {
public:
    constexpr explicit SaveDefinitionClassAttribute(std::string_view customKeyName = {})
        : _customKeyName(customKeyName) {}

    /// When not empty, it replaces the class's full name as the save key.
    constexpr std::string_view CustomKeyName() const { return _customKeyName; }

private:
    std::string_view _customKeyName;
};

/// Marks a saved field that is not public. Such a field is described among the public ones, so that the stored text
/// keeps the class's order; this mark is what tells it apart. A class lists them in a static array named `SaveFields`.
/// A reset of the whole class leaves them alone.
class SaveFieldAttribute {
public:
    constexpr explicit SaveFieldAttribute(std::string_view field) : _field(field) {}

    constexpr std::string_view Field() const { return _field; }

private:
    std::string_view _field;
};

/// Whether `field` of `Record` is public, that is, not marked with `SaveFieldAttribute`.
template <class Record>
constexpr bool IsPublicSavedField(std::string_view field) {
    if constexpr (requires { Record::SaveFields; }) {
        for (const SaveFieldAttribute& attribute : Record::SaveFields) {
            if (attribute.Field() == field) {
                return false;
            }
        }
    }
    return true;
}

/// Stores one field under "name@version", so that what an earlier version stored for it is ignored. A class lists
/// them in a static array named `SaveVersions`.
class SaveVersionAttribute {
public:
    SaveVersionAttribute(std::string field, std::string version)
        : _field(std::move(field)), _version(std::move(version)) {}
    SaveVersionAttribute(std::string field, int version)
        : SaveVersionAttribute(std::move(field), std::to_string(version)) {}

    const std::string& Field() const { return _field; }
    const std::string& Version() const { return _version; }

private:
    std::string _field;
    std::string _version;
};

/// The key of one of `Record`'s fields in the stored text.
template <class Record>
std::string SavedKeyOf(std::string_view field) {
    if constexpr (requires { Record::SaveVersions; }) {
        for (const SaveVersionAttribute& attribute : Record::SaveVersions) {
            if (attribute.Field() == field) {
                return attribute.Field() + "@" + attribute.Version();
            }
        }
    }
    return std::string(field);
}

/// Calls `visit(name, field)` for every described field that is not a constant, static or not.
template <class Record, class Visitor>
void ForEachSavedField(Record& record, Visitor&& visit) {
    using namespace boost::describe;
    using Plain = std::remove_const_t<Record>;
    using Members = describe_members<Plain, mod_any_access | mod_any_member | mod_inherited | mod_hidden>;

    boost::mp11::mp_for_each<Members>([&](auto member) {
        using Pointer = std::remove_const_t<decltype(member.pointer)>;
        if constexpr (std::is_member_object_pointer_v<Pointer>) {
            if constexpr (!std::is_const_v<std::remove_reference_t<std::invoke_result_t<Pointer, Plain&>>>) {
                visit(std::string_view(member.name), record.*member.pointer);
            }
        } else if constexpr (!std::is_const_v<std::remove_pointer_t<Pointer>>) {
            visit(std::string_view(member.name), *member.pointer);
        }
    });
}

} // namespace Tovarin::Utility::GenericUtilities
