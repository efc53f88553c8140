#include "utilities/save/save_system_deserializer.h"
#include "utilities/save/save_system_serializer.h"

#include <gmock/gmock.h>

namespace {

using namespace Tovarin::Utility::GenericUtilities;
using Reader = SaveSystemDeserializer;
using Writer = SaveSystemSerializer;

enum class Setting { Room, Pool };
BOOST_DESCRIBE_ENUM(Setting, Room, Pool)

struct Entry {
    bool isOpened = false;
    int count = 7;
};
BOOST_DESCRIBE_STRUCT(Entry, (), (isOpened, count))

struct Record {
    static inline const SaveVersionAttribute SaveVersions[] = {{"level", 2}};
    static constexpr int Constant = 1;

    int level = 1;
    std::optional<std::string> note;
    Setting setting = Setting::Room;
    std::map<int, Entry> cards;
    std::vector<std::int64_t> times;
    Entry best;
    std::optional<Entry> last;
};
BOOST_DESCRIBE_STRUCT(Record, (), (Constant, level, note, setting, cards, times, best, last))

template <class T>
void ExpectRoundTrip(const T& value, const std::string& text) {
    EXPECT_EQ(Writer::SerializeObject(value), text);
    EXPECT_EQ(Writer::SerializeObject(Reader::Deserialize<T>(text)), text);
}

TEST(SaveTextTest, RecordsKeepTheirStoredForm) {
    Record record;
    ExpectRoundTrip(record,
                    R"({"level@2":1,"setting":Room,"cards":{},"times":[],"best":{"isOpened":false,"count":7}})");

    record = {3, "a\"\\\n\x01é", Setting::Pool, {{12, {true, 2}}}, {-5, 1LL << 60}, {}, Entry{true, 0}};
    ExpectRoundTrip(record, R"({"level@2":3,"note":"a\"\\\n\u0001é","setting":Pool,)"
                            R"("cards":{"12":{"isOpened":true,"count":2}},"times":[-5,1152921504606846976],)"
                            R"("best":{"isOpened":false,"count":7},"last":{"isOpened":true,"count":0}})");
}

TEST(SaveTextTest, RealsHaveSevenOrFifteenDigits) {
    const std::pair<float, const char*> cases[] = {{0.0F, "0"},
                                                   {1.5F, "1.5"},
                                                   {-100.0F, "-100"},
                                                   {1234567.0F, "1234567"},
                                                   {1e7F, "1E+07"},
                                                   {0.00001F, "0.00001"},
                                                   {1.5e-6F, "1.5E-06"},
                                                   {12345678.0F, "1.234568E+07"},
                                                   {1.0F / 3, "0.3333333"},
                                                   {std::numeric_limits<float>::quiet_NaN(), "NaN"},
                                                   {std::numeric_limits<float>::infinity(), "Infinity"},
                                                   {-std::numeric_limits<float>::infinity(), "-Infinity"}};
    for (const auto& [value, text] : cases) {
        ExpectRoundTrip(value, text);
    }
    ExpectRoundTrip(1.0 / 3, "0.333333333333333");
    ExpectRoundTrip(-std::numeric_limits<double>::infinity(), "-Infinity");
    ExpectRoundTrip(Engine::Vec2(std::numeric_limits<float>::infinity(), 1.0F), R"({"x":Infinity,"y":1})");
}

TEST(SaveTextTest, EngineStructuresDatesAndUntypedValuesKeepTheirStoredForm) {
    ExpectRoundTrip(Engine::Vec3(1.5F, 0.0F, -2.0F), R"({"x":1.5,"y":0,"z":-2})");
    ExpectRoundTrip(Engine::Quat(4.0F, 1.0F, 2.0F, 3.0F), R"({"x":1,"y":2,"z":3,"w":4})");
    ExpectRoundTrip(Engine::Color{1.0F, 0.5F, 0.0F, 0.25F}, R"({"r":1,"g":0.5,"b":0,"a":0.25})");
    ExpectRoundTrip(Engine::Rect{{1.0F, 2.0F}, {4.0F, 6.0F}}, R"({"x":1,"y":2,"width":3,"height":4})");
    ExpectRoundTrip(Engine::Bounds{{-1.0F, 0.0F, -1.0F}, {1.0F, 2.0F, 1.0F}},
                    R"({"center":{"x":0,"y":1,"z":0},"extents":{"x":1,"y":1,"z":1}})");
    EXPECT_EQ(Reader::Deserialize<Engine::Vec2>(R"({"y":2})"), Engine::Vec2(0.0F, 2.0F));

    ExpectRoundTrip(SaveDateTime::From({}, SaveDateTime::Kind::Utc), R"("5233041986427387904")");
    ExpectRoundTrip(SaveDateTime::From({}, SaveDateTime::Kind::Local), R"("-8602016068854775808")");
    EXPECT_EQ(Reader::Deserialize<SaveDateTime>(R"("5233041986427387904")").ToDateTime()->year, 1970);

    const std::string anything = R"({"a":[1,true,null,"b"],"c":{}})";
    ExpectRoundTrip(SaveNode::Parse(anything), anything);
    EXPECT_EQ(Reader::Deserialize<std::string>(R"("\ud83d\ude00\u00e9")"), "😀é");
}

