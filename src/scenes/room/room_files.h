#pragma once

// What the files in assets/IdleEnvironments and assets/Unlockables hold. The content build checks them by these too.

#include "engine/core/math.h"
#include "game/core/room/idle_unlockable_preset.h"

#include <array>
#include <optional>

namespace Jestrum::Scenes {

/// The rooms in the order in which they are played.
inline constexpr std::array RoomOrder{1, 2, 3};
/// The node of a table's or book stand's model on which things are put.
inline constexpr std::string_view CenterNode = "center";

struct RoomShot {
    Engine::Vec3 at;
    Engine::Vec3 lookAt;
    float fieldOfView = 50.0F;
};
BOOST_DESCRIBE_STRUCT(RoomShot, (), (at, lookAt, fieldOfView))

struct RoomObject {
    Idle::IdleUnlockablePreset preset;
    Engine::Vec3 at;
    float yaw = 0.0F;
    /// Where its upgrade button appears in the room's own view, in canvas units from the middle of the screen.
    Engine::Vec2 button;
    bool isStools = false;
};
BOOST_DESCRIBE_STRUCT(RoomObject, (), (preset, at, yaw, button, isStools))

/// How a room's light differs from the default.
struct RoomLight {
    std::optional<float> intensity;
    std::optional<Engine::Vec3> skyColor;
};
BOOST_DESCRIBE_STRUCT(RoomLight, (), (intensity, skyColor))

struct RoomFile {
    int id = 0;
    /// For the progress bar.
    std::string picture;
    /// What is always there.
    std::vector<std::string> models;
    RoomLight light;
    std::vector<RoomObject> objects;
    /// The middle of each seat, in the order in which they are filled.
    std::vector<Engine::Vec3> stools;
    Engine::Vec3 store;
    RoomShot idleCamera;
    RoomShot collectionBookCamera;
    RoomShot storeCamera;
};
BOOST_DESCRIBE_STRUCT(RoomFile, (),
                      (id, picture, models, light, objects, stools, store, idleCamera, collectionBookCamera,
                       storeCamera))

/// The look of one room object at one level.
struct LookFile {
    int id = -1;
    int level = 0;
    std::string model;
    /// The model's two material slots that blink.
    std::optional<std::array<int, 2>> bulbSlots;
};
BOOST_DESCRIBE_STRUCT(LookFile, (), (id, level, model, bulbSlots))

} // namespace Jestrum::Scenes
