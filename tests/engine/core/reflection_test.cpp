/*
 * Checks that described enums and static fields can be named, read from text and written. Mood and
 * Switches exist only to be described. The fields point at the real statics, so a write through
 * them changes state that the tests share.
 */
#include "engine/core/reflection.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The gap between the values leaves 0 and 7 without a name.
enum class Mood { Gloomy = -1, Happy = 4 };
BOOST_DESCRIBE_ENUM(Mood, Gloomy, Happy)

class Switches {
public:
    static inline bool isOn = true;
    static inline float speed = 1.1F;
    static inline Mood mood = Mood::Happy;
    static inline std::vector<int> steps = {1, 2};
    static inline char unsupported = 'x';

private:
    static inline int _level = 3;

    BOOST_DESCRIBE_CLASS(Switches, (), (isOn, speed, mood, steps, unsupported), (), (_level))
};

TEST(Reflection, EnumeratorsGoToAndFromNames) {
    EXPECT_EQ(EnumName(Mood::Gloomy), "Gloomy");
    // A value without an enumerator gives its number as text.
    EXPECT_EQ(EnumName(static_cast<Mood>(7)), "7");
    EXPECT_EQ(EnumFromName<Mood>("happy"), std::nullopt);
    EXPECT_EQ(EnumFromName<Mood>("happy", LetterCase::Ignore), Mood::Happy);
}

TEST(Reflection, ValuesTakeOnlyTextThatFitsWholly) {
    EXPECT_EQ(ParseText<bool>("maybe"), std::nullopt);
    EXPECT_EQ(ParseText<bool>(" 0"), false);
    EXPECT_EQ(ParseText<float>("nan"), std::nullopt);
    EXPECT_EQ(ParseText<float>("2,5"), std::nullopt);
    EXPECT_EQ(ParseText<float>("+0.25"), 0.25F);
    EXPECT_EQ(ParseText<Mood>("Angry"), std::nullopt);
    EXPECT_EQ(ParseText<Mood>("-1"), Mood::Gloomy);
    // Names in text match whatever their case, while EnumFromName does so only on request.
    EXPECT_EQ(ParseText<Mood>("happy"), Mood::Happy);
    EXPECT_EQ(ParseText<Mood>(" 4"), Mood::Happy);
    EXPECT_EQ(ParseText<Mood>("7"), std::nullopt);
    EXPECT_EQ(ParseText<Mood>("0"), std::nullopt);
    // This is 2 to the power of 32, which would become 0 if it were cut to 32 bits.
    EXPECT_EQ(ParseText<int>("4294967296"), std::nullopt);
    EXPECT_EQ(ParseText<int>("-12"), -12);
    EXPECT_EQ(ToText(1.1F), "1.1");
}

TEST(Reflection, FieldsPointAtTheirVariablesPrivateOnesIncluded) {
    const std::vector<Field> fields = StaticFieldsOf<Switches>();
    // Five public fields and one private, in the order of the description.
    ASSERT_EQ(fields.size(), 6U);
    EXPECT_EQ(fields[1].As<float>(), &Switches::speed);
    EXPECT_EQ(fields[1].As<int>(), nullptr);
    EXPECT_EQ(fields[3].As<std::vector<int>>(), &Switches::steps);
    // A field of a type that is not supported is still listed, but without a variable.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(fields[4].Variable()));
    EXPECT_EQ(fields[5].Name(), "_level");

    const auto& mood = std::get<Field::Enum>(fields[2].Variable());
    // This sets the static itself, which stays Gloomy afterwards.
    mood.set(mood.variable, -1);
    EXPECT_EQ(Switches::mood, Mood::Gloomy);
}

} // namespace
} // namespace Engine
