#pragma once

#include <string>
#include <typeindex>

namespace Engine {

/// A type's name with its namespaces, joined by points: "Jestrum.Idle.IdleSaveData".
std::string FullTypeName(std::type_index type);

} // namespace Engine
