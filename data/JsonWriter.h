#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Writes compact JSON straight into a text, members in the order they are written. Saving a record
/// happens on every coin change, so this skips building a document tree.
/// Doubles are written in their shortest form that reads back to the same value; texts that are not
/// valid UTF-8 have the bad bytes replaced, so the output always parses.
class JsonWriter {
  public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);

    void value(std::int64_t number);
    void value(std::int32_t number) { value(static_cast<std::int64_t>(number)); }
    void value(double number);
    void value(bool flag);
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }

    template <class T>
    void member(std::string_view name, const T& v) {
        key(name);
        value(v);
    }
    template <class T>
    void intList(std::string_view name, const std::vector<T>& list) {
        key(name);
        beginArray();
        for (const T& item : list) value(item);
        endArray();
    }

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }
    void reserve(std::size_t n) { out_.reserve(n); }

  private:
    void separate();

    std::string out_;
    bool afterValue_ = false;  // a comma is due before the next element of the open container
};
