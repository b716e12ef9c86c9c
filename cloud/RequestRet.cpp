/*
 * Reads two small reply types from JSON text. Both fromJson overloads fill a local value through
 * readObject and move it to the caller only after every read has succeeded, so a failed read never
 * leaves a half-filled result.
 */
#include "cloud/RequestRet.h"

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"

namespace {
template <class Read>
bool readObject(std::string_view text, std::string& error, Read read) {
    // Parsing does not throw: an empty or broken text gives a discarded value, which fails the
    // object test just as "[1]" does.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        error = "$: expected a JSON object";
        return false;
    }
    error.clear();
    JsonReader reader(doc, "$", error);
    read(reader);
    return reader.ok();
}
}  // namespace

bool fromJson(std::string_view text, RequestRet& out, std::string& error) {
    RequestRet parsed;
    if (!readObject(text, error, [&](JsonReader& r) {
            r.read("ret", parsed.ret);
            r.read("msg", parsed.msg);
            r.read("data", parsed.data);
        }))
        return false;
    out = std::move(parsed);
    return true;
}

bool fromJson(std::string_view text, ServerTm& out, std::string& error) {
    ServerTm parsed;
    if (!readObject(text, error, [&](JsonReader& r) {
            r.read("ymd", parsed.ymd);
            r.read("now", parsed.now);
        }))
        return false;
    out = std::move(parsed);
    return true;
}
