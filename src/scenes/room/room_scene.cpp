/*
 * Builds the rooms, the looks of their objects and the controller that runs them out of the
 * content's JSON files. A loader reads its file at once and returns a builder that carries its own
 * copy, so the objects come into being when that builder is called on a root. BuildRoom then hangs
 * the light, models, unlockables, seats and cameras below the root and gives the room its
 * references to them. BuildLook does the like for one object at one level, and BuildIdleRoom makes
 * the controller with its particle pools and progress bar.
 */
#include "scenes/room/room_scene.h"

#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "game/core/levels/resource_system.h"
#include "game/core/room/idle_unlockable.h"
#include "game/core/room/light_alternator_unlockable.h"
#include "game/core/room/particle_pool.h"
#include "game/core/room/progress_bar_controller.h"
#include "scenes/effects.h"
#include "scenes/room/room_files.h"
#include "scenes/room/room_ui.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Idle;

namespace {

constexpr int CoinUpgradesBetweenLevels = 4;

// A value that the file leaves out keeps what the Light component starts with, so the light has to
// exist before the settings are applied.
void AddLight(SceneObject& room, const RoomLight& settings) {
    const Ref<Light> light = room.AddChild("Light", {2.5F, 0.0F, 3.0F}, Light::DefaultAngles)->Add<Light>();
    light->shadowRadius = 15.0F;
    light->intensity = settings.intensity.value_or(light->intensity);
    if (const auto sky = settings.skyColor) {
        light->skyColor = {sky->r, sky->g, sky->b};
    }
}

// The camera is placed before it is turned, for the direction to `lookAt` depends on where it
// stands.
Ref<VirtualCamera> AddCamera(SceneObject& room, std::string name, const RoomShot& shot) {
    const Ref<VirtualCamera> camera = room.AddChild(std::move(name), shot.at)->Add<VirtualCamera>();
    camera->Object()->LookAt(shot.lookAt);
    camera->fieldOfView = shot.fieldOfView;
    return camera;
}

// `isStools` is asked first, so the preset's table and book stand flags count for nothing on
// stools. The room has one slot for each of these three kinds: a second object of a kind would
// take the slot from the first, though both stay in `unlockables`. An object of no special kind
// goes into that list alone.
void AddObject(IdleEnvironment& room, const RoomObject& source, const RoomShot& view) {
    const Ref<SceneObject> object =
        room.Object()->AddChild(source.preset.buttonIconText, source.at, {0.0F, source.yaw, 0.0F});

    Ref<IdleUnlockableBase> unlockable;
    if (source.isStools) {
        unlockable = room.stoolUnlockable = object->Add<StoolUnlockable>();
    } else {
        const Ref<IdleUnlockable> single = object->Add<IdleUnlockable>();
        if (source.preset.isTable) {
            room.tableUnlockable = single;
        } else if (source.preset.isBookStand) {
            room.bookStandUnlockable = single;
        }
        unlockable = single;
    }

    unlockable->presetData = source.preset;
    unlockable->unlockableCanvas = BuildUpgradeButton(*object, view, source.button);
    // Kept in the file's order, as are the presets that LoadIdleEnvironment lists, so an index
    // means the same object in both.
    room.unlockables.push_back(unlockable);
}

Ref<IdleEnvironment> BuildRoom(SceneObject& root, const RoomFile& file) {
    root.name = "Room";
    const Ref<IdleEnvironment> room = root.Add<IdleEnvironment>();
    room->id = file.id;

    AddLight(root, file.light);
    for (const std::string& model : file.models) {
        BuildModel(root, model);
    }
    for (const RoomObject& object : file.objects) {
        AddObject(*room, object, file.idleCamera);
    }
    for (const Vec3& seat : file.stools) {
        // The target is on the room's middle axis at the seat's own height, so the seat turns
        // without tilting: one at {2, 0.5, 0} looks at {0, 0.5, 0}. A seat on the axis itself
        // would have no direction to look in.
        room->stoolPositions.emplace_back(root.AddChild("Seat", seat))->LookAt({0.0F, seat.y, 0.0F});
    }

    room->storePosition = root.AddChild("Store", file.store);
    room->idleCamera = AddCamera(root, "Room camera", file.idleCamera);
    room->collectionBookCamera = AddCamera(root, "Book camera", file.collectionBookCamera);
    room->storeCamera = AddCamera(root, "Store camera", file.storeCamera);
    return room;
}

void AddBlinking(const Ref<MeshRenderer>& renderer, std::array<int, 2> slots) {
    const auto bulbs = renderer->Object()->Add<LightAlternatorUnlockable>();
    bulbs->meshRenderer = renderer;
    bulbs->firstBulbIndex = slots[0];
    bulbs->secondBulbIndex = slots[1];
    bulbs->firstBulbColor = Color::Hex(0xFFF9C4);
    bulbs->secondBulbColor = Color::Hex(0xC9FBFF);
    bulbs->period = 0.5F;
    bulbs->phaseDifference = 0.5F;
    bulbs->ease = Ease::InOutSine;
}

Ref<IdleUnlockableResource> BuildLook(SceneObject& root, const LookFile& file) {
    root.name = file.model;
    const Ref<MeshRenderer> renderer = AddModel(root, file.model);
    // The node in the model decides this, not a flag in the file, so a book stand with a center
    // gets an IdleTable as well. The search has to follow AddModel, which brings the nodes in.
    if (const Ref<SceneObject> center = root.Find(CenterNode)) {
        root.Add<IdleTable>()->tableCenterPosition = center;
    }
    if (file.bulbSlots) {
        AddBlinking(renderer, *file.bulbSlots);
    }

    const Ref<IdleUnlockableResource> look = root.Add<IdleUnlockableResource>();
    look->id = file.id;
    look->level = file.level;
    return look;
}

// The settings move into the builder, so the pool does not depend on the caller's copy, and each
// particle object is made from the same ones.
Ref<ParticlePool> AddPool(SceneObject& parent, std::string name, ParticleSettings effect) {
    const Ref<ParticlePool> pool = parent.AddChild(std::move(name))->Add<ParticlePool>();
    pool->pooledParticlePrefab = [effect = std::move(effect)](SceneObject& root) {
        const Ref<PooledParticle> pooled = root.Add<PooledParticle>();
        pooled->particles = Effects::Add(root, effect);
        return pooled;
    };
    return pool;
}

} // namespace

