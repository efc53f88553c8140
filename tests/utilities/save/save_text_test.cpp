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
    EXPECT_EQ(record.best.count, 1); // A real counts by its whole part.
    EXPECT_FALSE(Reader::Deserialize<Entry>(R"({"isOpened":"true"})").isOpened);
}

TEST(SaveTextTest, ADamagedValueCostsOnlyItself) {
    // Each case damages one member of a sound text; every other member is read all the same.
    const std::map<std::string, std::string> sound = {{"level@2", "3"},
                                                      {"setting", "Pool"},
                                                      {"cards", R"({"12":{"isOpened":true,"count":2}})"},
                                                      {"best", R"({"isOpened":true,"count":1})"}};
    const auto soundWithout = [&](const std::string& damaged) {
        std::vector<std::string> members;
        for (const auto& [key, value] : sound) {
            if (key != damaged) {
                members.push_back(fmt::format(R"("{}":{})", key, value));
            }
        }
        return fmt::format("{}", fmt::join(members, ","));
    };
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string deepRecord = std::string(100, '{') + std::string(100, '}');
    const std::string whole = soundWithout("");
    const std::string brokenOff = fmt::format("all from byte {} on", whole.size() + 2);
    const struct {
        std::string damaged;
        std::string text;
        std::vector<std::string> passedOver;
    } cases[] = {
        {"setting", R"({"setting":Garden,)" + soundWithout("setting") + "}", {"setting"}},
        {"setting", R"({"setting":9,)" + soundWithout("setting") + "}", {"setting"}},
        {"setting", R"({"setting":[1],)" + soundWithout("setting") + "}", {"setting"}},
        {"level@2", R"({"level@2":"x",)" + soundWithout("level@2") + "}", {"level@2"}},
        {"level@2", R"({"level@2":true,)" + soundWithout("level@2") + "}", {"level@2"}},
        {"cards", R"({"cards":[1],)" + soundWithout("cards") + "}", {"cards"}},
        {"best", R"({"best":{"count":"x"},)" + soundWithout("best") + "}", {"best.count"}},
        {"best", R"({"best":)" + deepRecord + "," + soundWithout("best") + "}", {"best"}},
        {"", R"({"times":[1,x],)" + whole + "}", {"times"}},
        {"", R"({"note":"\ud83d",)" + whole + "}", {"note"}},
        {"", R"({"note":5,)" + whole + "}", {"note"}},
        {"", R"({"gone":)" + deep + "," + whole + "}", {"gone"}},
        {"", R"({"gone":"\u12",)" + whole + "}", {"gone"}},
        {"", R"({"g\u1":1,)" + whole + "}", {R"(g\u1)"}},
        {"", "{" + whole + "}{}", {brokenOff}},
        {"", "{" + whole + R"(,"times":[1,2)", {"times", brokenOff}},
        // A string that lost its closing quote costs its member, and reading goes on at the next.
        {"", R"({"note":"cut,)" + whole + "}", {"note"}},
        {"setting", R"({"setting":"Pool,)" + soundWithout("setting") + "}", {"setting"}},
        // However many breaks there are, each costs its own member only.
        {"",
         R"({"note":"cut,"best":{"isOpened":true,"count":1},"gone":"cut,"cards":{"12":{"isOpened":true,"count":2}},)"
         R"("times":"cut,"level@2":3,"setting":Pool})",
         {"note", "gone", "times"}},
        {"", R"({"note":"cut,)" + whole + R"(,"gone":"cut})", {"note", "gone"}},
        {"level@2", R"({"gone:1,)" + soundWithout("level@2") + R"(,"level@2:3})", {"gone", "level@2"}},
        // A bracket in the broken string, even where a value could begin, opens nothing.
        {"", R"({"note":"cut, [x,)" + whole + "}", {"note"}},
        {"", R"({"note":"cut: {x,)" + whole + "}", {"note"}},
        // A string that lost its opening quote costs its member, however sound its first word reads.
        {"setting", R"({"setting":Pool, Garden",)" + soundWithout("setting") + "}", {"setting"}},
        // A value nested too deeply that never closes costs its member alone.
        {"", R"({"gone":)" + std::string(300, '[') + "," + whole + "}", {"gone"}},
        // And a break inside a dictionary's entry, at any depth in it, costs that entry only.
        {"",
         R"({"cards":{"13":{"isOpened:true,"count":3},"12":{"isOpened":true,"count":2},"14":{"isOpened":"x}},)" +
             soundWithout("cards") + R"(,"note":"cut})",
         {R"(cards["13"])", R"(cards["14"])", "note"}},
        {"",
         R"({"cards":{"13":{"isOpened":true,"count":{"x":["cut]}},"12":{"isOpened":true,"count":2}},)" +
             soundWithout("cards") + "}",
         {R"(cards["13"])"}},
        // A cut that took a value and the closing marks after it costs the member it lies in, at any depth: reading
        // goes on at the next member of the object around it.
        {"level@2", R"({"level@2":,)" + soundWithout("level@2") + "}", {"level@2"}},
        {"best", R"({"best":{"isOpened":true,"count":,)" + soundWithout("best") + "}", {"best"}},
        {"",
         R"({"cards":{"13":{"isOpened":true,"count":,"12":{"isOpened":true,"count":2}},)" + soundWithout("cards") + "}",
         {R"(cards["13"])"}},
        {"",
         R"({"cards":{"12":{"isOpened":true,"count":2},"13":{"isOpened":true,"count":},)" + soundWithout("cards") + "}",
         {R"(cards["13"])"}},
        // Two such cuts, one that took two closing marks, and two that took two each.
        {"",
         R"({"cards":{"13":{"isOpened":true,"count":,"12":{"isOpened":true,"count":2},"14":{"isOpened":true,"count":,)"
         R"("15":{"isOpened":true,"count":2}},)" +
             soundWithout("cards") + "}",
         {R"(cards["13"])", R"(cards["14"])"}},
        {"",
         R"({"cards":{"13":{"isOpened":true,"count":{"x":,"12":{"isOpened":true,"count":2}},)" + soundWithout("cards") +
             "}",
         {R"(cards["13"])"}},
        {"",
         R"({"cards":{"13":{"isOpened":true,"count":{"x":,"12":{"isOpened":true,"count":2},)"
         R"("14":{"isOpened":true,"count":{"x":,"15":{"isOpened":true,"count":2}},)" +
             soundWithout("cards") + "}",
         {R"(cards["13"])", R"(cards["14"])"}},
        // The end of the text cuts an entry: the entries before it are read.
        {"",
         "{" + soundWithout("cards") + R"(,"cards":{"12":{"isOpened":true,"count":2},"13":{"isOpened":true,"count":)",
         {"cards[\"13\"]", "cards from byte 34 on",
          fmt::format("all from byte {} on", soundWithout("cards").size() + 2)}},
        // Entries of a dictionary are read one by one, whatever is wrong with another.
        {"",
         R"({"cards":{"x":{},"13":null,"14":3,"12":{"isOpened":true,"count":2}},)" + soundWithout("cards") + "}",
         {R"(cards["x"])", R"(cards["13"])", R"(cards["14"])"}},
        {"",
         R"({"cards":{"12":{"isOpened":true,"count":2},"13":{"isOpened":true,"count":}},)" + soundWithout("cards") +
             "}",
         {R"(cards["13"])"}},
        {"",
         R"({"cards":{"12":{"isOpened":true,"count":2},"13":{"isOpened":true,"count":"x"}},)" + soundWithout("cards") +
             "}",
         {R"(cards["13"].count)"}},
    };
    for (const auto& [damaged, text, passedOver] : cases) {
        SCOPED_TRACE(text.substr(0, 70));
        Record record;
        EXPECT_EQ(Reader::DeserializeFields(text, record).passedOver, passedOver);

        if (damaged != "cards") {
            EXPECT_TRUE(record.cards[12].isOpened);
        }
        EXPECT_EQ(record.level, damaged == "level@2" ? 1 : 3);
        EXPECT_EQ(record.setting, damaged == "setting" ? Setting::Room : Setting::Pool);
        EXPECT_EQ(record.best.count, damaged == "best" ? 7 : 1);
        EXPECT_FALSE(record.note);
        EXPECT_TRUE(record.times.empty());
    }
}

