/*
 * Makes a type's name readable by demangling it and putting a dot for each "::", so that
 * std::type_info becomes std.type_info.
 */
#include "utilities/static_instance.h"

#include <boost/core/demangle.hpp>

namespace Korvath::Utilities {

std::string FullTypeName(const std::type_info& type) {
    constexpr std::string_view Separator = "::";
    std::string name = boost::core::demangle(type.name());
    for (std::size_t at = name.find(Separator); at != std::string::npos; at = name.find(Separator, at)) {
        name.replace(at, Separator.size(), ".");
    }
    return name;
}

} // namespace Korvath::Utilities
