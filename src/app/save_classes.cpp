/*
 * Registers the two classes that the game saves, by type, so another one needs its own line here.
 */
#include "app/save_classes.h"

#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "utilities/save/save_class.h"

namespace Jestrum {

void RegisterSaveClasses() {
    using Tovarin::Utility::GenericUtilities::RegisterSaveClass;

    RegisterSaveClass<GlobalSaveData>();
    RegisterSaveClass<Idle::IdleSaveData>();
}

} // namespace Jestrum
