#include "sdk/core/notification/notification_period_time.h"

#include "engine/core/math.h"
#include "engine/core/random.h"

#include <algorithm>
#include <array>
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

struct TimeOfDay {
    int hour;
    int minute;
};

std::optional<TimeOfDay> ReadTimeOfDay(std::string_view text) {
    text = Engine::TrimSpace(text);
    if (text.size() != 4 ||
        !std::ranges::all_of(text, [](unsigned char letter) { return std::isdigit(letter) != 0; })) {
        return std::nullopt;
    }

    const TimeOfDay time{Engine::ParseText<int>(text.substr(0, 2)).value(),
                         Engine::ParseText<int>(text.substr(2)).value()};
    return time.hour <= LastHour && time.minute <= LastMinute ? std::optional(time) : std::nullopt;
}

/// The window's texts are read for every notification of a long list, and they seldom change: the last reading of
/// each is kept.
std::optional<TimeOfDay> ReadKnownTimeOfDay(const std::string& text) {
    struct Reading {
        std::string text;
        std::optional<TimeOfDay> time;
    };
    constexpr std::size_t KeptReadings = 2;
    thread_local std::array<std::optional<Reading>, KeptReadings> readings;
    thread_local std::size_t nextReading = 0;

    const auto isSame = [&text](const std::optional<Reading>& reading) { return reading && reading->text == text; };
    if (const auto known = std::ranges::find_if(readings, isSame); known != readings.end()) {
        return (*known)->time;
    }

    const std::optional<TimeOfDay> time = ReadTimeOfDay(text);
    readings[nextReading++ % KeptReadings] = Reading{text, time};
    return time;
}

/// The moment at which the local clock shows a time on a day. The system looks at the time zone anew for every such
/// question, and a long list of notifications asks about the same few days over and over, so the last answers are
/// kept. The zone's rules for a day do not change while the game runs.
Engine::Calendar::TimePoint FromLocalTime(const Engine::Calendar::DateTime& time) {
    struct Answer {
        Engine::Calendar::DateTime time;
        Engine::Calendar::TimePoint moment;
    };
    constexpr std::size_t KeptAnswers = 8;
    thread_local std::array<std::optional<Answer>, KeptAnswers> answers;
    thread_local std::size_t nextAnswer = 0;

    const auto isSame = [&time](const std::optional<Answer>& answer) {
        return answer && answer->time.year == time.year && answer->time.month == time.month &&
               answer->time.day == time.day && answer->time.hour == time.hour && answer->time.minute == time.minute;
    };
    if (const auto known = std::ranges::find_if(answers, isSame); known != answers.end()) {
        return (*known)->moment;
    }

    const Engine::Calendar::TimePoint moment = Engine::Calendar::FromLocal(time);
    answers[nextAnswer++ % KeptAnswers] = Answer{time, moment};
    return moment;
}

/// The moment at which the local clock shows the time, on the day of a local date or a number of days after it.
TimePoint AtTimeOfDay(const Engine::Calendar::DateTime& day, TimeOfDay time, int daysLater = 0) {
    return FromLocalTime({day.year, day.month, day.day + daysLater, time.hour, time.minute});
}

} // namespace

bool NotificationPeriodTime::IsTimeOfDay(std::string_view text) {
    return ReadTimeOfDay(text).has_value();
}

bool NotificationPeriodTime::IsInsideRestrictTime(TimePoint deliveryTime, TimePoint::duration& remainingTime) const {
    remainingTime = {};
    const std::optional<TimeOfDay> end = ReadKnownTimeOfDay(endHour);
    const std::optional<TimeOfDay> start = ReadKnownTimeOfDay(startHour);
    if (!end || !start) {
        return false;
    }

    const Engine::Calendar::DateTime day = Engine::Calendar::ToLocal(deliveryTime);
    TimePoint quietFrom = AtTimeOfDay(day, *end);
    TimePoint quietUntil = AtTimeOfDay(day, *start);

    // Quiet hours that cross midnight began yesterday for a delivery in the morning, and end tomorrow for any other.
    if (quietFrom > quietUntil) {
        if (deliveryTime <= quietUntil) {
            quietFrom = AtTimeOfDay(day, *end, -1);
        } else {
            quietUntil = AtTimeOfDay(day, *start, 1);
        }
    }

    remainingTime = quietUntil - deliveryTime;
    return quietFrom <= deliveryTime && deliveryTime <= quietUntil;
}

bool NotificationPeriodTime::IsInsideAddMaxHours() const {
    const TimePoint now = Engine::Calendar::Now();
    const std::optional<TimeOfDay> start = ReadTimeOfDay(startHour);
    if (!start) {
        return false;
    }

    const TimePoint from = AtTimeOfDay(Engine::Calendar::ToLocal(now), *start);
    return now >= from && now <= from + WholeSeconds(addMaxHours);
}

std::chrono::seconds NotificationPeriodTime::GetAddRandomMinutes() const {
    return WholeSeconds(Engine::Random::Range(0.0F, addMaxHours));
}

} // namespace Tovarin::MarketingSDK::Core::Notification
