#pragma once

#include "scenes/theme/place.h"

#include <functional>

/// Small movements that bring a screen to life. They are decoration only and run in real time. Each takes over one
/// property of its object, so wrap the object in a group if something else drives that property.
namespace Theme {

/// Springs up from nothing whenever the object or its canvas is switched on.
void PopIn(Node object, float delay = 0.0F);
/// Glides to its place from `offset` away, at the same moments, after `delay` seconds there.
void SlideIn(Node object, Engine::Vec2 offset, float delay = 0.0F);
/// Grows and shrinks a little, to draw the eye to the next action.
void Pulse(Node object, float scale = 1.05F, float seconds = 0.7F);
/// Travels by `offset` and back.
void Bob(Node object, Engine::Vec2 offset, float seconds = 0.6F);
/// Rocks from side to side.
void Sway(Node object, float degrees, float seconds = 1.2F);
/// Turns clockwise.
void Spin(Node object, float secondsPerTurn);
/// Keeps the object switched on just while the condition holds, for a hint that the game itself does not switch.
void ShowWhile(Node object, std::function<bool()> condition);

} // namespace Theme
