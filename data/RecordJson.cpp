#include "data/RecordJson.h"

#include "data/JsonReader.h"
#include "data/JsonWriter.h"

namespace {

// ---- writing, members in field order ----

void write(JsonWriter& w, const IslandData& r) {
    w.beginObject();
    w.member("id", r.id);
    w.member("treeNumLv", r.treeNumLv);
    w.member("workerNumLv", r.workerNumLv);
    w.member("fruitPriceLv", r.fruitPriceLv);
    w.member("fruitPriceStar", r.fruitPriceStar);
    w.member("stallLv", r.stallLv);
    w.member("stallStar", r.stallStar);
    w.endObject();
}

void write(JsonWriter& w, const HeroData& r) {
    w.beginObject();
    w.member("id", r.id);
    w.member("level", r.level);
    w.member("islandId", r.islandId);
    w.endObject();
}

void write(JsonWriter& w, const Fragment& r) {
    w.beginObject();
    w.member("propId", r.propId);
    w.member("num", r.num);
    w.endObject();
}

void write(JsonWriter& w, const CountItem& r) {
    w.beginObject();
    w.member("id", r.id);
    w.member("count", r.count);
    w.member("tm", r.tm);
    w.endObject();
}

void write(JsonWriter& w, const SignDayData& r) {
    w.beginObject();
    w.member("dayStr", r.dayStr);
    w.member("geted", r.geted);
    w.member("getedAd", r.getedAd);
    w.endObject();
}

template <class T>
void writeList(JsonWriter& w, std::string_view name, const std::vector<T>& list) {
    w.key(name);
    w.beginArray();
    for (const T& item : list) write(w, item);
    w.endArray();
}

// ---- reading ----

void read(JsonReader& r, IslandData& d) {
    r.read("id", d.id);
    r.read("treeNumLv", d.treeNumLv);
    r.read("workerNumLv", d.workerNumLv);
    r.read("fruitPriceLv", d.fruitPriceLv);
    r.read("fruitPriceStar", d.fruitPriceStar);
    r.read("stallLv", d.stallLv);
    r.read("stallStar", d.stallStar);
}

void read(JsonReader& r, HeroData& d) {
    r.read("id", d.id);
    r.read("level", d.level);
    r.read("islandId", d.islandId);
}

void read(JsonReader& r, Fragment& d) {
    r.read("propId", d.propId);
    r.read("num", d.num);
}

void read(JsonReader& r, CountItem& d) {
    r.read("id", d.id);
    r.read("count", d.count);
    r.read("tm", d.tm);
}

void read(JsonReader& r, SignDayData& d) {
    r.read("dayStr", d.dayStr);
    r.read("geted", d.geted);
    r.read("getedAd", d.getedAd);
}

template <class T>
void readListOf(JsonReader& r, const char* name, std::vector<T>& field) {
    r.readList(name, field, [](JsonReader& nested, T& item) { read(nested, item); });
}

void read(JsonReader& r, UserData& d) {
    r.read("regTm", d.regTm);
    r.read("activeTm", d.activeTm);
    r.read("offlineTm", d.offlineTm);
    r.read("uid", d.uid);
    r.read("loginDate", d.loginDate);
    r.read("dayAdNum", d.dayAdNum);
    r.read("dayUseDiamond", d.dayUseDiamond);
    r.read("dayLevelUpCount", d.dayLevelUpCount);
    r.read("guide", d.guide);
    r.read("lang", d.lang);
    r.read("v", d.v);
}

void read(JsonReader& r, GameData& d) {
    readListOf(r, "islandList", d.islandList);
    readListOf(r, "heroList", d.heroList);
    readListOf(r, "heroFragmentList", d.heroFragmentList);
    r.read("boatNum", d.boatNum);
    r.read("skinList", d.skinList);
    r.read("currentSkin", d.currentSkin);
    r.read("boatmanNumLv", d.boatmanNumLv);
    r.read("boatmanSpeedLv", d.boatmanSpeedLv);
    r.read("boatSpeedLv", d.boatSpeedLv);
    r.read("diamond", d.diamond);
    r.read("coin", d.coin);
    r.read("level", d.level);
    r.read("exp", d.exp);
    r.read("v", d.v);
}

void read(JsonReader& r, TaskData& d) {
    r.read("mainTaskList", d.mainTaskList);
    r.read("mainDoneTaskList", d.mainDoneTaskList);
    r.read("dayTaskList", d.dayTaskList);
    r.read("dayDoneTaskList", d.dayDoneTaskList);
    r.read("dayStr", d.dayStr);
    r.read("dayActive", d.dayActive);
    r.read("v", d.v);
}

void read(JsonReader& r, AdData& d) {
    r.read("dayStr", d.dayStr);
    readListOf(r, "adCountList", d.adCountList);
    r.read("v", d.v);
}

void read(JsonReader& r, SignData& d) {
    readListOf(r, "days", d.days);
    r.read("count", d.count);
}

template <class Record>
bool parseRecord(std::string_view text, Record& out, std::string& error) {
    error.clear();
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "$: not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "$: expected an object";
        return false;
    }
    Record record{};
    JsonReader reader(doc, "$", error);
    read(reader, record);
    if (!reader.ok()) return false;
    out = std::move(record);
    return true;
}

}  // namespace