TEST(SaveTextTest, TextsOfOtherVersionsFillWhatFits) {
    const auto record = Reader::Deserialize<Record>(
        R"( {"level":9, "gone":[1], "setting":pool, "note":null, "times":5, "best":{"isOpened":TRUE,"count":1.5}} )");

    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.setting, Setting::Pool);
    EXPECT_FALSE(record.note);
    EXPECT_TRUE(record.times.empty());
    EXPECT_TRUE(record.best.isOpened);
    EXPECT_EQ(record.best.count, 7);
    EXPECT_FALSE(Reader::Deserialize<Entry>(R"({"isOpened":"true"})").isOpened);
}

TEST(SaveTextTest, ADamagedValueCostsOnlyItself) {
    const std::string sound = R"("level@2":3,"setting":Pool,"cards":{"12":{"isOpened":true,"count":2}},)"
                              R"("best":{"isOpened":true,"count":1})";
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string deepRecord = std::string(100, '{') + std::string(100, '}');
    const std::string brokenOff = fmt::format("all from byte {} on", sound.size() + 2);
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"({"setting":Garden,)" + sound + "}", {"setting"}},
        {R"({"setting":9,)" + sound + "}", {"setting"}},
        {R"({"setting":[1],)" + sound + "}", {"setting"}},
        {R"({"level@2":"x",)" + sound + "}", {"level@2"}},
        {R"({"level@2":true,)" + sound + "}", {"level@2"}},
        {R"({"cards":{"x":{},"13":null,"14":3,"12":{"isOpened":true,"count":2}}})",
         {R"(cards["x"])", R"(cards["13"])", R"(cards["14"])"}},
        {R"({"cards":[1],)" + sound + "}", {"cards"}},
        {R"({"cards":{"12":{"isOpened":true,"count":"x"}}})", {R"(cards["12"].count)"}},
        {R"({"best":{"count":"x"},)" + sound + "}", {"best.count"}},
        {R"({"times":[1,x],)" + sound + "}", {"times"}},
        {R"({"note":"\ud83d",)" + sound + "}", {"note"}},
        {R"({"note":5,)" + sound + "}", {"note"}},
        {R"({"gone":)" + deep + "," + sound + "}", {"gone"}},
        {R"({"gone":"\u12",)" + sound + "}", {"gone"}},
        {R"({"g\u1":1,)" + sound + "}", {R"(g\u1)"}},
        {R"({"best":)" + deepRecord + "," + sound + "}", {"best"}},
        {"{" + sound + "}{}", {brokenOff}},
        {"{" + sound + R"(,"times":[1,2)", {brokenOff}},
    };
    for (const auto& [text, passedOver] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        Record record;
        EXPECT_EQ(Reader::DeserializeFields(text, record).passedOver, passedOver);

        // The sound members are read all the same.
        EXPECT_EQ(record.cards.size(), 1U);
        EXPECT_TRUE(record.cards[12].isOpened);
        if (text.find("level@2\":3") != std::string::npos) {
            EXPECT_EQ(record.level, 3);
            EXPECT_EQ(record.setting, Setting::Pool);
            EXPECT_EQ(record.best.count, 1);
        }
        EXPECT_FALSE(record.note);
        EXPECT_TRUE(record.times.empty());
    }
}

TEST(SaveTextTest, AValueThatDoesNotFitItsFieldLeavesItAsItWas) {
    Record record;
    record.level = 5;
    record.times = {7};
    const SaveReadReport report = Reader::DeserializeFields(
        R"({"level@2":"x","times":[1,x],"setting":Garden,"setting":Pool,"setting":9})", record);
    EXPECT_EQ(report.untakenFields, (std::vector<std::string>{"level", "times"}));
    EXPECT_EQ(record.level, 5);
    EXPECT_EQ(record.times, std::vector<std::int64_t>{7});
    EXPECT_EQ(record.setting, Setting::Pool);
}

TEST(SaveTextTest, OnlyATextThatIsNoObjectAtAllThrows) {
    for (const std::string text : {"", "null", "garbage", "5", "[{}]", R"("{}")", "[[[["}) {
        EXPECT_THROW(Reader::Deserialize<Record>(text), SaveFormatError) << text;
    }
    // Values of other types are read whole.
    for (const std::string text : {R"({"x":1)", R"({"x":Infinity,"y":1} 1)"}) {
        EXPECT_THROW(Reader::Deserialize<Engine::Vec2>(text), SaveFormatError) << text;
    }
    EXPECT_THROW(Reader::Deserialize<SaveNode>(R"({"gone":)" + std::string(1'000'000, '[')), SaveFormatError);
}

} // namespace
