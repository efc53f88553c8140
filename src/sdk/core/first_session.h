#pragma once

#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core::FirstSession {

// What the SDK stores about the installation's first run.

/// Sets the flag and the times unless they are set already, and says whether this run is the first. They reach the
/// disk with the next write of the stored settings.
bool Record();

bool FirstSessionFlagData();
void SetFirstSessionFlagData(bool isRecorded);

/// In the form of GetUtcNowAsLong; 0 when nothing readable is stored.
std::int64_t FirstSessionTime();
void SetFirstSessionTime(std::int64_t time);

/// Now, when nothing readable is stored.
TimePoint FirstSessionDateTime();
void SetFirstSessionDateTime(TimePoint time);

/// The remote experiment that was last reported.
std::string LastExperimentID();
void SetLastExperimentID(const std::string& experimentID);

/// The UTC time as the number yyMMddHHmm.
std::int64_t GetUtcNowAsLong();

} // namespace Tovarin::MarketingSDK::Core::FirstSession
