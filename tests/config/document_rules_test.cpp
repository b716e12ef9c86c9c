// A designer's slip in the configuration document is refused at load, named by file and JSON path:
// negative amounts, keys written twice, missing tables, rows that name what is not there, texts
// missing in a language; and however large a number in the file, the check stays small.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConfigTestSupport.h"

namespace {

using nlohmann::json;

// The tests below work on the game's own document, not the small fixture. Their row positions and
// ids, such as hero 1001, have to match its content and must follow when it changes.
const std::string kShippedPath = std::string(ORCHARD_ASSET_DIR) + "/config/config.json";
const std::string kName = "config/config.json";

// Parsed once, on the first call, and handed out const; tests copy it before changing anything.
// Indexing a const json with a key it lacks is undefined, so callers may only ask for members that
// are there.
const json& shipped() {
    static const json doc = [] {
        std::ifstream in(kShippedPath);
        return json::parse(in);
    }();
    return doc;
}

// If a document is wrongly accepted, the root check fails here and the caller gets an empty list,
// so a caller must not read an element without checking first.
std::vector<std::string> errorsOf(const std::string& text) {
    Config::LoadResult result = Config::loadText(text, kName);
    EXPECT_EQ(result.root, nullptr) << "a refused document hands out nothing";
    return result.errors;
}

// The baseline for the rest: the other tests expect only the errors of their own change, so a
// fault already in the shipped document would upset them as well.
TEST(DocumentRules, TheShippedDocumentPassesEveryRule) {
    Config::LoadResult result = Config::loadText(shipped().dump(), kName);
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
}

TEST(DocumentRules, EachSlipIsRefusedWithItsPath) {
    // The error is written without the file name, which the loop puts in front. It is a
    // std::string because some paths are built while the table is filled.
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string error;
    };
    // Gives the path of the row a case is about to append. With 40 rows the last index is 39, so
    // the new one is [40]. It counts the unchanged shipped document, so it holds only for the
    // first row pushed.
    const auto next = [](const char* table) {
        return "$." + std::string(table) + "[" + std::to_string(shipped()[table].size()) + "]";
    };
    const std::vector<Case> cases = {
        {"negative shop price", [](json& d) { d["Shop"][1]["price"] = -5; },
         "$.Shop[1].price: must not be negative"},
        {"negative cost", [](json& d) { d["IslandLevel"][1]["levelupCosts"][0]["num"] = -100.0; },
         "$.IslandLevel[1].levelupCosts[0].num: must not be negative"},
        {"negative reward", [](json& d) { d["Task"][0]["rewards"][0]["num"] = -1; },
         "$.Task[0].rewards[0].num: must not be negative"},
        {"negative constant", [](json& d) { d["Const"]["startCoinNum"] = -600; },
         "$.Const.startCoinNum: must not be negative"},
        {"negative size of the guide's dialog", [](json& d) { d["Guide"][0]["size"][0] = -1; },
         "$.Guide[0].size[0]: must not be negative"},
        {"no constants", [](json& d) { d.erase("Const"); }, "$: no \"Const\" member"},
        {"prop of a cost that is not a prop", [](json& d) { d["Island"][1]["unlockCosts"][0]["id"] = 77; },
         "$.Island[1].unlockCosts[0].id: prop 77 has no Prop row"},
        {"prop of a pool that is not a prop", [](json& d) { d["Shop"][0]["prop_pool"][0]["id"] = 5000; },
         "$.Shop[0].prop_pool[0].id: prop 5000 has no Prop row"},
        {"hero fragment that is not a prop", [](json& d) { d["Hero"][0]["fragment"] = 999; },
         "$.Hero[0].fragment: hero 1001's fragment prop 999 has no Prop row"},
        {"hero level of no hero",
         [](json& d) {
             // The row itself is well formed; only its hero is unknown. Members left out keep
             // their defaults and cause no further error.
             d["HeroLevelUpCost"].push_back({{"id", 1}, {"heroId", 4242}, {"level", 1}});
         },
         next("HeroLevelUpCost") + ".heroId: hero 4242 has no row"},
        {"island level of no island",
         [](json& d) {
             d["IslandLevel"].push_back({{"id", 1}, {"islandId", 9}, {"property", "treeNum"}, {"level", 1}});
         },
         next("IslandLevel") + ".islandId: island 9 has no row"},
        {"fewer islands than the overview offers", [](json& d) { d["Const"]["maxIslandNum"] = 7; },
         "$.Island: no row for island 7 of Const.maxIslandNum 7"},
        {"hero slot for no hero",
         [](json& d) {
             // Hero 1001 exists and passes, so the error points at index 1, the second entry.
             d["Island"][0]["canPutHeroList"] = {1001, 17};
         },
         "$.Island[0].canPutHeroList[1]: hero 17 has no row"},
        {"task after no task", [](json& d) { d["Task"][1]["limit_preTask"] = 999; },
         "$.Task[1].limit_preTask: task 999 has no row"},
        {"text key that is no text", [](json& d) { d["Island"][0]["name"] = "islandName_99"; },
         "$.Island[0].name: text key \"islandName_99\" is not a text of the game"},
        {"text without its Chinese", [](json& d) { d["Language_zh"].erase("btn_go"); },
         "$.Language_zh.btn_go: missing: the English text has it"},
        {"named text without its English", [](json& d) { d["Language"]["islandName_1"] = ""; },
         "$.Island[0].name: text key \"islandName_1\" has no English text"},
    };
    for (const Case& c : cases) {
        json doc = shipped();
        c.change(doc);
        std::vector<std::string> errors = errorsOf(doc.dump());
        // The whole list is compared, so a follow-on error that a change was not meant to cause
        // fails the case as well.
        std::vector<std::string> expected = {kName + ": " + c.error};
        // Emptying this English text breaks two rules: the island's name no longer leads to a
        // text, and the Chinese record has a text the English one lacks. The expected order is the
        // island first, then the language.
        if (std::string(c.what) == "named text without its English")
            expected.push_back(kName + ": $.Language.islandName_1: missing: the Chinese text has it");
        EXPECT_EQ(errors, expected) << c.what;
    }
}

