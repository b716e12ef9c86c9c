/*
 * Reads JSON scalars into fields and notes each mismatch as a message instead of throwing, so one
 * pass can gather many problems. A failed read leaves the field with the value it had before.
 * Messages pile up in the reader until takeErrors hands them over.
 */
#include "config/JsonRecordReader.h"

#include <cmath>
#include <limits>

void JsonRecordReader::error(const std::string& path, const std::string& what) {
    if (errors_.size() >= kMaxErrors) {
        ++dropped_;
        return;
    }
    errors_.push_back(documentName_ + ": " + path + ": " + what);
}

std::vector<std::string> JsonRecordReader::takeErrors() {
    // The moved-from list is cleared because its contents are unspecified after the move. With the
    // count reset too, the reader can go on to collect a fresh set under the same document name.
    std::vector<std::string> out = std::move(errors_);
    if (dropped_ > 0) out.push_back(documentName_ + ": and " + std::to_string(dropped_) + " more errors");
    errors_.clear();
    dropped_ = 0;
    return out;
}

// The words carry their article because they are placed straight after "got " in the messages.
std::string JsonRecordReader::kindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "an unreadable value";
    }
}

// The record overload of read stops on false, so none of that record's fields are touched.
bool JsonRecordReader::expectObject(const nlohmann::json& value, const std::string& path) {
    if (value.is_object()) return true;
    error(path, "expected an object, got " + kindOf(value));
    return false;
}

void JsonRecordReader::read(const nlohmann::json& value, const std::string& path, int& out) {
    if (!value.is_number()) {
        error(path, "expected an integer, got " + kindOf(value));
        return;
    }
    // 3.0 is taken as 3; 2.5 or a value outside 32 bits is a mistake in the document.
    const double number = value.get<double>();
    // The double serves for the checks; large 64-bit integers may be rounded in it, but those are
    // far outside the int range anyway. 2147483648 is whole yet fails `fits`.
    const bool whole = value.is_number_integer() || std::floor(number) == number;
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    if (!whole || !fits) {
        error(path, "expected an integer, got " + value.dump());
        return;
    }
    out = value.is_number_integer() ? static_cast<int>(value.get<std::int64_t>()) : static_cast<int>(number);
}

void JsonRecordReader::read(const nlohmann::json& value, const std::string& path, float& out) {
    // Starts from the field's own value, so when the double overload reports an error and writes
    // nothing, the last line puts the same value back.
    double wide = out;
    read(value, path, wide);
    out = static_cast<float>(wide);
}

void JsonRecordReader::read(const nlohmann::json& value, const std::string& path, double& out) {
    if (!value.is_number()) {
        error(path, "expected a number, got " + kindOf(value));
        return;
    }
    // Integers are accepted too: 3 is read as 3.0.
    out = value.get<double>();
}

void JsonRecordReader::read(const nlohmann::json& value, const std::string& path, std::string& out) {
    if (!value.is_string()) {
        error(path, "expected a string, got " + kindOf(value));
        return;
    }
    out = value.get<std::string>();
}
