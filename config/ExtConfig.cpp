/*
 * Converts id-and-amount records between integer and double forms, looks amounts up by id, draws
 * items by weight and fills numbered placeholders in a text. It keeps no state of its own: random
 * numbers come from the caller's generator and texts from the selected language. The list
 * conversions run their single-record counterparts through mapAll, and both weighted draws share
 * drawByWeight, which leaves the choice to IndexAtWeight.
 */
#include "config/ExtConfig.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/platform/Random.h"

namespace {

// Casting a NaN or an out-of-range double to int is undefined behaviour, so those cases are
// settled before the cast. 2.9 gives 2, -2.9 gives -2, and 3e9 gives 2147483647.
int dropFraction(double amount) {
    if (std::isnan(amount)) return 0;
    const double truncated = std::trunc(amount);
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

template <class Out, class In, class Convert>
std::vector<Out> mapAll(const std::vector<In>& in, Convert convert) {
    std::vector<Out> out;
    out.reserve(in.size());
    for (const In& item : in) out.push_back(convert(item));
    return out;
}

template <class Item>
Item drawByWeight(const std::vector<Item>& items, engine::Random& random) {
    // Must come before the indexing below, because IndexAtWeight returns 0 even for an empty list.
    if (items.empty()) return Item{};
    std::vector<float> weights;
    weights.reserve(items.size());
    float sum = 0;
    for (const Item& item : items) {
        weights.push_back(item.value);
        // Added in list order, as IndexAtWeight does with its running sum, so both meet the same
        // rounding.
        sum += item.value;
    }
    return items[ExtConfig::IndexAtWeight(weights, random.range(0.0f, sum))];
}

}  // namespace

Config::IdNum_Double ExtConfig::ToDouble(const Config::IdNum& pair) {
    return {pair.id, static_cast<double>(pair.num)};
}

std::vector<Config::IdNum_Double> ExtConfig::ToDouble(const std::vector<Config::IdNum>& pairs) {
    return mapAll<Config::IdNum_Double>(pairs, [](const Config::IdNum& p) { return ToDouble(p); });
}

Config::IdNum ExtConfig::ToInt(const Config::IdNum_Double& pair) {
    return {pair.id, dropFraction(pair.num)};
}

std::vector<Config::IdNum> ExtConfig::ToInt(const std::vector<Config::IdNum_Double>& pairs) {
    return mapAll<Config::IdNum>(pairs, [](const Config::IdNum_Double& p) { return ToInt(p); });
}

// The item's `value`, its weight in a draw, is left out of the result.
Config::IdNum_Double ExtConfig::ToIdNum_Double(const Config::IdNumValue_Double& item) {
    return {item.id, static_cast<double>(item.num)};
}

std::vector<Config::IdNum_Double> ExtConfig::ToIdNum_Double(
    const std::vector<Config::IdNumValue_Double>& items) {
    return mapAll<Config::IdNum_Double>(items,
                                        [](const Config::IdNumValue_Double& i) { return ToIdNum_Double(i); });
}

Config::IdNum ExtConfig::ToIdNum(const Config::IdNumValue& item) {
    return {item.id, item.num};
}

std::vector<Config::IdNum> ExtConfig::ToIdNum(const std::vector<Config::IdNumValue>& items) {
    return mapAll<Config::IdNum>(items, [](const Config::IdNumValue& i) { return ToIdNum(i); });
}

// Amounts of repeated ids are not added up: pairs (1, 5) and (1, 3) give 5 for id 1. A result of 0
// may also be a stored amount.
int ExtConfig::GetNumById(const std::vector<Config::IdNum>& pairs, int id) {
    for (const auto& pair : pairs)
        if (pair.id == id) return pair.num;
    return 0;
}

double ExtConfig::GetNumById(const std::vector<Config::IdNum_Double>& pairs, int id) {
    for (const auto& pair : pairs)
        if (pair.id == id) return pair.num;
    return 0;
}

std::size_t ExtConfig::IndexAtWeight(const std::vector<float>& weights, float r) {
    float running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // A value on a boundary goes to the earlier item. Weights 10, 30, 60 run to 10, 40, 100,
        // so r = 10 picks index 0, r = 25 picks 1 and r = 41 picks 2.
        if (r <= running) return i;
    }
    return 0;
}

Config::IdNumValue ExtConfig::GetRandomItemWithWeight(const std::vector<Config::IdNumValue>& items,
                                                      engine::Random& random) {
    return drawByWeight(items, random);
}

Config::IdNumValue_Double ExtConfig::GetRandomItemWithWeight(
    const std::vector<Config::IdNumValue_Double>& items, engine::Random& random) {
    return drawByWeight(items, random);
}

const std::string& ExtConfig::ToLanguage(std::string_view key) {
    return Config::Language::Get(key);
}

std::string ExtConfig::JoinArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}" and no
        // argument is used. A single closing brace is copied as it stands.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // "{n}" or "{n,align:format}": the number picks the argument; the rest is not used here.
        std::size_t close = format.find('}', i);
        std::size_t digitsEnd = i + 1;
        while (digitsEnd < format.size() && std::isdigit(static_cast<unsigned char>(format[digitsEnd])))
            ++digitsEnd;
        // At most three digits pass, which keeps std::stoul below from overflowing. The test for a
        // closing brace comes first: the digits stop at or before it, so format[digitsEnd] is
        // within the text.
        const bool wellFormed =
            close != std::string_view::npos && digitsEnd > i + 1 && digitsEnd - i <= 4 &&
            (format[digitsEnd] == '}' || format[digitsEnd] == ',' || format[digitsEnd] == ':');
        if (!wellFormed) {
            // Only the brace is copied; the scan goes on with the next character, so "{a}" stays
            // "{a}".
            out += c;
            continue;
        }
        const std::size_t index = std::stoul(std::string(format.substr(i + 1, digitsEnd - i - 1)));
        if (index >= args.size()) {
            out.append(format.substr(i, close - i + 1));
        } else {
            out += args[index];
        }
        // Jumps to the closing brace, and the loop steps past it: "{0,5:N1}" with the argument "7"
        // gives just "7". The inserted text is not scanned again, so braces inside an argument
        // stay.
        i = close;
    }
    return out;
}
