#include "engine/platform/date_ticks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace Engine::Calendar {
namespace {

/// Runs under a clock that is an hour ahead of UTC in winter and two in summer, and puts the zone back afterwards.
class LocalTicks : public testing::Test {
protected:
    LocalTicks() {
        const char* zone = std::getenv("TZ");
        _zone = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }

    ~LocalTicks() override {
        if (_zone) {
            ::setenv("TZ", _zone->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> _zone;
};

TEST_F(LocalTicks, AreTheWallClockAcrossBothChangesOfTheClock) {
    struct Case {
        DateTime utc;
        DateTime wallClock;
        /// The wall clock shows it twice, so it cannot be read back.
        bool isAmbiguous = false;
    };
    const Case cases[] = {
        {{2030, 1, 15, 10, 0, 0, 250}, {2030, 1, 15, 11, 0, 0, 250}},
        // Spring: 02:00 local is skipped.
        {{2030, 3, 31, 0, 59, 59, 999}, {2030, 3, 31, 1, 59, 59, 999}},
        {{2030, 3, 31, 1, 0, 0}, {2030, 3, 31, 3, 0, 0}},
        // Autumn: the hour from 02:00 local is shown twice.
        {{2030, 10, 27, 0, 30, 0}, {2030, 10, 27, 2, 30, 0}, true},
        {{2030, 10, 27, 1, 30, 0}, {2030, 10, 27, 2, 30, 0}, true},
        {{2030, 10, 27, 2, 0, 0}, {2030, 10, 27, 3, 0, 0}},
        // The local date may be a day, a month and a year ahead of UTC.
        {{2030, 12, 31, 23, 30, 0}, {2031, 1, 1, 0, 30, 0}},
        {{2032, 2, 28, 23, 0, 0}, {2032, 2, 29, 0, 0, 0}},
    };
    for (const Case& test : cases) {
        const TimePoint time = FromUtc(test.utc);
        SCOPED_TRACE(testing::Message() << test.utc.year << "-" << test.utc.month << "-" << test.utc.day << " "
                                        << test.utc.hour << ":" << test.utc.minute);
        EXPECT_EQ(ToLocalTicks(time), ToUtcTicks(FromUtc(test.wallClock)));
        if (!test.isAmbiguous) {
            EXPECT_EQ(FromLocalTicks(ToLocalTicks(time)), time);
        }
    }
}

} // namespace
} // namespace Engine::Calendar
