/*
 * Takes JSON from text to typed structs and back, and layers one folder of configuration over
 * another. Seat and Table are described to Boost so that the reader can match keys to fields, and
 * ReadTable chains parsing and reading, so an error from either step reaches the test as a
 * JsonError. Results are mostly written back with ToJsonText and compared as text, which fixes key
 * order and number format as well. The configuration test needs the shipped folder set before the
 * overriding one is opened.
 */
#include "engine/platform/json.h"

#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>

namespace Engine {
namespace {

enum class Suit { Hearts, Spades };
BOOST_DESCRIBE_ENUM(Suit, Hearts, Spades)

struct Seat {
    int number = 1;
    std::array<float, 2> place{};
    std::optional<Suit> trump;
};
BOOST_DESCRIBE_STRUCT(Seat, (), (number, place, trump))

struct Table {
    std::string name = "unnamed";
    std::vector<Seat> seats;
    std::map<Suit, bool> allowed;
};
BOOST_DESCRIBE_STRUCT(Table, (), (name, seats, allowed))

Table ReadTable(const std::string& text, UnknownKeys unknownKeys = UnknownKeys::Reject) {
    const Json json = ParseJson(text, "table.json");
    return JsonReader(json, "table.json", unknownKeys).As<Table>();
}

TEST(Json, RecordsAreReadByFieldNameAndKeepTheirDefaults) {
    const Table table = ReadTable(
        R"({"seats":[{"place":[1,2.5],"trump":"Spades"},{}],"allowed":{"Spades":true},"x":1})", UnknownKeys::Ignore);
    // The missing name, number, place and trump come from the member initialisers, so the empty
    // second seat still reads as 1, zeros and null. The unknown key x passes because unknown keys
    // are ignored here.
    EXPECT_EQ(ToJsonText(ToJson(table)),
              R"({"name":"unnamed","seats":[{"number":1,"place":[1.0,2.5],"trump":"Spades"},)"
              R"({"number":1,"place":[0.0,0.0],"trump":null}],"allowed":{"Spades":true}})");
}

TEST(Json, ErrorsNameTheFileAndTheKey) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"name": 4})", "table.json: name: expected a text"},
        {R"({"nmae": ""})", "table.json: nmae: unknown key"},
        {R"({"seats": [{}, {"number": 1.5}]})", "table.json: seats[1].number: expected a whole number"},
        {R"({"seats": [{"number": 3000000000}]})", "table.json: seats[0].number: expected a number within range"},
        {R"({"seats": [{"place": [1]}]})", "table.json: seats[0].place: expected a list of 2"},
        {R"({"allowed": {"Clubs": true}})", "table.json: allowed.Clubs: expected one of Hearts, Spades"},
        {"{\n\"name\"", "table.json: parse error at line 2"},
        {std::string(100'000, '['), "table.json: nested too deeply"},
        {"{\"name\": \"" + std::string(MostJsonBytes, 'x') + "\"}", "table.json: longer than"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ReadTable(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonError& error) {
            // The comparison stops at the length of the expected text, so a case may leave off
            // what follows, such as the limit after "longer than".
            EXPECT_EQ(std::string(error.what()).substr(0, message.size()), message);
        }
    }
}

/// A file is refused by its size before anything is read: sparse, this one would cost a read a terabyte of memory.
TEST(Json, AFileLargerThanAnyStoredOneIsRefusedBeforeItIsRead) {
    const Testing::TempFolder folder;
    const Path file = folder / "table.json";
    // The file has to exist before it can be resized.
    FileSystem::Replace(file, "{}");
    std::filesystem::resize_file(file, std::uintmax_t{1} << 40U);
    try {
        LoadJson<Table>(file);
        ADD_FAILURE() << "accepted a file of a terabyte";
    } catch (const JsonError& error) {
        EXPECT_NE(std::string(error.what()).find("table.json: it holds 1099511627776 bytes"), std::string::npos)
            << error.what();
    }
}

TEST(Json, OfARepeatedKeyTheFirstValueCountsAndIsNamed) {
    std::vector<std::string> repeated;
    const Json json = ParseJson(R"({"a": 1, "b": {"c": [{"d": 1, "d": 2}], "c": 3}, "a": {"x": 1, "x": 2}, "e": 5})",
                                "table.json", &repeated);
    EXPECT_EQ(ToJsonText(json), R"({"a":1,"b":{"c":[{"d":1}]},"e":5})");
    // A path names keys without list positions, so the inner repeat is b.c.d. The x repeated
    // inside the second a goes unnamed, because that whole value is dropped.
    EXPECT_EQ(repeated, (std::vector<std::string>{"b.c.d", "b.c", "a"}));
    EXPECT_EQ(ToJsonText(ParseJson(R"({"a": 1, "a": 2})", "table.json")), R"({"a":1})");
}

TEST(Config, OverridesAreMergedKeyByKey) {
    const Testing::TempFolder folder;
    FileSystem::Replace(folder / "shipped/a.json", R"({"kept":"1","inner":{"x":1,"y":2},"list":[1,2]})");
    FileSystem::Replace(folder / "mine/a.json", R"({"inner":{"y":3},"list":[4]})");
    Paths::SetConfig(folder / "shipped");

    Config::Open(folder / "mine");
    // Objects merge key by key, so x survives beside the new y, while a list is replaced whole:
    // [4], not [4,2].
    EXPECT_EQ(ToJsonText(Config::Document("a.json")), R"({"kept":"1","inner":{"x":1,"y":3},"list":[4]})");
    EXPECT_EQ(Config::Text("b.json", "absent", "fallback"), "fallback");
    // The fallback is for a missing value; one of the wrong type throws.
    EXPECT_THROW(Config::Text("a.json", "list"), JsonError);

    EXPECT_THROW(Config::Open(folder / "misspelt"), FileError);
    // The same folder opened above without this file, so the list at its top level is what gets
    // refused.
    FileSystem::Replace(folder / "mine/b.json", "[]");
    EXPECT_THROW(Config::Open(folder / "mine"), JsonError);
}

} // namespace
} // namespace Engine