std::string toJson(const UserData& r) {
    JsonWriter w;
    w.reserve(256);
    w.beginObject();
    w.member("regTm", r.regTm);
    w.member("activeTm", r.activeTm);
    w.member("offlineTm", r.offlineTm);
    w.member("uid", r.uid);
    w.member("loginDate", r.loginDate);
    w.member("dayAdNum", r.dayAdNum);
    w.member("dayUseDiamond", r.dayUseDiamond);
    w.member("dayLevelUpCount", r.dayLevelUpCount);
    w.member("guide", r.guide);
    w.member("lang", r.lang);
    w.member("v", r.v);
    w.endObject();
    return w.take();
}

std::string toJson(const GameData& r) {
    JsonWriter w;
    w.reserve(256 + 110 * r.islandList.size() + 40 * (r.heroList.size() + r.heroFragmentList.size()));
    w.beginObject();
    writeList(w, "islandList", r.islandList);
    writeList(w, "heroList", r.heroList);
    writeList(w, "heroFragmentList", r.heroFragmentList);
    w.member("boatNum", r.boatNum);
    w.intList("skinList", r.skinList);
    w.member("currentSkin", r.currentSkin);
    w.member("boatmanNumLv", r.boatmanNumLv);
    w.member("boatmanSpeedLv", r.boatmanSpeedLv);
    w.member("boatSpeedLv", r.boatSpeedLv);
    w.member("diamond", r.diamond);
    w.member("coin", r.coin);
    w.member("level", r.level);
    w.member("exp", r.exp);
    w.member("v", r.v);
    w.endObject();
    return w.take();
}

std::string toJson(const TaskData& r) {
    JsonWriter w;
    w.beginObject();
    w.intList("mainTaskList", r.mainTaskList);
    w.intList("mainDoneTaskList", r.mainDoneTaskList);
    w.intList("dayTaskList", r.dayTaskList);
    w.intList("dayDoneTaskList", r.dayDoneTaskList);
    w.member("dayStr", r.dayStr);
    w.member("dayActive", r.dayActive);
    w.member("v", r.v);
    w.endObject();
    return w.take();
}

std::string toJson(const AdData& r) {
    JsonWriter w;
    w.beginObject();
    w.member("dayStr", r.dayStr);
    writeList(w, "adCountList", r.adCountList);
    w.member("v", r.v);
    w.endObject();
    return w.take();
}

std::string toJson(const SignData& r) {
    JsonWriter w;
    w.beginObject();
    writeList(w, "days", r.days);
    w.member("count", r.count);
    w.endObject();
    return w.take();
}

bool fromJson(std::string_view text, UserData& out, std::string& error) {
    return parseRecord(text, out, error);
}
bool fromJson(std::string_view text, GameData& out, std::string& error) {
    return parseRecord(text, out, error);
}
bool fromJson(std::string_view text, TaskData& out, std::string& error) {
    return parseRecord(text, out, error);
}
bool fromJson(std::string_view text, AdData& out, std::string& error) {
    return parseRecord(text, out, error);
}
bool fromJson(std::string_view text, SignData& out, std::string& error) {
    return parseRecord(text, out, error);
}
