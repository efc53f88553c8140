#pragma once

namespace Jestrum {

/// Gives the marketing SDK its platform classes, the game's remote values and its views. Call it before the scene is
/// loaded. Throws when one of the SDK's configuration files is malformed.
void RegisterSdk();

} // namespace Jestrum
