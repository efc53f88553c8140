/*
 * Raises the shuffle button's event unless the real level count is exactly 1.
 */
#include "game/core/events/ui_event_system.h"

#include "game/core/data/global_save_data.h"

namespace Jestrum {

void UIEventSystem::RaiseOnShowShuffleButton() {
    if (GlobalSaveData::realLevelCount != 1) {
        OnShowShuffleButton.Raise();
    }
}

} // namespace Jestrum
