/*
 * Checks the edges of the number helpers and of colour parsing: NaN, halves and malformed text.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Math, SharesAreNeverNotANumber) {
    const float nan = std::nanf("");
    EXPECT_EQ(Clamp01(nan), 0.0F);
    EXPECT_EQ(Lerp(2.0F, 4.0F, nan), 2.0F);
    EXPECT_EQ(InverseLerp(2.0F, 4.0F, nan), 0.0F);
}

TEST(Math, BytesRoundToTheNearestHalvesUp) {
    // Adding 0.5 to this number as a float gives exactly 1, so rounding by adding a half and
    // cutting off would fail here.
    const float justBelowHalf = std::nextafter(0.5F, 0.0F);
    const std::pair<float, int> cases[] = {{0.0F, 0},     {justBelowHalf, 0}, {0.5F, 1},    {1.49F, 1},
                                           {127.5F, 128}, {254.5F, 255},      {255.0F, 255}};
    for (const auto& [value, byte] : cases) {
        EXPECT_EQ(RoundToByte(value), byte) << value;
    }
}

TEST(Math, ColoursAreReadFromSixOrEightHexDigits) {
    EXPECT_EQ(Color::Parse("#ff00FF"), Color::Hex(0xFF00FF));
    // The last two digits are alpha: 0x33 is 51, and 51 / 255 is 0.2.
    EXPECT_EQ(Color::Parse("#00FF0033"), Color::Hex(0x00FF00, 0.2F));
    for (const char* text : {"", "#", "#FFF", "0FF00FF", "#FF00FG", "#-F00FF", "#FF00FF0"}) {
        EXPECT_EQ(Color::Parse(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace Engine
