/*
 * Checks how configuration text turns into a loaded document or a list of errors: parsing, member
 * types, the rows that must be present, and the paths assets may have. Most tests take the small
 * fixture document as parsed JSON, change one thing, dump it back to text and load that, so the
 * expected errors follow from that one change. Error strings carry the file name given by the
 * caller and then a JSON path, and are mostly compared whole. The last test alone publishes a
 * document and swaps the log sink, both shared with other tests.
 */
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ConfigTestSupport.h"

namespace {

using nlohmann::json;

// Parses the file anew on each call, so a test can change its copy without touching the next one.
// If the fixture is missing or malformed, json::parse throws and the test fails there.
json smallDocument() {
    std::ifstream in(smallConfigPath());
    return json::parse(in);
}

// The name passed to loadText is only the label that errors begin with; the text need not come
// from that file. The checks are EXPECT because ASSERT returns void and cannot stand in a function
// with a result, so callers must check the size before indexing the list.
std::vector<std::string> errorsOf(const std::string& text) {
    Config::LoadResult result = Config::loadText(text, "config/config.json");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.root, nullptr) << "a failed load hands out no document";
    return result.errors;
}

TEST(ConfigLoader, SmallDocumentLoadsWithDefaultsForMissingMembers) {
    Config::LoadResult result = Config::loadFile(smallConfigPath());
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the empty list of a good load.
    ASSERT_TRUE(result.ok()) << result.errors.front();
    const Config::ConfigRoot& root = *result.root;
    EXPECT_EQ(root.Island.size(), 2u);
    EXPECT_EQ(root.Island[0].boxMaxNum, 0) << "absent member keeps its default";
    EXPECT_TRUE(root.Shop[2].props.empty());
    EXPECT_EQ(root.Const.boatBaseSpeed, 100);
    EXPECT_EQ(root.Const.offlineMaxRewardTime, 0);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(root.Guide[0].handArea, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(root.Language.btn_ok, "OK");
    EXPECT_EQ(root.Language_zh.btn_ok, "确定");
    EXPECT_EQ(root.Language.btn_cancel, "");
}

// Each wrong member is named by its JSON path; completeness is not judged until the types are right.
TEST(ConfigLoader, WrongMemberTypesAreReportedWithTheirPath) {
    struct Case {
        const char* document;
        const char* error;
    };
    // A cost's num takes any number, but an id must be whole and fit an int. 4294967296 is 2 to
    // the power 32: cut down to 32 bits it would become 0, so the range has to be checked before
    // the conversion. Array positions in a path count from zero, so the third island is
    // $.Island[2].
    const Case cases[] = {
        {R"({"Island":[{},{},{"unlockCosts":[{"id":1,"num":"ten"}]}]})",
         "config/config.json: $.Island[2].unlockCosts[0].num: expected a number, got a string"},
        {R"({"UserLevel":[{"id":1.5}]})",
         "config/config.json: $.UserLevel[0].id: expected an integer, got 1.5"},
        {R"({"UserLevel":[{"id":4294967296}]})",
         "config/config.json: $.UserLevel[0].id: expected an integer, got 4294967296"},
        {R"({"Hero":[{"name":7}]})", "config/config.json: $.Hero[0].name: expected a string, got a number"},
        {R"({"Hero":[{"HeroBuffList":{"a":1}}]})",
         "config/config.json: $.Hero[0].HeroBuffList: expected an array, got an object"},
        {R"({"Buff":{"id":1}})", "config/config.json: $.Buff: expected an array, got an object"},
        {R"({"Sign":[[1]]})", "config/config.json: $.Sign[0]: expected an object, got an array"},
        {R"({"Const":{"boatPowStep":[0.5,null]}})",
         "config/config.json: $.Const.boatPowStep[1]: expected a number, got null"},
        {R"({"Guide":[{"size":[1,2,3]}]})",
         "config/config.json: $.Guide[0].size: expected an array of 2, got an array of 3"},
        {R"({"Language_zh":{"btn_ok":true}})",
         "config/config.json: $.Language_zh.btn_ok: expected a string, got a boolean"},
        {R"([1,2])", "config/config.json: $: expected an object, got an array"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = errorsOf(c.document);
        // Must be ASSERT, as errors[0] below would read past the end of an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.document;
        EXPECT_EQ(errors[0], c.error) << c.document;
    }
}

TEST(ConfigLoader, WholeNumbersWrittenWithAFractionAreTakenAsIntegers) {
    json doc = smallDocument();
    // Dumped as 10.0, which the parser reads as a floating-point number. It is accepted because
    // nothing is lost in turning it into 10, unlike the 1.5 refused above.
    doc["UserLevel"][0]["exp"] = 10.0;
    Config::LoadResult result = Config::loadText(doc.dump(), "config/config.json");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    EXPECT_EQ(result.root->UserLevel[0].exp, 10);
}

TEST(ConfigLoader, EveryWrongMemberIsReportedNotOnlyTheFirst) {
    std::vector<std::string> errors = errorsOf(R"({"Prop":[{"id":"a"},{"icon":1}],"AD":[{"cd":[]}]})");
    // The order counts too: Prop's rows by index, then AD. A json object sorts its keys and would
    // put AD first, so errors do not come in sorted key order.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "config/config.json: $.Prop[0].id: expected an integer, got a string");
    EXPECT_EQ(errors[1], "config/config.json: $.Prop[1].icon: expected a string, got a number");
    EXPECT_EQ(errors[2], "config/config.json: $.AD[0].cd: expected an integer, got an array");
}

TEST(ConfigLoader, MalformedJsonIsReportedWithItsPosition) {
    std::vector<std::string> errors = errorsOf("{\n  \"Island\": [1,,2]\n}");
    ASSERT_EQ(errors.size(), 1u);
    // Finding the prefix at position 0 is a starts-with test. The rest of the message is the
    // parser's own wording and is left open.
    EXPECT_EQ(errors[0].rfind("config/config.json: $: malformed JSON: parse error at line 2", 0), 0u)
        << errors[0];
}

TEST(ConfigLoader, AHugeBrokenDocumentReportsABoundedList) {
    json doc = json::object();
    doc["Prop"] = json::array();
    // Each row holds one wrong type, giving 500 errors. The list keeps 100 and closes with a line
    // for the other 400, so it has 101 entries.
    for (int i = 0; i < 500; ++i) doc["Prop"].push_back({{"id", "x"}});
    std::vector<std::string> errors = errorsOf(doc.dump());
    ASSERT_LT(errors.size(), 200u);
    EXPECT_EQ(errors.back(), "config/config.json: and 400 more errors");
}

// The rows the game reaches must all be there, or the load fails before play starts.
TEST(ConfigLoader, MissingReachableRowsAreReported) {
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* what;
        void (*change)(json&);
        const char* error;
    };
    // The number given to erase is an array index, so erase(1) on UserLevel removes level 2 and
    // erase(6) on Sign removes day 7. The cases therefore depend on the order of rows in the small
    // document.
    const Case cases[] = {
        {"player level gap", [](json& d) { d["UserLevel"].erase(1); },
         "config/config.json: $.UserLevel: no row for player level 2"},
        {"no player levels", [](json& d) { d["UserLevel"] = json::array(); },
         "config/config.json: $.UserLevel: no rows; the player starts at level 1"},
        {"island level gap",
         [](json& d) {
             // Renumbering keeps the group at three rows, now levels 1, 5 and 3, so the check
             // still wants levels 1 to 3 and misses 2. Erasing the row would leave two rows and
             // change the message to level 2 of 2.
             for (auto& row : d["IslandLevel"])
                 if (row["islandId"] == 2 && row["property"] == "treeNum" && row["level"] == 2)
                     row["level"] = 5;
         },
         "config/config.json: $.IslandLevel: island 2 \"treeNum\" has no row for level 2 of 3"},
        // A group's top level is its row count: a gap there is as much a gap as one below it.
        {"island top level missing",
         [](json& d) {
             // Leaves levels 1, 2 and 7. The row count still asks for level 3, and the surplus
             // level 7 draws no error of its own.
             for (auto& row : d["IslandLevel"])
                 if (row["islandId"] == 2 && row["property"] == "treeNum" && row["level"] == 3)
                     row["level"] = 7;
         },
         "config/config.json: $.IslandLevel: island 2 \"treeNum\" has no row for level 3 of 3"},
        {"boat top level missing",
         [](json& d) {
             // Two rows remain, levels 1 and 9, so level 2 of 2 is missing.
             for (auto& row : d["BoatLevel"])
                 if (row["property"] == "boatSpeed" && row["level"] == 2) row["level"] = 9;
         },
         "config/config.json: $.BoatLevel: \"boatSpeed\" has no row for level 2 of 2"},
        {"hero top level missing",
         [](json& d) {
             for (auto& row : d["HeroLevelUpCost"])
                 if (row["heroId"] == 1 && row["level"] == 2) row["level"] = 4;
         },
         "config/config.json: $.HeroLevelUpCost: hero 1 has no row for level 2 of 2"},
        {"island property without levels",
         [](json& d) {
             // The rows to keep are copied into a new array, since erasing from the list while
             // looping over it would invalidate the iterators.
             json kept = json::array();
             for (auto& row : d["IslandLevel"])
                 if (!(row["islandId"] == 1 && row["property"] == "workerNum")) kept.push_back(row);
             d["IslandLevel"] = kept;
         },
         "config/config.json: $.IslandLevel: island 1 \"workerNum\" has no rows"},
        {"no stall stars", [](json& d) { d["Reset"].erase(2); },
         "config/config.json: $.Reset: island 2 has no \"stall\" row"},
        {"boat property without levels", [](json& d) { d["BoatLevel"].erase(2); },
         "config/config.json: $.BoatLevel: \"boatmanNum\" has no rows"},
        {"hero without levels", [](json& d) { d["HeroLevelUpCost"].erase(2); },
         "config/config.json: $.HeroLevelUpCost: hero 2 has no rows"},
        {"hero buff missing a level", [](json& d) { d["Buff"].erase(1); },
         "config/config.json: $.Buff: buff 101 of hero 1 has no row for level 2"},
        {"skin buff missing",
         [](json& d) {
             d["Skin"][0]["buffList"] = {1, 77};
         },
         "config/config.json: $.Buff: buff 77 of skin 1 has no row for level 1"},
        {"no skins", [](json& d) { d["Skin"] = json::array(); },
         "config/config.json: $.Skin: no rows; every new player owns the first skin"},
        {"sign-in day missing", [](json& d) { d["Sign"].erase(6); },
         "config/config.json: $.Sign: no row for day 7"},
        {"power bar colours", [](json& d) { d["Const"]["boatPowStepColor"] = {"#ffffff"}; },
         "config/config.json: $.Const: boatPowStep has 2 steps but boatPowStepColor has 1 colours"},
    };
    for (const Case& c : cases) {
        // A fresh document for each case; otherwise the damage of earlier cases would add errors
        // to later ones.
        json doc = smallDocument();
        c.change(doc);
        std::vector<std::string> errors = errorsOf(doc.dump());
        // The message checks for an empty list itself, because a load that wrongly succeeds has no
        // errors[0] to print.
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << (errors.empty() ? "" : errors[0]);
        EXPECT_EQ(errors[0], c.error) << c.what;
    }
}

TEST(ConfigLoader, FixturesMaySkipTheCompletenessCheckButNotTheTypeCheck) {
    // A document with a single island and no other table loads only because NotChecked drops the
    // demand for reachable rows.
    Config::LoadResult partial =
        Config::loadText(R"({"Island":[{"id":1}]})", "fixture.json", Config::Completeness::NotChecked);
    ASSERT_TRUE(partial.ok()) << partial.errors.front();
    EXPECT_EQ(partial.root->Island[0].id, 1);
    Config::LoadResult wrong =
        Config::loadText(R"({"Island":[{"id":"1"}]})", "fixture.json", Config::Completeness::NotChecked);
    ASSERT_EQ(wrong.errors.size(), 1u);
    EXPECT_EQ(wrong.errors[0], "fixture.json: $.Island[0].id: expected an integer, got a string");
}

TEST(ConfigLoader, FilesAreNamedAsGivenAndAssetsByTheirAssetPath) {
    Config::LoadResult missing = Config::loadFile("/nonexistent/config.json");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0], "/nonexistent/config.json: cannot be opened");

    // The asset path is looked up below the folder given as second argument, but errors name only
    // the asset path.
    Config::LoadResult asset = Config::loadAsset("config/small_config.json", ORCHARD_TEST_DATA_DIR);
    EXPECT_TRUE(asset.ok()) << asset.errors.front();

    json doc = smallDocument();
    doc["Sign"].erase(0);
    const std::string folder = processTempDir("d1_config_assets");
    // An ofstream does not create missing folders, so config must exist before the file is
    // written.
    std::filesystem::create_directories(folder + "/config");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before loadAsset reads it.
    std::ofstream(folder + "/config/broken.json") << doc.dump();
    Config::LoadResult broken = Config::loadAsset("config/broken.json", folder);
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_EQ(broken.errors[0], "config/broken.json: $.Sign: no row for day 1");
}

