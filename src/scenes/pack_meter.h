#pragma once

namespace Jestrum::Scenes {

/// The meter that fills towards the next bonus level, over the room.
void BuildPackMeter();

} // namespace Jestrum::Scenes