TEST(SaveTextTest, ABreakCostsNoSoundMemberAroundIt) {
    // A lost quote before each nested object: every level has a break, and the root's last member still reads.
    std::string nested = R"({"z":1})";
    for (int level = 0; level < 20; ++level) {
        nested = R"({"a":"x,"b":)" + nested + R"(,"c":1})";
    }
    nested.insert(nested.size() - 1, R"(,"last":2)");
    // Many broken strings, each holding a bracket where a value could begin.
    std::string bracketed = "{";
    for (int index = 0; index < 200; ++index) {
        bracketed += fmt::format(R"("n{0}":"Frost, [ra,"k{0}":1,)", index);
    }
    bracketed += R"("last":2})";

    const struct {
        std::string text;
        std::vector<std::string> sound;
        bool isCut = false;
        /// Members that must not be taken as sound.
        std::vector<std::string> broken = {};
    } cases[] = {
        {R"({"p":1,"a":"x[y,"b":1,"c":2})", {"p", "b", "c"}},
        {R"({"p":1,"a":"x]y,"b":1,"c":2})", {"p", "b", "c"}},
        {R"({"c1":{"name":"x}, y,"n":1},"c2":{"n":2},"c3":{"n":3}})", {"c2", "c3"}},
        {R"({"level":9,"cards":{"12":{"n":1},"13":{"name":"Frost [ra,"count":3},"14":{"n":2}},"coins":50,"best":1})",
         {"level", "coins", "best"}},
        {nested, {"last"}},
        {R"({"a":1,"b":"x,"c":3)", {"a", "c"}, true},
        {R"({"p":1,"a":"x,[y,"b":1,"c":2})", {"p", "b", "c"}},
        {bracketed, {"k0", "k199", "last"}, false, {"n0", "n199"}},
        {R"({"p":1,"a":"x:{y,"b":1,"c":2})", {"p", "b", "c"}},
        {R"({"p":1,"a":"x, [y]","b":{"c":[1,"d,[2"],"e":3},"f":4})", {"p", "a", "b", "f"}},
        {R"({"p":1,"a":q, r","b":1})", {"p", "b"}, false, {"a"}},
        {R"({"p":1,"d":)" + std::string(300, '[') + R"(,"b":1,"f":2})", {"p", "b", "f"}, false, {"d"}},
        // A record whose members never close: the one closing mark is taken for its own, and the root is cut.
        {R"({"p":1,"c":{"e":)" + std::string(300, '{') + R"(},"f":2})", {"p"}, true, {"c"}},
        // A bracket in a broken string that cannot begin what it would hold, and a string that lost its opening quote.
        {R"({"p":1,"a":"x,{y,"b":1,"c":2})", {"p", "b", "c"}, false, {"a"}},
        {R"({"p":1,"a":"x:[,"b":1,"c":2})", {"p", "b", "c"}, false, {"a"}},
        {R"({"p":1,"a":x y","b":1,"c":2})", {"p", "b", "c"}, false, {"a"}},
        // A cut that took the closing marks of the entry it lies in, at depth 3 and 2.
        {R"({"level":9,"cards":{"12":{"n":1},"13":{"n":2,"count":,"14":{"n":3}},"coins":50,"best":1})",
         {"level", "coins", "best"},
         false,
         {"cards"}},
        {R"({"level":9,"best":{"n":2,"count":,"coins":50,"last":1})", {"level", "coins", "last"}, false, {"best"}},
        // A key that lost its opening quote costs its own member, not the sound one before it.
        {R"({"_level":8, realLevelCount":3,"c":2})", {"_level", "c"}},
        {R"({"a":Pool, b":1,"c":2})", {"a", "c"}},
        // A value too deep to read that never closes, with items in it, costs its member alone, in the object it lies
        // in: a closing mark of another kind is no close of it.
        {R"({"p":1,"d":)" + std::string(100, '[') + R"(1,2,3,"last":1})", {"p", "last"}, false, {"d"}},
        {R"({"p":1,"d":)" + std::string(100, '[') + R"(1,[2],{"n":3},"last":1})", {"p", "last"}, false, {"d"}},
        {R"({"p":1,"c":{"d":)" + std::string(300, '[') + R"(,"n":3},"f":2})", {"p", "f"}, false, {"c"}},
        // A list that lost its closing mark costs no member of the object after it.
        {R"({"p":1,"list":[1,2,"last":1})", {"p", "last"}, false, {"list"}},
        {R"({"p":1,"list":[1,[2],"last":1,"q":2})", {"p", "last", "q"}, false, {"list"}},
        // A bracket behind a bracket inside a broken string opens nothing either.
        {R"({"p":1,"a":"x[[y,"b":1,"c":2})", {"p", "b", "c"}, false, {"a"}},
        {R"({"p":1,"a":"x{[y,"b":1,"c":2})", {"p", "b", "c"}, false, {"a"}},
        {R"({"p":1,"a":"x[{"y,"b":1,"c":2})", {"p", "b", "c"}, false, {"a"}},
    };
    for (const auto& [text, sound, isCut, broken] : cases) {
        SCOPED_TRACE(text.substr(0, 70));
        const std::optional<SaveNode::Members> split = SaveNode::SplitObject(text);
        ASSERT_TRUE(split);
        std::vector<std::string> soundKeys;
        std::vector<std::string> brokenKeys;
        for (const auto& member : split->members) {
            (!member.isBroken && !member.isKeyDamaged ? soundKeys : brokenKeys).push_back(member.key);
        }
        EXPECT_THAT(brokenKeys, ::testing::IsSupersetOf(broken));
        // Every sound member is found, and nothing from inside a broken one is taken for a member of the root.
        EXPECT_THAT(soundKeys, ::testing::IsSupersetOf(sound));
        EXPECT_THAT(soundKeys, ::testing::Not(::testing::Contains("n")));
        for (const std::string& key : broken) {
            EXPECT_THAT(soundKeys, ::testing::Not(::testing::Contains(key)));
        }
        EXPECT_EQ(split->brokenAt.has_value(), isCut);
    }

    // Two closing marks lost at the end: nothing from inside `a` reaches the root, and the text is cut.
    const std::optional<SaveNode::Members> unclosed =
        SaveNode::SplitObject(R"({"a":{"b":{"moneyAmount":99999,"c":1,"moneyAmount":10})");
    ASSERT_TRUE(unclosed);
    ASSERT_EQ(unclosed->members.size(), 1U);
    EXPECT_EQ(unclosed->members[0].key, "a");
    EXPECT_TRUE(unclosed->members[0].isBroken);
    EXPECT_TRUE(unclosed->brokenAt);
}

TEST(SaveTextTest, OfAKeyFoundTwiceTheFirstMemberCounts) {
    Record record;
    record.level = 5;
    record.times = {7};
    const SaveReadReport report = Reader::DeserializeFields(
        R"({"level@2":"x","times":[1,x],"setting":Garden,"setting":Pool,"level@2":4,"setting":9})", record);
    EXPECT_EQ(report.untakenFields, (std::vector<std::string>{"level", "times", "setting"}));
    EXPECT_EQ(report.repeatedKeys, (std::vector<std::string>{"setting", "level@2"}));
    EXPECT_FALSE(report.IsWhole());
    EXPECT_EQ(record.level, 5);
    EXPECT_EQ(record.times, std::vector<std::int64_t>{7});
    EXPECT_EQ(record.setting, Setting::Room);
}

TEST(SaveTextTest, OfAKeyFoundTwiceAtAnyDepthTheFirstMemberCounts) {
    const struct {
        std::string text;
        std::vector<std::string> repeatedKeys;
    } cases[] = {
        {R"({"cards":{"12":{"isOpened":true,"count":1,"count":77}}})", {R"(cards["12"].count)"}},
        {R"({"cards":{"12":{"isOpened":true,"count":1},"12":{"isOpened":false,"count":77}}})", {R"(cards["12"])"}},
        {R"({"cards":{"12":{"isOpened":true,"count":1},"012":{"count":77}}})", {R"(cards["012"])"}},
        {R"({"best":{"isOpened":true,"count":1,"isOpened":false,"count":77}})", {"best.isOpened", "best.count"}},
        {R"({"last":{"isOpened":true,"count":1,"count":77}})", {"last.count"}},
    };
    for (const auto& [text, repeatedKeys] : cases) {
        SCOPED_TRACE(text);
        Record record;
        const SaveReadReport report = Reader::DeserializeFields(text, record);
        EXPECT_EQ(report.repeatedKeys, repeatedKeys);
        EXPECT_FALSE(report.IsWhole());
        const Entry& entry = text.find("best") != std::string::npos   ? record.best
                             : text.find("last") != std::string::npos ? record.last.value()
                                                                      : record.cards.at(12);
        EXPECT_TRUE(entry.isOpened);
        EXPECT_EQ(entry.count, 1);
    }

    // A dictionary within a value, and an untyped value looked into.
    using Nested = std::map<int, std::map<int, int>>;
    EXPECT_EQ(Reader::Deserialize<Nested>(R"({"1":{"2":3,"2":4}})"), (Nested{{1, {{2, 3}}}}));
    EXPECT_EQ(SaveNode::Parse(R"({"count":1,"count":77})").Find("count")->text, "1");
}

TEST(SaveTextTest, WhatATextCannotGiveComesFromTheLastGoodCopyThenTheDefault) {
    const std::string copy = R"({"level@2":8,"setting":Pool,"cards":{"12":{"isOpened":true,"count":2},)"
                             R"("13":{"isOpened":true,"count":3}},"times":[4],"best":{"isOpened":true,"count":1}})";
    const struct {
        std::string text;
        std::optional<std::string> lastGood;
        int level;
        std::size_t cards;
        std::vector<std::string> fromLastGood;
    } cases[] = {
        // A renamed key is a missing field.
        {R"({"levelX@2":9,"setting":Pool,"cards":{},"times":[],"best":{"isOpened":true,"count":1}})",
         copy,
         8,
         0,
         {"level"}},
        {R"({"level@2":"x","setting":Pool,"cards":{},"times":[],"best":{"isOpened":true,"count":1}})",
         copy,
         8,
         0,
         {"level"}},
        // One bad entry costs only that entry, which the copy gives back.
        {R"({"level@2":9,"setting":Pool,"cards":{"12":{"isOpened":true,"count":5},"13":{"isOpened":true,"count":}},)"
         R"("times":[],"best":{"isOpened":true,"count":1}})",
         copy,
         9,
         2,
         {"cards"}},
        // A string cut inside one entry costs that entry's member, and a second break later costs its own member.
        {R"({"level@2":9,"setting":Pool,"cards":{"12":{"isOpened":true,"count":5},"13":{"isOpened":true,"count":3},)"
         R"("14":{"isOpened:true,"count":4},"15":{"isOpened":true,"count":1}},"times":[],)"
         R"("best":{"isOpened":"tru,"count":1}})",
         copy,
         9,
         4,
         {"cards", "best"}},
        // An entry cut short, its closing mark lost, comes from the copy whole.
        {R"({"level@2":9,"setting":Pool,"cards":{"12":{"isOpened":true,"count":5},"13":{"isOpened":false,"count":,)"
         R"("15":{"isOpened":true,"count":1}},"times":[],"best":{"isOpened":true,"count":1}})",
         copy,
         9,
         3,
         {"cards"}},
        {"[1]", copy, 8, 2, {"level", "setting", "cards", "times", "best"}},
        {R"({"level@2":"x","cards":{}})", std::nullopt, 1, 0, {}},
        {R"({"level@2":"x","cards":{}})", "garbage", 1, 0, {}},
    };
    for (const auto& [text, lastGood, level, cards, fromLastGood] : cases) {
        SCOPED_TRACE(text);
        Record record;
        const SaveReadReport report = Reader::DeserializeFieldsOr(
            text, [&lastGood] { return lastGood; }, record);
        EXPECT_EQ(report.fromLastGood, fromLastGood);
        EXPECT_EQ(record.level, level);
        EXPECT_EQ(record.cards.size(), cards);
        if (cards >= 2) {
            EXPECT_EQ(record.cards[13].count, 3);
            EXPECT_EQ(record.cards.contains(15), cards >= 3);
            EXPECT_TRUE(record.cards[13].isOpened);
            EXPECT_EQ(record.cards[12].count, text == "[1]" ? 2 : 5);
        }
        // What the text gave stands over the copy's.
        EXPECT_EQ(record.times.empty(), text != "[1]");
    }
    Record record;
    EXPECT_THROW(Reader::DeserializeFieldsOr(
                     "[1]", [] { return std::optional<std::string>("5"); }, record),
                 SaveFormatError);

    // Without a copy, what the cut entry holds that reads is kept, and the rest is the default.
    record = {};
    const SaveReadReport report = Reader::DeserializeFieldsOr(
        R"({"cards":{"13":{"isOpened":true,"count":,"12":{"isOpened":true,"count":2}},"level@2":9})",
        [] { return std::optional<std::string>(); }, record);
    EXPECT_EQ(report.passedOver, std::vector<std::string>{R"(cards["13"])"});
    EXPECT_EQ(record.level, 9);
    ASSERT_EQ(record.cards.size(), 2U);
    EXPECT_TRUE(record.cards[13].isOpened);
    EXPECT_EQ(record.cards[13].count, Entry().count);
    EXPECT_EQ(record.cards[12].count, 2);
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
