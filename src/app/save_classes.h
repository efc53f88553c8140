#pragma once

namespace Jestrum {

/// Tells the save system what the game keeps. Calling it again changes nothing.
void RegisterSaveClasses();

} // namespace Jestrum
