#pragma once

#include "engine/scene/scene_object.h"

namespace Jestrum {

/// Where the three decks stand on a level's table.
class TablePositionsManager : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> opponentDeckPosition;
    Engine::Ref<Engine::SceneObject> playerDeckPosition;
    Engine::Ref<Engine::SceneObject> questionDeckPosition;
};

} // namespace Jestrum
