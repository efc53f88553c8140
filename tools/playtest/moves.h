#pragma once

#include "engine/core/random.h"
#include "engine/scene/scene.h"

namespace Playtest {

class Session;

/// Something that the bot could do now. It is chosen with a chance in proportion to its weight.
struct Move {
    std::string name;
    float weight = 1.0F;
    std::function<void(Session&)> make;
};

/// The moves that the screen offers at this moment. The scene may be read to find them, but a move is only ever a
/// touch, and is offered only where a finger would reach what it aims at.
class Moves {
public:
    Moves(Engine::RandomGenerator& random, bool isHurried) : _random(random), _isHurried(isHurried) {}

    void Add(std::string name, float weight, std::function<void(Session&)> make);
    /// These are for the 3-D scene, and are dropped when the UI covers their first point.
    void AddTap(std::string name, float weight, Engine::Vec2 point);
    void AddStroke(std::string name, float weight, std::vector<Engine::Vec2> points, int framesPerLeg);

    /// The weight of a move that leads on. It grows when the bot has dawdled, so that a stall is the game's doing and
    /// never a run of unlucky draws.
    float WayOn(float weight) const { return _isHurried ? 100.0F * weight : weight; }

    /// Takes away every move whose trace ("<scene>: <move>") holds one of these texts.
    void Drop(std::string_view scene, const std::vector<std::string>& texts);

    /// Draws one; there must be one to draw.
    const Move& Choose();
    Engine::RandomGenerator& Random() { return _random; }

private:
    Engine::RandomGenerator& _random;
    bool _isHurried;
    std::vector<Move> _moves;
};

/// A point of the screen by its shares of the width and height.
Engine::Vec2 OnScreen(float x, float y);
/// Where an object of the 3-D scene appears.
Engine::Vec2 PointOf(const Engine::SceneObject& object);
inline Engine::Vec2 PointOf(const Engine::Component& component) {
    return PointOf(*component.Object());
}
bool IsOnScreen(Engine::Vec2 point);

/// Every button and switch that can be pressed.
void AddControlMoves(Moves& moves);
/// The book, the store's boxes, packs, and earned cards.
void AddRoomMoves(Moves& moves);
/// Playing the level on the table: mostly well, and sometimes badly enough to lose.
void AddLevelMoves(Moves& moves);
/// Presses the home button of the game screen that is shown, if it is there and locked; says in the log whether it
/// was, and whether the game left its level.
void PressLockedHome(Session& session);
/// What a careless player and a bad day add: stray touches, pauses and spells offline.
void AddMonkeyMoves(Moves& moves);

} // namespace Playtest
