#pragma once

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/crowd/character.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/services/camera_controller.h"
#include "game/screens/gameplay/gameplay_panel.h"

namespace Jestrum::Scenes {

/// Keeps the room out of a game's way. While a game is on, a piece of the room that stands between the camera and the
/// table or a card of the game is hidden, in every frame of a camera move too, whatever the room, its upgrades or the
/// shape of the screen; the pieces come back once the camera is at rest on the room again. Wherever the camera is, and
/// in every frame that it moves, a piece that an edge of the screen cuts to a sliver is hidden for as long as it would
/// be one, fixed props as upgradable ones: one rule for the menu, the games and the ways between them. And in a game
/// whose screen hangs a curtain, and on the way back from one, a figure of the crowd whose head the top edge cuts
/// below the curtain is hidden, with its effects, for as long as it would stand so, in every frame; so is the
/// opponent in any game, as it drops in past the top edge. The game's view is never moved for the room.
class ClearView : public Engine::Component {
public:
    Engine::Ref<Idle::IdleEnvironmentController> room;
    Engine::Ref<CameraController> cameras;
    Engine::Ref<GameplayController> gameplay;
    /// Where the games' screens are, with their curtains.
    Engine::Ref<UI::GameplayPanel> screens;

    /// The points of the game that must be seen from the camera: a few on each card and on the table top.
    static std::vector<Engine::Vec3> PointsToSee(const BaseMiniGameplayController& game,
                                                 const Idle::IdleEnvironment& environment);
    /// The drawn pieces of the room, the table aside.
    static std::vector<Engine::Ref<Engine::MeshRenderer>> Pieces(const Idle::IdleEnvironment& environment);
    /// Whether the screen's edges leave only a sliver of what the piece draws in sight, which reads as a fault of the
    /// picture rather than as a piece of the room: under a tenth of the picture it would make whole, or a strip a few
    /// pixels across where an edge cuts it. The walls and the floor, which the whole screen would not hold, reach past
    /// the edges of every view and are none.
    static bool IsCutToASliver(const Engine::Camera& camera, const Engine::MeshRenderer& piece);
    /// What the drawn pictures of a curtain cover: across as wide as they reach, from the lowest of them up to the
    /// screen's top; from the top edge down to itself where none is drawn.
    static Engine::Rect CoveredBy(const Engine::SceneObject& curtain);
    /// Where no curtain is drawn: nothing, from the top edge down to itself.
    static Engine::Rect NothingCovered();
    /// Whether a figure stands cut by the screen's top edge, the top of its head past the edge and its feet in the
    /// picture, where `covered` does not hide it. A head cut off at the hair reads as cut as one cut at the eyes.
    static bool IsCutByTheTop(const Engine::Camera& camera, const Engine::MeshRenderer& figure,
                              const Engine::Rect& covered);

    /// After the camera has moved for the frame.
    int ExecutionOrder() const override { return 200; }

private:
    /// Frames between two looks for what stands in front while neither the camera nor the screen changes, for the
    /// game's own cards that move.
    static constexpr int FramesBetweenLooks = 10;

    void OnLateFrame() override;
    bool IsGameOn() const;
    void HideWhatStandsInFront();
    /// What a piece of the room shows, as far as the sliver rule goes.
    struct Shown {
        const Engine::MeshRenderer* piece;
        const void* mesh;
        bool isOn;
        Engine::Mat4 place;

        bool operator==(const Shown&) const = default;
    };

    /// Whether a piece of the room has appeared, gone, or changed its model or place since the last frame.
    bool HasShownChanged();
    /// In every frame that the camera moves or a piece changes, in the menu as in a game and on the way between them.
    void HideSlivers();
    void JudgeSliver(const Engine::Camera& camera, const Engine::Ref<Engine::MeshRenderer>& piece);
    void ShowAll();
    /// A figure hidden while it is cut, with what of it was drawn until then.
    struct CutFigure {
        Engine::Ref<Figure> figure;
        std::vector<Engine::Ref<Engine::Component>> drawn;
    };

    /// In every frame, for the crowd and the opponent move of themselves.
    void HideCutFigures(bool isAroundAGame);
    static void Show(const CutFigure& cut);

    /// Those that stood in front, which stay hidden for the rest of the game.
    std::vector<Engine::Ref<Engine::MeshRenderer>> _hidden;
    /// Those cut to a sliver, looked at again whenever the camera moves or a piece changes.
    std::vector<Engine::Ref<Engine::MeshRenderer>> _slivers;
    /// The figures cut off by the top edge.
    std::vector<CutFigure> _cutFigures;
    /// The curtain of the game's screen, looked up once a screen.
    Engine::Ref<BaseMiniGameUI> _curtainsScreen;
    Engine::Ref<Engine::SceneObject> _curtain;
    /// A game is on, or the camera is still on its way back from one.
    bool _isAroundAGame = false;
    Engine::Vec3 _lastEye{0.0F};
    Engine::Quat _lastTurn{1.0F, 0.0F, 0.0F, 0.0F};
    Engine::Vec2 _lastScreen{0.0F};
    int _framesSinceLook = 0;
    std::vector<Shown> _shown;
};

} // namespace Jestrum::Scenes
