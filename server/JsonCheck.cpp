/*
 * Checks JSON text with nlohmann's SAX parser, which reports events to DepthCheck instead of
 * building a tree. Syntax is the parser's work and the nesting limit is DepthCheck's; a false from
 * either ends the parse and becomes the result.
 */
#include "server/JsonCheck.h"

#include <nlohmann/json.hpp>

namespace orchard_cloud {

namespace {

/// Walks the document without building it; fails as soon as it nests too deep.
class DepthCheck final : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // With maxDepth 2, "[[1]]" passes and "[[[1]]]" stops at its third bracket. Objects and arrays
    // share the one counter.
    bool start_object(std::size_t) override { return ++depth_ <= maxDepth_; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --depth_ >= 0; }
    bool start_array(std::size_t) override { return ++depth_ <= maxDepth_; }
    bool end_array() override { return --depth_ >= 0; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

bool isValidJson(std::string_view text, int maxDepth) {
    DepthCheck check(maxDepth);
    // The last argument is strict mode, which refuses anything but white space after the value.
    return nlohmann::json::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json,
                                     true);
}

}  // namespace orchard_cloud
