#include "engine/core/reflection.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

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
    EXPECT_EQ(EnumName(static_cast<Mood>(7)), "7");
    EXPECT_EQ(EnumFromName<Mood>("happy"), std::nullopt);
    EXPECT_EQ(EnumFromName<Mood>("happy", LetterCase::Ignore), Mood::Happy);
}

TEST(Reflection, FieldsTakeOnlyTextThatFitsWholly) {
    struct Case {
        std::size_t field;
        const char* name;
        const char* input;
        bool fits;
        const char* after;
    };
    const Case cases[] = {
        {0, "isOn", "maybe", false, "true"},
        {0, "isOn", " 0", true, "false"},
        {1, "speed", "nan", false, "1.1"},
        {1, "speed", "2,5", false, "1.1"},
        {1, "speed", "+0.25", true, "0.25"},
        {2, "mood", "Angry", false, "Happy"},
        {2, "mood", "-1", true, "Gloomy"},
        {2, "mood", "happy", true, "Happy"},
        {3, "steps", "5,x", false, "1,2"},
        {3, "steps", "5, 6,7", true, "5,6,7"},
        {3, "steps", "", true, ""},
        {4, "unsupported", "y", false, ""},
        {5, "_level", "4294967296", false, "3"},
        {5, "_level", "-12", true, "-12"},
    };

    const std::vector<Field> fields = StaticFieldsOf<Switches>();
    for (const Case& test : cases) {
        const Field& field = fields.at(test.field);
        EXPECT_EQ(field.Name(), test.name);
        EXPECT_EQ(field.Parse(test.input), test.fits) << test.input;
        EXPECT_EQ(field.ToText(), test.after) << test.input;
    }
    EXPECT_EQ(Switches::speed, 0.25F);
}

} // namespace
} // namespace Engine
