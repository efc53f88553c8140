#pragma once

#include "engine/scene/component.h"

namespace Jestrum {

/// All that the level flow knows of the card-pack store, which belongs to the screens.
class StorePlacement : public Engine::Component {
public:
    /// Moves the store to its corner of the current room.
    virtual void StoreReposition() = 0;
};

} // namespace Jestrum
