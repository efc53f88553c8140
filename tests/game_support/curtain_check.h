#pragma once

#include "engine/scene/scene_object.h"

#include <functional>
#include <string>

namespace Testing {

/// Frame by frame while the camera rests: no one of the crowd stands cut by the screen's top edge where the curtain
/// does not hide them, that is outside the width its pictures cover or below the lowest of them. In a move, whatever
/// passes the edge is cut for a moment.
void ExpectNoOneCutByTheTopBelowTheCurtain(const Engine::SceneObject& curtain, const std::function<void()>& nextFrame,
                                           int frames, const std::string& moment);

/// The frame just run, by the game's own rule, in a move as at rest: no drawn figure of the crowd stands with its face
/// cut off by the top edge where the curtain's drawn pictures do not hide it.
void ExpectNoFaceCutByTheTopBelowTheCurtain(const Engine::SceneObject& curtain, const std::string& moment);

/// The frame just run, by the game's own sliver rule: no drawn piece of the room shows cut to a sliver by an edge of
/// the screen. The menu's views, the games' and every frame of the camera's moves between them are held to it. Nor is a
/// fixed prop that an edge cuts larger than the screen, where the rule could not judge it.
void ExpectNoSliver(const std::string& moment);

} // namespace Testing
