/*
 * Keeps the record of the installation's first run in the stored settings, with the id of the last
 * reported experiment beside it. Record is the entry: the flag decides whether it writes, and it
 * then takes the time twice, once as readable digits and once as clock ticks. Both are 64-bit
 * numbers stored as decimal text and parsed again on reading, with a fallback for text that does
 * not parse.
 */
#include "sdk/core/first_session.h"

#include "engine/core/range.h"
#include "engine/platform/date_ticks.h"
#include "engine/platform/stored_settings.h"

namespace Tovarin::MarketingSDK::Core::FirstSession {
namespace {

namespace StoredSettings = Engine::StoredSettings;

// Renaming this key would make every installation count as new once more, because a flag that is
// not found reads as not set.
constexpr const char* FirstSessionFlagDataKey = "MarketingSDK_AnalyticsFirstSessionFlag";
constexpr const char* FirstSessionTimeDataKey = "MarketingSDK_FirstSessionTime";
constexpr const char* FirstSessionDateTimeDataKey = "MarketingSDK_FirstSessionDateTime";
constexpr const char* LastExperimentIDDataKey = "MarketingSDK_LastExperimentID";

} // namespace

bool Record() {
    if (FirstSessionFlagData()) {
        return false;
    }

    // Kept in memory for the run, and stored by the next write that succeeds: what tells of the first session waits
    // for that write, so that a kill before it leaves the next run the first session, told once.
    SetFirstSessionFlagData(true);
    SetFirstSessionTime(GetUtcNowAsLong());
    SetFirstSessionDateTime(Engine::Calendar::Now());
    return true;
}

bool FirstSessionFlagData() {
    return StoredSettings::GetInt(FirstSessionFlagDataKey) > 0;
}

void SetFirstSessionFlagData(bool isRecorded) {
    StoredSettings::SetInt(FirstSessionFlagDataKey, isRecorded ? 1 : 0);
}

std::int64_t FirstSessionTime() {
    return Engine::ParseText<std::int64_t>(StoredSettings::GetString(FirstSessionTimeDataKey)).value_or(0);
}

void SetFirstSessionTime(std::int64_t time) {
    StoredSettings::SetString(FirstSessionTimeDataKey, std::to_string(time));
}

TimePoint FirstSessionDateTime() {
    using namespace std::chrono;
    // The time from then to now must fit the clock's count.
    static const std::int64_t earliest = Engine::Calendar::ToUtcTicks(sys_days(year(1970) / January / 1));
    static const std::int64_t latest = Engine::Calendar::ToUtcTicks(sys_days(year(2200) / January / 1));

    const auto ticks = Engine::ParseText<std::int64_t>(StoredSettings::GetString(FirstSessionDateTimeDataKey));
    if (!ticks) {
        return Engine::Calendar::Now();
    }
    // A readable value out of range is held at the nearer bound: ticks before 1970 become 1970,
    // ticks after 2200 become 2200. Only text that does not parse gives the present above.
    const std::int64_t held =
        Engine::Range::Hold(*ticks, earliest, latest, FirstSessionDateTimeDataKey, Engine::StoredSettings::FileName);
    return Engine::Calendar::FromUtcTicks(held).value_or(Engine::Calendar::Now());
}

void SetFirstSessionDateTime(TimePoint time) {
    StoredSettings::SetString(FirstSessionDateTimeDataKey, std::to_string(Engine::Calendar::ToUtcTicks(time)));
}

std::string LastExperimentID() {
    return StoredSettings::GetString(LastExperimentIDDataKey);
}

void SetLastExperimentID(const std::string& experimentID) {
    StoredSettings::SetString(LastExperimentIDDataKey, experimentID);
}

// Each field is appended as two digits: 7 March 2024, 09:05 goes 24, 2403, 240307, 24030709,
// 2403070905. The last number is too large for a signed 32-bit integer. With the year first, a
// later time is the larger number within one century.
std::int64_t GetUtcNowAsLong() {
    constexpr int TwoDigits = 100;
    const Engine::Calendar::DateTime now = Engine::Calendar::ToUtc();

    std::int64_t digits = 0;
    for (const int part : {now.year, now.month, now.day, now.hour, now.minute}) {
        digits = digits * TwoDigits + part % TwoDigits;
    }
    return digits;
}

} // namespace Tovarin::MarketingSDK::Core::FirstSession
