#pragma once

#include "sdk/core/common_types.h"

/// What the game tells analytics. Every call does nothing while the SDK is off.
namespace Jestrum::Reports {

void UpdateLevel(int level);
/// Whether an event sent now reaches every analytics platform at once, rather than waiting in memory for one to start.
bool AreEventsTakenAtOnce();
void LevelStarted(int level, int levelId);
void LevelWon(int level, int levelId, float secondsPlayed);
void LevelFailed(int level, int levelId, float secondsPlayed);

/// To every analytics platform.
void GenericEvent(const std::string& name);
void GenericEvent(const std::string& name, const Sdk::Parameters& parameters);
/// The same, and to Ventrix as a custom event.
void GameEvent(const std::string& name, const Sdk::Parameters& parameters);

} // namespace Jestrum::Reports
