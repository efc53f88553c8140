#include "sdk/core/notification/notification_period_time.h"

#include "engine/core/math.h"
#include "engine/core/random.h"

#include <algorithm>
#include <cctype>

namespace Tovarin::MarketingSDK::Core::Notification {
namespace {

constexpr float SecondsPerHour = 3600.0F;
constexpr int LastHour = 23;
constexpr int LastMinute = 59;

/// The hours are a remote value, so they may be far out of range.
std::chrono::seconds WholeSeconds(float hours) {
    return std::chrono::seconds(Engine::RoundToInt(std::trunc(hours * SecondsPerHour)));
}

/// The moment at which the local clock shows "HHmm", on the day of `moment` or a number of days after it.
std::optional<TimePoint> AtTimeOfDay(TimePoint moment, std::string_view text, int daysLater = 0) {
    text = Engine::TrimSpace(text);
    if (text.size() != 4 ||
        !std::ranges::all_of(text, [](unsigned char letter) { return std::isdigit(letter) != 0; })) {
        return std::nullopt;
    }

    const int hour = Engine::ParseText<int>(text.substr(0, 2)).value();
    const int minute = Engine::ParseText<int>(text.substr(2)).value();
    if (hour > LastHour || minute > LastMinute) {
        return std::nullopt;
    }

    const Engine::Calendar::DateTime day = Engine::Calendar::ToLocal(moment);
    return Engine::Calendar::FromLocal({day.year, day.month, day.day + daysLater, hour, minute});
}

} // namespace

bool NotificationPeriodTime::IsInsideRestrictTime(TimePoint deliveryTime, TimePoint::duration& remainingTime) const {
    remainingTime = {};
    std::optional<TimePoint> quietFrom = AtTimeOfDay(deliveryTime, endHour);
    std::optional<TimePoint> quietUntil = AtTimeOfDay(deliveryTime, startHour);
    if (!quietFrom || !quietUntil) {
        return false;
    }

    // Quiet hours that cross midnight began yesterday for a delivery in the morning, and end tomorrow for any other.
    if (*quietFrom > *quietUntil) {
        if (deliveryTime <= *quietUntil) {
            quietFrom = AtTimeOfDay(deliveryTime, endHour, -1);
        } else {
            quietUntil = AtTimeOfDay(deliveryTime, startHour, 1);
        }
    }

    remainingTime = *quietUntil - deliveryTime;
    return *quietFrom <= deliveryTime && deliveryTime <= *quietUntil;
}

bool NotificationPeriodTime::IsInsideAddMaxHours() const {
    const TimePoint now = Engine::Calendar::Now();
    const std::optional<TimePoint> start = AtTimeOfDay(now, startHour);
    return start && now >= *start && now <= *start + WholeSeconds(addMaxHours);
}

std::chrono::seconds NotificationPeriodTime::GetAddRandomMinutes() const {
    return WholeSeconds(Engine::Random::Range(0.0F, addMaxHours));
}

} // namespace Tovarin::MarketingSDK::Core::Notification
