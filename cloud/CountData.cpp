/*
 * Converts the CountData record to JSON text and back. Tables pair a JSON key with a pointer to
 * the member it belongs to, and toJson and fromJson walk the same tables, so a tabled key cannot
 * differ between writing and reading. Writing streams through one JsonWriter in a fixed order.
 * Reading parses the text into a tree, fills a temporary record and hands it over only when no
 * error was recorded. The reading steps share one error string, and the object steps do nothing
 * once it is set.
 */
#include "cloud/CountData.h"

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "data/JsonWriter.h"

namespace {

using AdRow = std::pair<const char*, CountData::AdItem CountData::*>;
// A new counter needs a member, a row and a larger array size. A size larger than the number of
// rows still compiles and leaves a null name and a null member pointer for the loops to use, while
// too many rows do not compile. Row order is the order of the written members.
const std::array<AdRow, 13>& adRows() {
    static const std::array<AdRow, 13> rows = {{
        {"adOffLine", &CountData::adOffLine},
        {"adUserLevelUp", &CountData::adUserLevelUp},
        {"adRiverBox", &CountData::adRiverBox},
        {"adFruitSpeed", &CountData::adFruitSpeed},
        {"adFruitNum", &CountData::adFruitNum},
        {"adWorkerSpeed", &CountData::adWorkerSpeed},
        {"adBoatNoCd", &CountData::adBoatNoCd},
        {"adCoinDouble", &CountData::adCoinDouble},
        {"adIslandHalf", &CountData::adIslandHalf},
        {"adFreeHero", &CountData::adFreeHero},
        {"adFreeDiamond", &CountData::adFreeDiamond},
        {"adFruitPriceReset", &CountData::adFruitPriceReset},
        {"adStallReset", &CountData::adStallReset},
    }};
    return rows;
}

using ListField = std::pair<const char*, std::vector<std::int32_t> CountData::*>;
// Applied as r.*list, a row yields the vector itself, so the same table serves the writer, which
// reads it, and the reader, which fills it in place.
const std::array<ListField, 5>& islandLists() {
    static const std::array<ListField, 5> lists = {{
        {"islandStallStars", &CountData::islandStallStars},
        {"islandStallLevels", &CountData::islandStallLevels},
        {"islandFruitPrices", &CountData::islandFruitPrices},
        {"islandFruitNums", &CountData::islandFruitNums},
        {"islandWorkerNums", &CountData::islandWorkerNums},
    }};
    return lists;
}

using IntField = std::pair<const char*, std::int32_t CountData::*>;
const std::array<IntField, 4>& boatFields() {
    static const std::array<IntField, 4> fields = {{
        {"boatNum", &CountData::boatNum},
        {"boatSpeedLevel", &CountData::boatSpeedLevel},
        {"boatmanSpeed", &CountData::boatmanSpeed},
        {"boatmanNum", &CountData::boatmanNum},
    }};
    return fields;
}

// The key strings are the stored format. Changing one makes text written earlier read as if that
// list were missing, so it comes back empty without an error.
const std::array<ListField, 7>& taskLists() {
    static const std::array<ListField, 7> lists = {{
        {"taskShow", &CountData::taskShow},
        {"taskStay", &CountData::taskStay},
        {"taskComplete", &CountData::taskComplete},
        {"taskNoReward", &CountData::taskNoReward},
        {"day1TaskComlete", &CountData::day1TaskComlete},
        {"day2TaskComlete", &CountData::day2TaskComlete},
        {"day3TaskComlete", &CountData::day3TaskComlete},
    }};
    return lists;
}

const std::array<std::pair<const char*, CountData::ShopDayItem CountData::*>, 3> kShopDays = {{
    {"shopDay1", &CountData::shopDay1},
    {"shopDay2", &CountData::shopDay2},
    {"shopDay3", &CountData::shopDay3},
}};
const std::array<std::pair<const char*, CountData::YangDayItem CountData::*>, 3> kYangDays = {{
    {"yangDay1", &CountData::yangDay1},
    {"yangDay2", &CountData::yangDay2},
    {"yangDay3", &CountData::yangDay3},
}};
// These point into a day, not into the record, so it takes two steps to reach a group: r.*day
// picks one of three days, then item.*row one of four groups. With four counters in a group, that
// makes 3 x 4 x 4 = 48 numbers.
const std::array<std::pair<const char*, CountData::YangAdItem CountData::YangDayItem::*>, 4> kYangRows = {{
    {"ad_sheepReceive", &CountData::YangDayItem::ad_sheepReceive},
    {"ad_sheepMoveOut", &CountData::YangDayItem::ad_sheepMoveOut},
    {"ad_sheepBack", &CountData::YangDayItem::ad_sheepBack},
    {"ad_sheepReset", &CountData::YangDayItem::ad_sheepReset},
}};

// Writes only the value, so the caller has to write the key just before it, as toJson does.
void write(JsonWriter& w, const CountData::AdItem& item) {
    w.beginObject();
    w.member("enterShow", item.enterShow);
    w.member("enterClick", item.enterClick);
    w.member("adClick", item.adClick);
    w.member("adComplete", item.adComplete);
    w.endObject();
}

// heroBoxDiamond is an object inside the day's object, hence the two endObject calls, the first of
// which closes the inner one.
void write(JsonWriter& w, const CountData::ShopDayItem& item) {
    w.beginObject();
    w.member("showShop", item.showShop);
    w.key("heroBoxDiamond");
    w.beginObject();
    w.member("buyClick", item.heroBoxDiamond.buyClick);
    w.member("buySuccess", item.heroBoxDiamond.buySuccess);
    w.endObject();
    w.endObject();
}

void write(JsonWriter& w, const CountData::YangDayItem& day) {
    w.beginObject();
    for (const auto& [name, row] : kYangRows) {
        const CountData::YangAdItem& item = day.*row;
        w.key(name);
        w.beginObject();
        w.member("enterShow", item.enterShow);
        w.member("enterClick", item.enterClick);
        w.member("adShow", item.adShow);
        w.member("adClick", item.adClick);
        w.endObject();
    }
    w.endObject();
}

/// A nested object member read with `read`; absent keeps the defaults, another kind is an error.
template <class Read>
void readObject(const nlohmann::json& parent, const std::string& path, const char* name, std::string& error,
                Read read) {
    // The first error wins: later objects are skipped, so the message keeps naming the earliest
    // problem.
    if (!error.empty()) return;
    auto it = parent.find(name);
    if (it == parent.end()) return;
    // A JSON null is present but is not an object, so it counts as an error and not as absent.
    if (!it->is_object()) {
        // The path grows with the nesting: a number stored as ad_sheepBack of yangDay2 gives
        // "$.yangDay2.ad_sheepBack: expected an object".
        error = path + "." + name + ": expected an object";
        return;
    }
    JsonReader reader(*it, path + "." + name, error);
    // Runs before this function returns, which is why the callers' lambdas may capture their
    // locals by reference.
    read(reader, *it);
}

}  // namespace

