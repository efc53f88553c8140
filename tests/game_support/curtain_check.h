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

} // namespace Testing
