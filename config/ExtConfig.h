#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/Config.h"

namespace engine {
class Random;
}

// Helpers over the (prop id, amount) pair records: conversions between their integer and double
// forms, amounts by id, weighted draws, and texts of the current language.
class ExtConfig {
  public:
    static Config::IdNum_Double ToDouble(const Config::IdNum& pair);
    static std::vector<Config::IdNum_Double> ToDouble(const std::vector<Config::IdNum>& pairs);
    /// The amount's fraction is dropped (towards zero); amounts beyond 32 bits are clamped.
    static Config::IdNum ToInt(const Config::IdNum_Double& pair);
    static std::vector<Config::IdNum> ToInt(const std::vector<Config::IdNum_Double>& pairs);
    static Config::IdNum_Double ToIdNum_Double(const Config::IdNumValue_Double& item);
    static std::vector<Config::IdNum_Double> ToIdNum_Double(
        const std::vector<Config::IdNumValue_Double>& items);
    static Config::IdNum ToIdNum(const Config::IdNumValue& item);
    static std::vector<Config::IdNum> ToIdNum(const std::vector<Config::IdNumValue>& items);

    /// The amount of the first pair with `id`, or 0.
    static int GetNumById(const std::vector<Config::IdNum>& pairs, int id);
    static double GetNumById(const std::vector<Config::IdNum_Double>& pairs, int id);

    /// One item drawn by its `value` weight; an empty list gives a default item (id 0).
    static Config::IdNumValue GetRandomItemWithWeight(const std::vector<Config::IdNumValue>& items,
                                                      engine::Random& random);
    static Config::IdNumValue_Double GetRandomItemWithWeight(
        const std::vector<Config::IdNumValue_Double>& items, engine::Random& random);
    /// The draw for a given r in [0, sum of weights]: the first index whose running weight sum
    /// reaches r; 0 when rounding leaves none.
    static std::size_t IndexAtWeight(const std::vector<float>& weights, float r);

    /// The current language's text named `key` (empty, with a warning, when there is none).
    static const std::string& ToLanguage(std::string_view key);
    /// Composite formatting: "{0}", "{1}"... replaced by the arguments; "{{" and "}}" are braces.
    /// A placeholder without an argument is left as written.
    static std::string JoinArgs(std::string_view format, const std::vector<std::string>& args);
};