std::string toJson(const CountData& r) {
    JsonWriter w;
    w.beginObject();
    w.member("regNow", r.regNow);
    w.member("guide", r.guide);
    w.intList("loginDay", r.loginDay);
    for (const auto& [name, row] : adRows()) {
        w.key(name);
        write(w, r.*row);
    }
    w.member("islandNum", r.islandNum);
    for (const auto& [name, list] : islandLists()) w.intList(name, r.*list);
    for (const auto& [name, field] : boatFields()) w.member(name, r.*field);
    for (const auto& [name, list] : taskLists()) w.intList(name, r.*list);
    for (const auto& [name, day] : kShopDays) {
        w.key(name);
        write(w, r.*day);
    }
    for (const auto& [name, day] : kYangDays) {
        w.key(name);
        write(w, r.*day);
    }
    w.endObject();
    return w.take();
}

bool fromJson(std::string_view text, CountData& out, std::string& error) {
    // With exceptions switched off, malformed text gives a discarded value. That is not an object
    // either, so the check below handles both cases.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Must come before the first read: a message left from an earlier call would make readObject
    // skip its objects and the final check fail.
    error.clear();
    if (!doc.is_object()) {
        error = "$: expected a JSON object";
        return false;
    }
    // Starts with the defaults, which is how a missing member keeps its start value.
    CountData r;
    JsonReader top(doc, "$", error);
    top.read("regNow", r.regNow);
    top.read("guide", r.guide);
    // Whatever length this leaves, the resize at the end corrects it: a list holding just 1
    // becomes 1, 0, 0, and a list of four loses its last entry.
    top.read("loginDay", r.loginDay);
    for (const auto& [name, row] : adRows()) {
        CountData::AdItem& item = r.*row;
        readObject(doc, "$", name, error, [&](JsonReader& o, const nlohmann::json&) {
            o.read("enterShow", item.enterShow);
            o.read("enterClick", item.enterClick);
            o.read("adClick", item.adClick);
            o.read("adComplete", item.adComplete);
        });
    }
    top.read("islandNum", r.islandNum);
    for (const auto& [name, list] : islandLists()) top.read(name, r.*list);
    for (const auto& [name, field] : boatFields()) top.read(name, r.*field);
    for (const auto& [name, list] : taskLists()) top.read(name, r.*list);
    for (const auto& [name, day] : kShopDays) {
        CountData::ShopDayItem& item = r.*day;
        readObject(doc, "$", name, error, [&](JsonReader& o, const nlohmann::json& node) {
            o.read("showShop", item.showShop);
            // Passes on the day's own node and path, so the key is looked up inside the day and
            // not at the top level. When it is missing, both buy counters stay 0 and showShop is
            // kept.
            readObject(node, o.path(), "heroBoxDiamond", error, [&](JsonReader& h, const nlohmann::json&) {
                h.read("buyClick", item.heroBoxDiamond.buyClick);
                h.read("buySuccess", item.heroBoxDiamond.buySuccess);
            });
        });
    }
    for (const auto& [name, day] : kYangDays) {
        CountData::YangDayItem& item = r.*day;
        const std::string dayPath = std::string("$.") + name;
        // The day's reader goes unused because a day holds only objects. Its node is searched for
        // the four groups instead, and a missing group keeps its zeros.
        readObject(doc, "$", name, error, [&](JsonReader&, const nlohmann::json& node) {
            for (const auto& [rowName, row] : kYangRows) {
                CountData::YangAdItem& counters = item.*row;
                readObject(node, dayPath, rowName, error, [&](JsonReader& y, const nlohmann::json&) {
                    y.read("enterShow", counters.enterShow);
                    y.read("enterClick", counters.enterClick);
                    y.read("adShow", counters.adShow);
                    y.read("adClick", counters.adClick);
                });
            }
        });
    }
    // One check covers all the reads above because they share the error string. It has to stay
    // ahead of the move, or a half-read record would reach the caller.
    if (!error.empty()) return false;
    // Three days, no more and no fewer: an index by registration day must always be inside.
    r.loginDay.resize(3, 0);
    out = std::move(r);
    return true;
}
