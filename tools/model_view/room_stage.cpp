/*
 * Builds a room from its JSON file for a still picture: first the fixed models, then the objects
 * at the wanted level, then the camera. An object's preset leads to its model through a search of
 * the Unlockables folder, and an object for which none is found is left out.
 */
#include "room_stage.h"

#include "engine/assets/model.h"
#include "engine/core/log.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "scenes/room/room_files.h"

using namespace Engine;
using namespace Jestrum::Scenes;

namespace {

// Reads the files one by one until both id and level match. The level is first brought into the
// preset's range: with levels 1 to 3, a wanted 5 looks for 3 and a 0 looks for 1.
std::optional<std::string> ModelOf(const Jestrum::Idle::IdleUnlockablePreset& preset, int level) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Paths::Content() / "Unlockables")) {
        const auto look = entry.is_regular_file() ? LoadJson<LookFile>(entry.path()) : LookFile();
        if (look.id == preset.id && look.level == std::clamp(level, preset.startLevel, preset.maxLevel)) {
            return look.model;
        }
    }
    return std::nullopt;
}

Ref<SceneObject> Place(const std::string& model, Vec3 at, Quat rotation) {
    const Ref<SceneObject> object = BuildModel({}, model);
    object->SetPosition(at);
    object->SetRotation(rotation);
    return object;
}

} // namespace

void StageRoom(const std::string& path, int level) {
    const auto room = LoadJson<RoomFile>(Paths::Content() / (path + ".json"));
    for (const std::string& model : room.models) {
        BuildModel({}, model);
    }

    for (const RoomObject& object : room.objects) {
        const std::optional<std::string> model = ModelOf(object.preset, level);
        if (model && !object.isStools) {
            Place(*model, object.at, Euler(0.0F, object.yaw, 0.0F));
        }
        // The stools are one object with many places: each seat gets its own copy of the model and
        // a figure.
        for (std::size_t index = 0; model && object.isStools && index < room.stools.size(); ++index) {
            const Vec3 seat = room.stools[index];
            // Turned towards the room's origin, with y left at 0 so that the stool stays upright.
            Place(*model, seat, LookRotation({-seat.x, 0.0F, -seat.z}));
            // Six figures take turns, so the seat at index 6 gets crowd_a_1 again.
            Place(fmt::format("figures/crowd_a_{}", index % 6 + 1), {seat.x, 0.0F, seat.z}, LookRotation(-seat));
        }
    }

    const Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->Add<Camera>()->fieldOfView = room.idleCamera.fieldOfView;
    eye->SetPosition(room.idleCamera.at);
    eye->LookAt(room.idleCamera.lookAt);
}
