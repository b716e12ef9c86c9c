/*
 * Turns records into JSON text and back through one `fields` overload per record type, which hands
 * each member's name and reference to a visitor. `toJson` goes through `writeRecord`, whose
 * `Writing` visitor sends the members to a `JsonWriter`; `fromJson` goes through `parseRecord`,
 * whose `Reading` visitor fills them from a parsed document. For a list of records either visitor
 * calls `fields` again for each item, so nesting needs no code of its own. A new field takes one
 * line in its record's `fields`, provided its type fits one of the visitors' branches.
 */
#include "data/RecordJson.h"

#include <concepts>
#include <type_traits>

#include "data/JsonReader.h"
#include "data/JsonWriter.h"

namespace {

// One field list per record, in field order, walked both to write and to read: the two forms
// cannot drift apart. `Io` is `Writing` or `Reading`; `R` the record, const when writing.

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, IslandData>
void fields(Io& io, R& r) {
    // The quoted names are the saved format. Renaming one makes texts written earlier lose that
    // value, since the old member is then unknown and the new one missing. Order matters only for
    // the output, because reading goes by name.
    io("id", r.id);
    io("treeNumLv", r.treeNumLv);
    io("workerNumLv", r.workerNumLv);
    io("fruitPriceLv", r.fruitPriceLv);
    io("fruitPriceStar", r.fruitPriceStar);
    io("stallLv", r.stallLv);
    io("stallStar", r.stallStar);
}

// The constraint strips const, so one template accepts the const record being written and the
// mutable one being read. It also keeps the overloads apart, as their signatures are otherwise
// identical.
template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, HeroData>
void fields(Io& io, R& r) {
    io("id", r.id);
    io("level", r.level);
    io("islandId", r.islandId);
}

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, Fragment>
void fields(Io& io, R& r) {
    io("propId", r.propId);
    io("num", r.num);
}

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, CountItem>
void fields(Io& io, R& r) {
    io("id", r.id);
    io("count", r.count);
    io("tm", r.tm);
}

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, SignDayData>
void fields(Io& io, R& r) {
    io("dayStr", r.dayStr);
    io("geted", r.geted);
    io("getedAd", r.getedAd);
}

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, UserData>
void fields(Io& io, R& r) {
    io("regTm", r.regTm);
    io("activeTm", r.activeTm);
    io("offlineTm", r.offlineTm);
    io("uid", r.uid);
    io("loginDate", r.loginDate);
    io("dayAdNum", r.dayAdNum);
    io("dayUseDiamond", r.dayUseDiamond);
    io("dayLevelUpCount", r.dayLevelUpCount);
    io("guide", r.guide);
    io("lang", r.lang);
    io("v", r.v);
}

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, GameData>
void fields(Io& io, R& r) {
    // `islandList`, `heroList` and `heroFragmentList` hold records and recurse into the overloads
    // above, whereas `skinList` is a plain list of whole numbers.
    io("islandList", r.islandList);
    io("heroList", r.heroList);
    io("heroFragmentList", r.heroFragmentList);
    io("boatNum", r.boatNum);
    io("skinList", r.skinList);
    io("currentSkin", r.currentSkin);
    io("boatmanNumLv", r.boatmanNumLv);
    io("boatmanSpeedLv", r.boatmanSpeedLv);
    io("boatSpeedLv", r.boatSpeedLv);
    io("diamond", r.diamond);
    io("coin", r.coin);
    io("level", r.level);
    io("exp", r.exp);
    io("v", r.v);
}

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, TaskData>
void fields(Io& io, R& r) {
    io("mainTaskList", r.mainTaskList);
    io("mainDoneTaskList", r.mainDoneTaskList);
    io("dayTaskList", r.dayTaskList);
    io("dayDoneTaskList", r.dayDoneTaskList);
    io("dayStr", r.dayStr);
    io("dayActive", r.dayActive);
    io("v", r.v);
}

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, AdData>
void fields(Io& io, R& r) {
    io("dayStr", r.dayStr);
    io("adCountList", r.adCountList);
    io("v", r.v);
}

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, SignData>
void fields(Io& io, R& r) {
    io("days", r.days);
    io("count", r.count);
}

template <class Io, class R>
requires std::same_as<std::remove_const_t<R>, StatsData>
void fields(Io& io, R& r) {
    io("playTm", r.playTm);
    io("coinEarned", r.coinEarned);
    io("boxNum", r.boxNum);
    io("dayNum", r.dayNum);
    io("dayStr", r.dayStr);
    io("v", r.v);
}

// `bool` counts as arithmetic, so flags take this branch too. A field type that is neither scalar
// nor a list of `std::int32_t` is treated as a list of records by both visitors.
template <class T>
constexpr bool isScalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

/// Writes each field as a member: numbers, flags and texts as they are, whole-number lists as
/// arrays, lists of records as arrays of objects.
struct Writing {
    JsonWriter& w;
    template <class T>
    void operator()(std::string_view name, const T& value) {
        if constexpr (isScalar<T>) {
            w.member(name, value);
        } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
            w.intList(name, value);
        } else {
            // The item type needs its own `fields` overload, or this branch does not compile. An
            // empty list still writes its key, as "islandList":[].
            w.key(name);
            w.beginArray();
            for (const auto& item : value) object(item);
            w.endArray();
        }
    }
    template <class R>
    void object(const R& record) {
        w.beginObject();
        // Passing this same visitor on keeps nested records writing into the one `JsonWriter`,
        // whose comma state carries across the levels.
        fields(*this, record);
        w.endObject();
    }
};

