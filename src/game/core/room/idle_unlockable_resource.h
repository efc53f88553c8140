#pragma once

#include "engine/scene/scene_object.h"

namespace Jestrum::Idle {

/// One look of a room object: the model that it shows at one level.
class IdleUnlockableResource : public Engine::Component {
public:
    int id = -1;
    int level = 0;

    int ID() const { return id; }
    int Level() const { return level; }
};

/// Marks where things are put on a model of the table or of the book stand.
class IdleTable : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> tableCenterPosition;

    Engine::Vec3 CenterPosition() const { return tableCenterPosition->Position(); }
};

} // namespace Jestrum::Idle
