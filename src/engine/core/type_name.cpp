/*
 * Demangles the compiler's own type name, then turns each "::" into a point.
 */
#include "engine/core/type_name.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/core/demangle.hpp>

namespace Engine {

std::string FullTypeName(std::type_index type) {
    return boost::replace_all_copy(boost::core::demangle(type.name()), "::", ".");
}

} // namespace Engine
