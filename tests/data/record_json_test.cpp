/*
 * Pins down the text form of the five saved records: UserData, GameData, TaskData, AdData and
 * SignData. toJson writes a record as compact JSON in field order, and fromJson reads a text into
 * a record or returns false with an error that names the place. The tests compare exact texts,
 * send records and texts through both functions, and feed in texts that are incomplete, of the
 * wrong type or badly encoded. Existing saves depend on the names, defaults and error behaviour
 * fixed here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/RecordJson.h"

namespace {

// The check does not stop the test: when a text cannot be read, the error is reported and a
// default record is returned.
template <class Record>
Record parsed(std::string_view text) {
    Record record;
    std::string error;
    EXPECT_TRUE(fromJson(text, record, error)) << error;
    return record;
}

// These texts also fix the defaults, which are what a member missing from a save turns into. They
// are not all zero or empty: dayStr is a single blank in TaskData but empty in AdData, and levels
// and boatNum start at 1.
TEST(RecordJson, DefaultRecordsAreCompactWithMembersInFieldOrder) {
    EXPECT_EQ(
        toJson(UserData{}),
        R"({"regTm":0,"activeTm":0,"offlineTm":0,"uid":"0","loginDate":"0","dayAdNum":0,"dayUseDiamond":0,)"
        R"("dayLevelUpCount":0,"guide":0,"lang":"","v":0})");
    EXPECT_EQ(
        toJson(GameData{}),
        R"({"islandList":[],"heroList":[],"heroFragmentList":[],"boatNum":1,"skinList":[],"currentSkin":1,)"
        R"("boatmanNumLv":1,"boatmanSpeedLv":1,"boatSpeedLv":1,"diamond":0,"coin":0,"level":1,"exp":0,"v":0})");
    EXPECT_EQ(
        toJson(TaskData{}),
        R"({"mainTaskList":[],"mainDoneTaskList":[],"dayTaskList":[],"dayDoneTaskList":[],"dayStr":" ",)"
        R"("dayActive":0,"v":0})");
    EXPECT_EQ(toJson(AdData{}), R"({"dayStr":"","adCountList":[],"v":0})");
    EXPECT_EQ(toJson(SignData{}), R"({"days":[],"count":0})");
}

TEST(RecordJson, NestedRecordsKeepTheirFieldOrder) {
    GameData game;
    // The seven numbers all differ, so two island fields written in each other's place would show.
    // The hero's islandId and the fragment's num are 0 because their defaults are -1 and 1.
    game.islandList.push_back({3, 4, 5, 6, 7, 8, 9});
    game.heroList.push_back({11, 2, 0});
    game.heroFragmentList.push_back({101, 0});
    game.skinList = {1, 3};
    EXPECT_EQ(
        toJson(game),
        R"({"islandList":[{"id":3,"treeNumLv":4,"workerNumLv":5,"fruitPriceLv":6,"fruitPriceStar":7,"stallLv":8,)"
        R"("stallStar":9}],"heroList":[{"id":11,"level":2,"islandId":0}],"heroFragmentList":[{"propId":101,"num":0}],)"
        R"("boatNum":1,"skinList":[1,3],"currentSkin":1,"boatmanNumLv":1,"boatmanSpeedLv":1,"boatSpeedLv":1,)"
        R"("diamond":0,"coin":0,"level":1,"exp":0,"v":0})");

    AdData ad{"2024-01-01", {{4, 2, 1704096000123}}, 3};
    EXPECT_EQ(toJson(ad),
              R"({"dayStr":"2024-01-01","adCountList":[{"id":4,"count":2,"tm":1704096000123}],"v":3})");
    // One flag is true and the other false, so that swapping them would be noticed.
    SignData sign{{{"2024-01-01", true, false}}, 1};
    EXPECT_EQ(toJson(sign), R"({"days":[{"dayStr":"2024-01-01","geted":true,"getedAd":false}],"count":1})");
}

// Where a field is set away from its default, a member that toJson dropped would come back as the
// default and break the equality.
TEST(RecordJson, EveryRecordReadsBackEqual) {
    UserData user{
        1704096000000, 1704096001000, 1704096002000, "uid-42", "2024-01-01", 3, 40, 5, 999, "zh", 17};
    EXPECT_EQ(parsed<UserData>(toJson(user)), user);

    GameData game;
    game.islandList = {{1, 3, 2, 5, 0, 1, 2}, {2, 1, 1, 1, 0, 0, 0}};
    game.heroList = {{11, 3, 1}, {12, 1, -1}};
    game.heroFragmentList = {{101, 7}};
    game.boatNum = 3;
    game.skinList = {1, 2};
    game.currentSkin = 2;
    game.diamond = 12;
    game.coin = 123456789.5;
    game.level = 7;
    game.exp = 33;
    game.v = 1000;
    EXPECT_EQ(parsed<GameData>(toJson(game)), game);

    TaskData task{{1, 2}, {3}, {4}, {5, 6}, "2024-01-02", 40, 2};
    EXPECT_EQ(parsed<TaskData>(toJson(task)), task);
    AdData ad{"2024-01-01", {{4, 2, 1704096000123}, {5, 1, 9}}, 3};
    EXPECT_EQ(parsed<AdData>(toJson(ad)), ad);
    SignData sign{{{"2024-01-01", true, false}, {"2024-01-02", false, true}}, 2};
    EXPECT_EQ(parsed<SignData>(toJson(sign)), sign);
}

namespace {
// A saved text with every member away from its default, and the same text written again after
// reading it: a member read under one name and written under another would come back changed.
template <class Record>
std::string saveLoadSave(std::string_view text) {
    Record loaded;
    std::string error;
    // The error becomes the result, which cannot equal the input text, so the failed comparison
    // shows why the text was refused.
    if (!fromJson(text, loaded, error)) return "unreadable: " + error;
    return toJson(loaded);
}

// The function pointer holds saveLoadSave for the record's own type, which lets one table cover
// records of different types.
struct SavedText {
    const char* record;
    std::string (*roundTrip)(std::string_view);
    const char* text;
};

// The texts are compared character by character, so they must be compact and in field order. A
// field added to a record needs a member here as well, with a value other than its default,
// because toJson would write it and the texts would no longer match.
const SavedText kSavedTexts[] = {
    {"UserData", &saveLoadSave<UserData>,
     R"({"regTm":1704096000000,"activeTm":1704096001000,"offlineTm":1704096002000,"uid":"uid-42",)"
     R"("loginDate":"2024-01-01","dayAdNum":3,"dayUseDiamond":40,"dayLevelUpCount":5,"guide":102,"lang":"zh","v":17})"},
    {"GameData", &saveLoadSave<GameData>,
     R"({"islandList":[{"id":2,"treeNumLv":3,"workerNumLv":4,"fruitPriceLv":5,"fruitPriceStar":6,"stallLv":7,)"
     R"("stallStar":8}],"heroList":[{"id":1002,"level":3,"islandId":0}],"heroFragmentList":[{"propId":101,)"
     R"("num":7}],"boatNum":3,"skinList":[301,302],"currentSkin":302,"boatmanNumLv":4,"boatmanSpeedLv":5,)"
     R"("boatSpeedLv":6,"diamond":12,"coin":123456789.5,"level":7,"exp":33,"v":1000})"},
    {"TaskData", &saveLoadSave<TaskData>,
     R"({"mainTaskList":[1,2],"mainDoneTaskList":[3],"dayTaskList":[4],"dayDoneTaskList":[5,6],)"
     R"("dayStr":"2024-01-02","dayActive":40,"v":2})"},
    {"AdData", &saveLoadSave<AdData>,
     R"({"dayStr":"2024-01-01","adCountList":[{"id":4,"count":2,"tm":1704096000123}],"v":3})"},
    {"SignData", &saveLoadSave<SignData>,
     R"({"days":[{"dayStr":"2024-01-01","geted":true,"getedAd":false},{"dayStr":"2024-01-02","geted":false,)"
     R"("getedAd":true}],"count":2})"},
};
}  // namespace

TEST(RecordJson, SaveLoadSaveGivesTheSameTextForEveryRecord) {
    for (const SavedText& c : kSavedTexts) EXPECT_EQ(c.roundTrip(c.text), c.text) << c.record;
}

TEST(RecordJson, CoinReadsBackToTheSameDouble) {
    // Values that a writer with too few digits would change. 0.1 and a third have no exact binary
    // form, the largest and the smallest positive double mark the ends of the range, and the
    // neighbour of 1.0 needs 17 digits, as 1.0000000000000002, to be told from 1.
    const double cases[] = {0.0,
                            0.1,
                            1.0 / 3.0,
                            2.5,
                            123456789.123456789,
                            9007199254740993.0,
                            1e20,
                            1.7976931348623157e308,
                            5e-324,
                            std::nextafter(1.0, 2.0)};
    for (double coin : cases) {
        GameData game;
        game.coin = coin;
        const std::string text = toJson(game);
        // The comparison is exact on purpose: a tolerance would hide a lost last digit, and such
        // losses could add up over many saves.
        EXPECT_EQ(parsed<GameData>(text).coin, coin) << text;
        // Any standard reader gets the same value too.
        EXPECT_EQ(nlohmann::json::parse(text)["coin"].get<double>(), coin) << text;
    }
}

TEST(RecordJson, MissingMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    // The unknown oldField holds a nested object with an array, so skipping a member has to skip
    // its whole value to reach guide behind it.
    const UserData user = parsed<UserData>(R"({"uid":"7","oldField":{"x":[1,2]},"guide":99,"extra":"y"})");
    EXPECT_EQ(user.uid, "7");
    EXPECT_EQ(user.guide, 99);
    EXPECT_EQ(user.loginDate, "0");
    EXPECT_EQ(user.v, 0);

    // The same holds inside list elements: the island keeps its id, ignores the unknown member and
    // takes its levels from the defaults.
    const GameData game = parsed<GameData>(R"({"coin":50,"islandList":[{"id":2,"unknown":1}]})");
    EXPECT_TRUE(game.skinList.empty());
    EXPECT_EQ(game.currentSkin, 1);
    EXPECT_EQ(game.boatNum, 1);
    EXPECT_EQ(game.coin, 50.0);
    ASSERT_EQ(game.islandList.size(), 1u);
    EXPECT_EQ(game.islandList[0].treeNumLv, 1);
    EXPECT_EQ(game.islandList[0].stallLv, 0);

    EXPECT_EQ(parsed<TaskData>("{}").dayStr, " ");
    // A hero without an islandId is on no island, which is -1 and not 0.
    EXPECT_EQ(parsed<GameData>(R"({"heroList":[{"id":11}]})").heroList[0].islandId, -1);
    EXPECT_EQ(parsed<GameData>(R"({"heroFragmentList":[{"propId":101}]})").heroFragmentList[0].num, 1);
}

// 12.0 has no fraction and is taken as 12, whereas 1.5 for the same member is refused in the test
// below.
TEST(RecordJson, WholeNumbersWrittenAsDecimalsAreAccepted) {
    EXPECT_EQ(parsed<GameData>(R"({"diamond":12.0,"skinList":[1.0,2]})").diamond, 12);
}

TEST(RecordJson, UnreadableTextsFailWithThePathAndLeaveTheRecordAlone) {
    struct Case {
        const char* text;
        const char* error;
    };
    // In the paths $ is the whole text, members follow a dot and list elements an index, but a
    // list of plain numbers is named as a whole. A member that is null is an error and not a
    // missing one. 4294967296 is 2^32 and would turn into 0 if it were simply cut to 32 bits.
    const Case cases[] = {
        {"", "$: not valid JSON"},
        {R"({"coin":12)", "$: not valid JSON"},
        {"[1,2]", "$: expected an object"},
        {R"({"coin":"12"})", "$.coin: expected a number"},
        {R"({"coin":null})", "$.coin: expected a number"},
        {R"({"diamond":1.5})", "$.diamond: expected a 32-bit whole number"},
        {R"({"diamond":4294967296})", "$.diamond: expected a 32-bit whole number"},
        {R"({"islandList":{}})", "$.islandList: expected an array"},
        {R"({"islandList":[{"id":1},3]})", "$.islandList[1]: expected an object"},
        {R"({"heroList":[{"id":"a"}]})", "$.heroList[0].id: expected a 32-bit whole number"},
        {R"({"skinList":[1,"2"]})", "$.skinList: expected an array of 32-bit whole numbers"},
    };
    for (const Case& c : cases) {
        GameData game;
        // 77 is neither the default nor in any of the texts, so both a reset and a partly read
        // record would show. A text can fail late, as the island list does at its second element.
        game.coin = 77;
        std::string error;
        EXPECT_FALSE(fromJson(c.text, game, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(game.coin, 77) << c.text;
    }
    SignData sign;
    std::string error;
    // The number 1 is not accepted in place of true.
    EXPECT_FALSE(fromJson(R"({"days":[{"geted":1}]})", sign, error));
    EXPECT_EQ(error, "$.days[0].geted: expected true or false");
    UserData user;
    // 1.5e300 has no fraction but is far beyond 64 bits. Converting such a double to an integer is
    // undefined in C++, so the range has to be checked first.
    EXPECT_FALSE(fromJson(R"({"regTm":1.5e300})", user, error));
    EXPECT_EQ(error, "$.regTm: expected a whole number");
}

TEST(RecordJson, TextsAreEscapedAndBrokenUtf8IsReplacedSoTheRecordStaysReadable) {
    UserData user;
    // A quote, a backslash, a line break and a control character need escaping, while the Chinese
    // letters are valid UTF-8 and must come back as they were.
    user.uid = "a\"b\\c\n\x01 中文";
    EXPECT_EQ(parsed<UserData>(toJson(user)).uid, user.uid);
    // The byte ff never occurs in UTF-8, and c3 begins a two-byte letter that the end of the text
    // cuts off. Each of them becomes the replacement character U+FFFD, the bytes EF BF BD, so a
    // broken text does not come back as it was but the rest of the record stays readable.
    user.uid = std::string("ok\xff\xc3");
    const UserData back = parsed<UserData>(toJson(user));
    EXPECT_EQ(back.uid, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
