#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Reads plain records from JSON and keeps every problem with its JSON path, so a bad document
// is reported exactly ("$.Island[2].unlockCosts[0].num: expected a number, got a string")
// instead of failing somewhere in play. A missing member keeps the field's default; members
// the record does not know are ignored.
class JsonRecordReader {
  public:
    explicit JsonRecordReader(std::string documentName) : documentName_(std::move(documentName)) {}

    void error(const std::string& path, const std::string& what);
    const std::vector<std::string>& errors() const { return errors_; }
    std::vector<std::string> takeErrors();

    /// Reads `value` into `out` (a scalar, text, array or a record with a `readFields` overload).
    void read(const nlohmann::json& value, const std::string& path, int& out);
    void read(const nlohmann::json& value, const std::string& path, float& out);
    void read(const nlohmann::json& value, const std::string& path, double& out);
    void read(const nlohmann::json& value, const std::string& path, std::string& out);
    template <class T>
    void read(const nlohmann::json& value, const std::string& path, std::vector<T>& out);
    template <class T, std::size_t N>
    void read(const nlohmann::json& value, const std::string& path, std::array<T, N>& out);
    template <class Record>
    void read(const nlohmann::json& value, const std::string& path, Record& out);

    /// The member `key` of the object being read, if present.
    class Object {
      public:
        Object(JsonRecordReader& reader, const nlohmann::json& object, const std::string& path)
            : reader_(reader), object_(object), path_(path) {}

        template <class T>
        void field(std::string_view key, T& out) {
            auto member = object_.find(key);
            if (member != object_.end()) reader_.read(*member, path_ + "." + std::string(key), out);
        }

      private:
        JsonRecordReader& reader_;
        const nlohmann::json& object_;
        const std::string& path_;
    };

    /// Checks that `value` is an object; reports it otherwise.
    bool expectObject(const nlohmann::json& value, const std::string& path);
    static std::string kindOf(const nlohmann::json& value);

  private:
    static constexpr std::size_t kMaxErrors = 100;  // a wholly wrong document would flood the log
    std::string documentName_;
    std::vector<std::string> errors_;
    std::size_t dropped_ = 0;
};

template <class T>
void JsonRecordReader::read(const nlohmann::json& value, const std::string& path, std::vector<T>& out) {
    if (!value.is_array()) {
        error(path, "expected an array, got " + kindOf(value));
        return;
    }
    out.assign(value.size(), T{});
    for (std::size_t i = 0; i < value.size(); ++i)
        read(value[i], path + "[" + std::to_string(i) + "]", out[i]);
}

template <class T, std::size_t N>
void JsonRecordReader::read(const nlohmann::json& value, const std::string& path, std::array<T, N>& out) {
    if (!value.is_array() || value.size() != N) {
        error(path, "expected an array of " + std::to_string(N) + ", got " +
                        (value.is_array() ? "an array of " + std::to_string(value.size()) : kindOf(value)));
        return;
    }
    for (std::size_t i = 0; i < N; ++i) read(value[i], path + "[" + std::to_string(i) + "]", out[i]);
}

template <class Record>
void JsonRecordReader::read(const nlohmann::json& value, const std::string& path, Record& out) {
    if (!expectObject(value, path)) return;
    Object object(*this, value, path);
    readFields(object, out);
}
