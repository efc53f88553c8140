#pragma once

#include "engine/scene/scene_object.h"

#include <functional>
#include <string>

namespace Testing {

/// Frame by frame while the camera rests and the curtain hangs still and down, by the game's own rule: no one of the
/// crowd stands cut by the screen's top edge where the curtain does not hide them, drawn or hidden, since at rest the
/// view must need to hide no one. In a move, whatever passes the edge is cut for a moment.
void ExpectNoOneCutByTheTopBelowTheCurtain(const Engine::SceneObject& curtain, const std::function<void()>& nextFrame,
                                           int frames, const std::string& moment);

/// The frame just run, by the game's own rule, in a move as at rest: no drawn figure stands cut by the top edge, the
/// crowd where the curtain's drawn pictures do not hide it when a curtain hangs, and the level's opponent wherever it
/// is; and nothing of a hidden figure of the crowd shows.
void ExpectNoDrawnFigureCutByTheTop(const Engine::SceneObject* curtain, const std::string& moment);

/// The frame just run, by the game's own sliver rule: no drawn piece of the room shows cut to a sliver by an edge of
/// the screen. The menu's views, the games' and every frame of the camera's moves between them are held to it. Nor is a
/// fixed prop that an edge cuts larger than the screen, where the rule could not judge it.
void ExpectNoSliver(const std::string& moment);

} // namespace Testing