TEST(ConfigLoader, AssetPathsLeavingTheAssetFolderAreRefused) {
    // Covers parent steps at the start and further in, an absolute path, a doubled slash and a
    // backslash. config/../../secret.json goes one folder down and two up, so it ends above the
    // asset folder. The error is about the path and not about opening a file, so the answer must
    // not depend on what exists on disk.
    for (const char* path : {"../config/config.json", "config/../../secret.json", "/etc/passwd",
                             "config//x.json", "config\\x.json", ""}) {
        Config::LoadResult result = Config::loadAsset(path, ORCHARD_TEST_DATA_DIR);
        ASSERT_EQ(result.errors.size(), 1u) << path;
        EXPECT_EQ(result.errors[0], std::string(path) + ": not a plain path below the asset folder");
    }
}

TEST(ConfigLoader, InitPublishesOnlyASoundDocument) {
    auto log = std::make_shared<CapturedLog>();
    auto previous = engine::Log::setSink(log);
    // Clears whatever an earlier test published, so that the empty Island list below shows that
    // init published nothing. Config::data can still be read after this and shows empty tables.
    Config::publish(nullptr);
    EXPECT_FALSE(Config::init("/nonexistent"));
    EXPECT_TRUE(Config::data->Island.empty()) << "nothing published";
    EXPECT_TRUE(log->contains("config/config.json: cannot be opened"));
    // Reached even when a check above fails, because those are EXPECT. An ASSERT would return
    // early and leave the capturing sink in place for later tests.
    engine::Log::setSink(previous);
}

}  // namespace