/// Reads each field from its member (default when missing, an error naming the path when of the
/// wrong kind).
struct Reading {
    JsonReader& r;
    template <class T>
    void operator()(const char* name, T& field) {
        if constexpr (isScalar<T> || std::is_same_v<T, std::vector<std::int32_t>>) {
            r.read(name, field);
        } else {
            r.readList(name, field, [](JsonReader& nested, auto& item) {
                // Each item gets a visitor around its own nested reader, so member names are
                // looked up in the item's object and not in the outer record.
                Reading in{nested};
                fields(in, item);
            });
        }
    }
};

template <class Record>
std::string writeRecord(const Record& record, std::size_t reserve) {
    JsonWriter w;
    // Only a size estimate to spare reallocations; a longer text still grows the string as needed.
    w.reserve(reserve);
    Writing out{w};
    out.object(record);
    // Moves the text out, so the writer is finished after this call.
    return w.take();
}

template <class Record>
bool parseRecord(std::string_view text, Record& out, std::string& error) {
    // Clears what an earlier call left, so that after success the caller finds no stale message.
    error.clear();
    // With exceptions off, a syntax error yields a discarded value, which has to be tested before
    // the document is used.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "$: not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "$: expected an object";
        return false;
    }
    // Read into a fresh record: members absent from the text keep their defaults instead of values
    // already in `out`, and a failure halfway leaves `out` as it was.
    Record record{};
    JsonReader reader(doc, "$", error);
    Reading in{reader};
    fields(in, record);
    // `fields` returns nothing and does not stop at a bad member, so the outcome is checked once
    // after the whole walk, before `out` is assigned.
    if (!reader.ok()) return false;
    out = std::move(record);
    return true;
}

}  // namespace

std::string toJson(const UserData& r) {
    return writeRecord(r, 256);
}
std::string toJson(const GameData& r) {
    return writeRecord(
        r, 256 + 110 * r.islandList.size() + 40 * (r.heroList.size() + r.heroFragmentList.size()));
}
std::string toJson(const TaskData& r) {
    return writeRecord(r, 128);
}
std::string toJson(const AdData& r) {
    return writeRecord(r, 64 + 48 * r.adCountList.size());
}
std::string toJson(const SignData& r) {
    // Seven days reserve 32 + 392 = 424 bytes.
    return writeRecord(r, 32 + 56 * r.days.size());
}
std::string toJson(const StatsData& r) {
    return writeRecord(r, 128);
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
bool fromJson(std::string_view text, StatsData& out, std::string& error) {
    return parseRecord(text, out, error);
}