// The parser keeps the last of two equal keys without a word; the check does not.
TEST(DocumentRules, AKeyWrittenTwiceIsRefusedAnywhere) {
    // The repeated keys are spliced into the text by hand, because a json object cannot hold the
    // same key twice.
    const std::string text = shipped().dump();
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // Cuts off the closing brace, the last character of the dump, then adds a second Const and a
    // new brace.
    const std::string constAgain = text.substr(0, text.size() - 1) + R"(,"Const":{}})";
    // Repeats the member with its own value, so that nothing but the repetition is wrong. dump()
    // without an indent writes no space after the colon, which the search text relies on.
    const std::string stars = "\"stallMaxStar\":" + shipped()["Const"]["stallMaxStar"].dump();
    std::string memberAgain = text;
    // If the member were not found, find would return npos and replace would throw
    // std::out_of_range.
    memberAgain.replace(memberAgain.find(stars), stars.size(), stars + "," + stars);
    // The last text lacks nearly every table, yet one error is expected: a repeated key is
    // reported without the errors for missing tables.
    const std::vector<Case> cases = {
        {"a second Const", constAgain, "$.Const: the key is written twice"},
        {"a constant twice", memberAgain, "$.Const.stallMaxStar: the key is written twice"},
        {"deep inside a list", R"({"Shop":[{"props":[{"id":1,"num":2,"num":3}]}]})",
         "$.Shop[0].props[0].num: the key is written twice"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorsOf(c.text), (std::vector<std::string>{kName + ": " + c.error})) << c.what;
}

TEST(DocumentRules, OnlyTheGuidesScreenOffsetsMayBeNegative) {
    json doc = shipped();
    // These three members may hold positions left of or above an origin. The size in the same row
    // may not be negative, as the dialog case in the table above shows.
    doc["Guide"][0]["pos"] = {-300, -520};
    doc["Guide"][0]["posHand"] = {-10, -20};
    doc["Guide"][0]["handArea"] = {-1, -2, -3, -4};
    Config::LoadResult result = Config::loadText(doc.dump(), kName);
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
}

// A huge number from the file must not become a huge loop or a flood of messages.
TEST(DocumentRules, HugeIdsAndManyFaultsGiveAShortList) {
    json doc = shipped();
    doc["UserLevel"][5]["id"] = 2000000000;
    std::vector<std::string> errors = errorsOf(doc.dump());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), kName + ": $.UserLevel: player level 2000000000 is outside 1..100000");
    // Leaves room for a few errors besides the range error, but not for one per level up to the
    // huge id.
    EXPECT_LE(errors.size(), 3u);

    // Each part starts again from the shipped document, or faults from the part before would
    // change the counts.
    doc = shipped();
    doc["UserLevel"][0]["id"] = 2147483647;  // the largest id: a loop up to it would never end
    EXPECT_FALSE(errorsOf(doc.dump()).empty());

    doc = shipped();
    // One fault per row and 100 errors listed: 130 rows would give "and 30 more errors". The table
    // must have more than 100 rows, since the unsigned subtraction would wrap around below that.
    const std::string more = ": and " + std::to_string(doc["IslandLevel"].size() - 100) + " more errors";
    // Replaces the costs with a list of one object, so each row has exactly one fault: the unknown
    // prop 999.
    for (auto& row : doc["IslandLevel"]) row["levelupCosts"] = {{{"id", 999}, {"num", 1}}};
    errors = errorsOf(doc.dump());
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors.back(), kName + more);

    doc = shipped();
    // A different rule, negative amounts, has to keep to the same limit: 100 errors and the
    // closing line.
    for (auto& row : doc["IslandLevel"]) row["propertyValue"] = -1;
    errors = errorsOf(doc.dump());
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors.back(), kName + more);
}

TEST(DocumentRules, FixturesMayUsePlaceholderTextsButNotDanglingRows) {
    // The changes pile up on this one document, so their order matters: the placeholder name comes
    // first because it is the only one that may pass.
    json doc = shipped();
    doc["Island"][0]["name"] = "island_1";
    EXPECT_TRUE(Config::loadText(doc.dump(), kName, Config::Completeness::PlaceholderTexts).ok());
    doc["Hero"][0]["fragment"] = 999;
    EXPECT_FALSE(Config::loadText(doc.dump(), kName, Config::Completeness::PlaceholderTexts).ok());
    doc["Shop"][0]["price"] = -1;
    EXPECT_FALSE(Config::loadText(doc.dump(), kName, Config::Completeness::NotChecked).ok())
        << "no fixture may hold a negative amount";
}

}  // namespace
