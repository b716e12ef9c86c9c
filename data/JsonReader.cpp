/*
 * Copies members of a JSON object into typed fields and records the first error in a text shared
 * with the nested readers. Once that text is set, `find` returns null and later reads do nothing,
 * so a caller can read all members in a row and check `ok()` once. Fields read before the error
 * keep their new values, so a failed record must be dropped as a whole. The error text must start
 * empty, and it and the JSON object must outlive the reader.
 */
#include "data/JsonReader.h"

#include <cmath>
#include <limits>

const nlohmann::json* JsonReader::find(const char* name) const {
    if (!ok()) return nullptr;
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

void JsonReader::fail(const char* name, const char* what) {
    // Keeps the first error. For path `save.islandList[2]` and member `id` it starts with
    // `save.islandList[2].id:`.
    if (ok()) error_ = path_ + "." + name + ": " + what;
}

bool JsonReader::toInt64(const nlohmann::json& value, std::int64_t& out) {
    if (value.is_number_integer()) {
        // Unsigned values count as integers too, and one above the signed maximum would turn
        // negative in the conversion.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out = value.get<std::int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        // Some writers put whole numbers as 3.0; accept those, refuse fractions and huge values.
        const double d = value.get<double>();
        // The bound lies just below 2^53, up to which a double holds every whole number exactly,
        // so the cast loses nothing: 3.0 gives 3, while 3.5 is refused.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

void JsonReader::read(const char* name, std::int64_t& field) {
    const nlohmann::json* member = find(name);
    if (!member) return;
    std::int64_t v = 0;
    if (!toInt64(*member, v)) return fail(name, "expected a whole number");
    field = v;
}

void JsonReader::read(const char* name, std::int32_t& field) {
    const nlohmann::json* member = find(name);
    if (!member) return;
    std::int64_t v = 0;
    // Reading through 64 bits lets 3000000000 be refused instead of wrapping to a negative number.
    if (!toInt64(*member, v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return fail(name, "expected a 32-bit whole number");
    field = static_cast<std::int32_t>(v);
}

void JsonReader::read(const char* name, double& field) {
    const nlohmann::json* member = find(name);
    if (!member) return;
    if (!member->is_number()) return fail(name, "expected a number");
    field = member->get<double>();
}

void JsonReader::read(const char* name, bool& field) {
    const nlohmann::json* member = find(name);
    if (!member) return;
    if (!member->is_boolean()) return fail(name, "expected true or false");
    field = member->get<bool>();
}

void JsonReader::read(const char* name, std::string& field) {
    const nlohmann::json* member = find(name);
    if (!member) return;
    if (!member->is_string()) return fail(name, "expected a text");
    field = member->get<std::string>();
}

void JsonReader::read(const char* name, std::vector<std::int32_t>& field) {
    const nlohmann::json* member = find(name);
    if (!member) return;
    if (!member->is_array()) return fail(name, "expected an array");
    // Collected aside so that one bad element leaves the field as it was. An empty array is valid
    // and replaces the default with an empty list.
    std::vector<std::int32_t> items;
    items.reserve(member->size());
    for (const auto& element : *member) {
        std::int64_t v = 0;
        if (!toInt64(element, v) || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return fail(name, "expected an array of 32-bit whole numbers");
        items.push_back(static_cast<std::int32_t>(v));
    }
    field = std::move(items);
}
