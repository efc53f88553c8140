/*
 * Builds the list in memory as a version byte, an entry count and then the entries, with numbers
 * and texts packed without padding.
 */
#include "support/notification_list.h"

#include "engine/platform/date_ticks.h"

#include <cstdint>

namespace Testing {

std::string PendingNotificationList(int count) {
    std::string bytes;
    // Writes the lowest byte first on any machine; the argument's type sets the width. The 32-bit
    // 1000 becomes E8 03 00 00.
    const auto number = [&bytes]<class T>(T value) {
        for (std::size_t index = 0; index < sizeof(T); ++index) {
            bytes += static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * index));
        }
    };
    const auto text = [&](const std::string& value) {
        // The length takes one byte, so a text may have at most 255; the longest here has 19.
        number(static_cast<std::uint8_t>(value.size()));
        bytes += value;
    };

    constexpr std::uint8_t Version = 2;
    constexpr std::int32_t FirstId = 1000;
    constexpr std::chrono::seconds Spacing{37};
    const auto tomorrow = Engine::Calendar::Now() + std::chrono::hours(24);
    number(Version);
    number(std::int32_t{count});
    for (std::int32_t entry = 0; entry < count; ++entry) {
        number(std::uint8_t{1});
        number(FirstId + entry);
        for (const char* field : {"Come back", "Your cards miss you", "", "game_channel0", ""}) {
            text(field);
        }
        number(std::uint8_t{0});
        number(Engine::Calendar::ToLocalTicks(tomorrow + entry * Spacing));
        number(std::int32_t{0});
        number(std::uint8_t{0});
    }
    return bytes;
}

} // namespace Testing
