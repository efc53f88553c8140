#pragma once

#include "game/core/levels/level_types.h"
#include "utilities/engine_serialized_dictionary.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Jestrum {

struct IntIntKey {
    int key1 = 0;
    int key2 = 0;

    friend auto operator<=>(const IntIntKey&, const IntIntKey&) = default;
};
BOOST_DESCRIBE_STRUCT(IntIntKey, (), (key1, key2))

using IntStringLookup = Korvath::Utilities::EngineSerializedDictionary<int, std::string>;
using MiniGameNameLookup = Korvath::Utilities::EngineSerializedDictionary<MiniGamePrefabType, std::string>;
using UnlockableResourceLookup = Korvath::Utilities::EngineSerializedDictionary<IntIntKey, std::string>;

/// Which content file holds which id. The content build writes these tables, so the game opens only what it needs.
struct PrefabNameData {
    /// Reads the built content's tables.
    static PrefabNameData Load();

    IntStringLookup memeLookup;
    IntStringLookup questionNameLookup;
    MiniGameNameLookup miniGameNameLookup;
    IntStringLookup idleEnvironmentLookup;
    /// From a room object's id and level to a whole content path.
    UnlockableResourceLookup unlockableResourcePathLookup;
};

} // namespace Jestrum
