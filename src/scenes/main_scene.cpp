/*
 * Passes one local MainScene through the builders in turn; it lives only for this call.
 */
#include "scenes/main_scene.h"

#include "scenes/collection_book.h"
#include "scenes/core_scene.h"
#include "scenes/crowd.h"
#include "scenes/pack_meter.h"
#include "scenes/screens/screens.h"
#include "scenes/store/store_scene.h"

namespace Jestrum::Scenes {

void BuildMainScene() {
    MainScene scene;

    BuildSaveManager();
    BuildGameFlow(scene);
    BuildCatalog(scene);
    BuildServices();
    BuildCameras(scene);
    // Reads the gameplay, resources and cameras made above, and leaves the room that BuildCrowd
    // hands to the crowd.
    BuildRoom(scene);
    BuildCrowd(scene);
    BuildStore(scene);
    BuildCollectionBook(scene);
    BuildPackMeter();
    BuildScreens(scene);
    BuildDebugConsole();
}

} // namespace Jestrum::Scenes
