#pragma once

#include "engine/scene/component.h"
#include "game/core/levels/level_types.h"

namespace Jestrum {

class BaseMiniGameplayController;

/// The root of a level's objects. It stands at the centre of the table top.
class Level : public Engine::Component {
public:
    Engine::Ref<BaseMiniGameplayController> baseMiniGameplayController;
    MiniGamePrefabType miniGamePrefabType = MiniGamePrefabType::CardGameRoom;
};

} // namespace Jestrum
