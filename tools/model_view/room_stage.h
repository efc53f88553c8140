#pragma once

#include <string>

/// Sets up a room with its camera and a full crowd, every object at `level` or the nearest level that it has.
void StageRoom(const std::string& path, int level);
