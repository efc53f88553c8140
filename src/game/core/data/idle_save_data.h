#pragma once

#include "utilities/save/save_attributes.h"

#include <map>

namespace Jestrum::Idle {

struct IdleUnlockableSaveData {
    int id = 0;
    int level = 0;
};
BOOST_DESCRIBE_STRUCT(IdleUnlockableSaveData, (), (id, level))

/// Which room the player is in, and how far each object of every room has been upgraded.
struct IdleSaveData {
    static constexpr Tovarin::Utility::GenericUtilities::SaveDefinitionClassAttribute SaveDefinition{};

    /// A position in the room order.
    static inline int CurrentIdleEnvironmentIndex = 0;
    /// By room-object id.
    static inline std::map<int, IdleUnlockableSaveData> UnlockablesData;
};
BOOST_DESCRIBE_STRUCT(IdleSaveData, (), (CurrentIdleEnvironmentIndex, UnlockablesData))

} // namespace Jestrum::Idle
