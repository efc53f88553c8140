/*
 * Hands the room's stool places, in seat order, to its stool object.
 */
#include "game/core/room/idle_environment.h"

#include "game/core/room/idle_unlockable.h"

namespace Jestrum::Idle {

void IdleEnvironment::PrepareStools() const {
    stoolUnlockable->SetPositions(stoolPositions);
}

} // namespace Jestrum::Idle
