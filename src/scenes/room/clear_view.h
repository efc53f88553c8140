#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/services/camera_controller.h"

namespace Jestrum::Scenes {

/// Keeps the room out of a game's way. While a game is on, a piece of the room that stands between the camera and the
/// table or a card of the game is hidden, and so is one that an edge of the screen cuts to a sliver, in every frame of
/// a camera move too, whatever the room, its upgrades or the shape of the screen; the pieces come back once the camera
/// is at rest on the room again. In the menu, a piece cut to a sliver is hidden too, fixed props as upgradable ones, at
/// rest and in every frame of the moves between the room, the book and the store. The game's view is never moved for
/// the room.
class ClearView : public Engine::Component {
public:
    Engine::Ref<Idle::IdleEnvironmentController> room;
    Engine::Ref<CameraController> cameras;
    Engine::Ref<GameplayController> gameplay;

    /// The points of the game that must be seen from the camera: a few on each card and on the table top.
    static std::vector<Engine::Vec3> PointsToSee(const BaseMiniGameplayController& game,
                                                 const Idle::IdleEnvironment& environment);
    /// The drawn pieces of the room, the table aside.
    static std::vector<Engine::Ref<Engine::MeshRenderer>> Pieces(const Idle::IdleEnvironment& environment);

    /// After the camera has moved for the frame.
    int ExecutionOrder() const override { return 200; }

private:
    /// Frames between two looks while neither the camera nor the screen changes, for the game's own cards that move.
    static constexpr int FramesBetweenLooks = 10;

    void OnLateFrame() override;
    bool IsGameOn() const;
    void HideWhatStandsInFront();
    /// In the menu: the room, the book, the store and the moves between them.
    void HideSlivers();
    void JudgeSliver(const Engine::Camera& camera, const Engine::Ref<Engine::MeshRenderer>& piece);
    void ShowAll();

    /// Those that stood in front, which stay hidden for the rest of the game.
    std::vector<Engine::Ref<Engine::MeshRenderer>> _hidden;
    /// Those cut to a sliver, looked at again whenever the camera rests.
    std::vector<Engine::Ref<Engine::MeshRenderer>> _slivers;
    Engine::Vec3 _lastEye{0.0F};
    Engine::Quat _lastTurn{1.0F, 0.0F, 0.0F, 0.0F};
    Engine::Vec2 _lastScreen{0.0F};
    int _framesSinceLook = 0;
};

} // namespace Jestrum::Scenes
