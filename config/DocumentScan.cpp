/*
 * Walks a JSON text event by event, without building a document, and collects messages about keys
 * repeated within one object and negative numbers outside the signed arrays. The parser calls the
 * handlers in text order, and a stack of frames, one per open container, tells them where they
 * are. Every handler except parse_error returns true, so a problem is noted and the walk goes on.
 */
#include "config/DocumentScan.h"

#include <set>

#include <nlohmann/json.hpp>

namespace {

// Screen offsets of the tutorial's dialog and hand: the only numbers of the document that may be
// negative.
constexpr std::string_view kSignedArrays[] = {"$.Guide[].pos", "$.Guide[].posHand", "$.Guide[].handArea"};

// The document name and the message list are held by reference, so both must outlive the scanner.
// One scanner serves one parse, since nothing resets the stack or the dropped count.
class Scanner : public nlohmann::json_sax<nlohmann::json> {
  public:
    Scanner(const std::string& documentName, std::vector<std::string>& out)
        : name_(documentName), out_(out) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t n) override { return number(n < 0); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t n, const string_t&) override { return number(n < 0); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }

    bool start_object(std::size_t) override {
        frames_.push_back(Frame{false});
        return true;
    }
    bool key(string_t& key) override {
        Frame& frame = frames_.back();
        // The set belongs to one object's frame, so the same key in two sibling objects is no
        // repeat.
        if (!frame.keys.insert(key).second) report(path() + "." + key, "the key is written twice");
        frame.key = key;
        return true;
    }
    bool end_object() override { return endContainer(); }
    bool start_array(std::size_t) override {
        frames_.push_back(Frame{true});
        return true;
    }
    bool end_array() override { return endContainer(); }
    // Returning false ends the parse and makes sax_parse return false, so problems() then skips
    // finish().
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    void finish() {
        if (dropped_ > 0) out_.push_back(name_ + ": and " + std::to_string(dropped_) + " more errors");
    }

  private:
    // One open container. An array uses index and an object uses key and keys; index or key names
    // the child being read.
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };

    bool value() {
        advance();
        return true;
    }
    bool number(bool negative) {
        // Checked before value(), which moves the array index on: a negative second element would
        // otherwise be reported as [2] instead of [1].
        if (negative && !signedAllowed()) report(path() + member(), "must not be negative");
        return value();
    }
    bool endContainer() {
        // Once its frame is gone, the container counts as a finished value of its parent: closing
        // the object at $.Island[2] moves that array's index to 3.
        frames_.pop_back();
        return value();
    }
    // After a member or element is complete, the next element of an array has the next index.
    void advance() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    /// The path of the innermost container, "$.Island[2]".
    std::string path() const { return pathOf(frames_.size()); }
    std::string pathOf(std::size_t depth) const {
        std::string p = "$";
        // A container is located by its parents' frames, so the innermost frame adds no step: with
        // the Island array open in the root object there are two frames and the path is
        // "$.Island".
        for (std::size_t i = 1; i < depth; ++i) p += step(frames_[i - 1]);
        return p;
    }
    /// The step from the innermost container to the value being read.
    std::string member() const { return frames_.empty() ? "" : step(frames_.back()); }
    static std::string step(const Frame& parent) {
        return parent.array ? "[" + std::to_string(parent.index) + "]" : "." + parent.key;
    }
    /// The path with every index left out ("$.Guide[].pos"), for matching against a rule.
    std::string shape() const {
        std::string p = "$";
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i)
            p += frames_[i].array ? "[]" : "." + frames_[i].key;
        return p;
    }
    bool signedAllowed() const {
        // The number must sit directly in a listed array; "pos": -5 has an object as its container
        // and is reported.
        if (frames_.empty() || !frames_.back().array) return false;
        const std::string container = shape();
        for (std::string_view allowed : kSignedArrays)
            if (container == allowed) return true;
        return false;
    }
    void report(const std::string& path, const std::string& what) {
        // finish() may add one line past this limit, so a result holds at most 101 messages.
        if (out_.size() >= DocumentScan::kMaxErrors) {
            ++dropped_;
            return;
        }
        out_.push_back(name_ + ": " + path + ": " + what);
    }

    const std::string& name_;
    std::vector<std::string>& out_;
    std::vector<Frame> frames_;
    std::size_t dropped_ = 0;
};

}  // namespace

std::vector<std::string> DocumentScan::problems(std::string_view text, const std::string& documentName) {
    std::vector<std::string> out;
    Scanner scanner(documentName, out);
    if (nlohmann::json::sax_parse(text.begin(), text.end(), &scanner)) scanner.finish();
    return out;
}
