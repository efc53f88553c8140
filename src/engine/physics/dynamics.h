#pragma once

namespace Engine::Detail {

/// Moves the free rigid bodies. The simulation exists only while there is one, so it costs nothing the rest of the
/// time.
void StepDynamics(float seconds);
void ResetDynamics();

} // namespace Engine::Detail