// The files are listed in the order of the folder, not of play, so the pictures are first gathered
// by room id and then picked in RoomOrder. Each id in RoomOrder needs a file, or the lookup makes
// an empty name for it; of two files with one id, the later listed counts.
std::vector<SpriteHandle> RoomPictures() {
    std::map<int, std::string> pictures;
    for (const FileEntry& entry : FileSystem::List(Paths::Content() / ResourceSystem::idleEnvironmentsPath)) {
        const auto file = LoadJson<RoomFile>(entry.path);
        pictures[file.id] = file.picture;
    }

    std::vector<SpriteHandle> sprites;
    for (const int id : RoomOrder) {
        sprites.push_back(Assets::LoadSprite(pictures[id]));
    }
    return sprites;
}

Ref<IdleEnvironmentController> BuildIdleRoom(SceneObject& parent, const Ref<CameraController>& cameraController) {
    const Ref<SceneObject> root = parent.AddChild("Idle room");
    const Ref<IdleEnvironmentController> controller = root->Add<IdleEnvironmentController>();
    controller->cameraController = cameraController;
    controller->upgradeThresholdForSameSession = CoinUpgradesBetweenLevels;

    // The variants are there to be told apart by an experiment; as shipped, all play the same rooms.
    controller->environmentsOrder.assign(RoomOrder.begin(), RoomOrder.end());
    controller->environmentsOrderAb = controller->environmentsOrder;
    controller->environmentsOrderNewAb = controller->environmentsOrder;

    const Ref<ParticlesController> particles = root->Add<ParticlesController>();
    particles->pofPool = AddPool(*root, "Puffs", Effects::Puff());
    particles->confettiPool = AddPool(*root, "Confetti", Effects::ConfettiBurst());

    const Ref<ProgressBarController> bar = BuildRoomProgressBar(*root);
    bar->room = controller;
    bar->environmentSprites = RoomPictures();
    return controller;
}

IdleEnvironmentAsset LoadIdleEnvironment(const std::string& path) {
    const auto file = LoadJson<RoomFile>(Paths::Content() / (path + ".json"));

    // The number of seats and the presets can be read without building the room. The builder
    // captures the file by value because the local one is gone by the time it is called.
    IdleEnvironmentAsset asset{.id = file.id,
                               .stoolPlaces = static_cast<int>(file.stools.size()),
                               .prefab = [file](SceneObject& root) { return BuildRoom(root, file); }};
    std::ranges::transform(file.objects, std::back_inserter(asset.presets), &RoomObject::preset);
    return asset;
}

Template<IdleUnlockableResource> LoadUnlockableResource(const std::string& path) {
    const auto file = LoadJson<LookFile>(Paths::Content() / (path + ".json"));
    return [file](SceneObject& root) { return BuildLook(root, file); };
}

} // namespace Jestrum::Scenes
