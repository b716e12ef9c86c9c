#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// Reads the members of one JSON object into a record. A missing member keeps the field's default and
/// an unknown member is ignored; a member of the wrong kind (a text where a number belongs, a number
/// out of the field's range, a null) is an error that names its path, and the caller treats the whole
/// text as unreadable rather than guessing.
class JsonReader {
  public:
    JsonReader(const nlohmann::json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    bool ok() const { return error_.empty(); }
    const std::string& path() const { return path_; }

    void read(const char* name, std::int32_t& field);
    void read(const char* name, std::int64_t& field);
    void read(const char* name, double& field);
    void read(const char* name, bool& field);
    void read(const char* name, std::string& field);
    void read(const char* name, std::vector<std::int32_t>& field);

    /// A list of nested records; `readItem(JsonReader&, T&)` reads one element.
    template <class T, class ReadItem>
    void readList(const char* name, std::vector<T>& field, ReadItem readItem) {
        const nlohmann::json* member = find(name);
        if (!member) return;
        if (!member->is_array()) return fail(name, "expected an array");
        std::vector<T> items;
        items.reserve(member->size());
        for (std::size_t i = 0; i < member->size() && ok(); ++i) {
            const nlohmann::json& element = (*member)[i];
            const std::string elementPath = path_ + "." + name + "[" + std::to_string(i) + "]";
            if (!element.is_object()) {
                error_ = elementPath + ": expected an object";
                return;
            }
            T item{};
            JsonReader nested(element, elementPath, error_);
            readItem(nested, item);
            items.push_back(std::move(item));
        }
        if (ok()) field = std::move(items);
    }

  private:
    const nlohmann::json* find(const char* name) const;
    void fail(const char* name, const char* what);
    static bool toInt64(const nlohmann::json& value, std::int64_t& out);

    const nlohmann::json& object_;
    std::string path_;
    std::string& error_;
};
