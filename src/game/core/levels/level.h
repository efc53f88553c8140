#pragma once

#include "engine/scene/component.h"
#include "game/core/levels/level_types.h"

namespace Jestrum {

class BaseMiniGameplayController;

/// The root of a level's objects. It stands at the centre of the table top.
class Level : public Engine::Component {
public:
    Engine::Ref<Jestrum::BaseMiniGameplayController> baseMiniGameplayController;
    Jestrum::MiniGamePrefabType miniGamePrefabType = Jestrum::MiniGamePrefabType::CardGameRoom;

    const Engine::Ref<Jestrum::BaseMiniGameplayController>& BaseMiniGameplayController() const {
        return baseMiniGameplayController;
    }
    Jestrum::MiniGamePrefabType MiniGamePrefabType() const { return miniGamePrefabType; }
};

} // namespace Jestrum
