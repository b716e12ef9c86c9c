#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The reply envelope of the statistics endpoints: `ret` 1 means success, `data` is a JSON document
/// written as a JSON string.
struct RequestRet {
    std::int32_t ret = 0;
    std::string msg;
    std::string data;
};

/// Reads an envelope; false (and `out` untouched) when the text is not one.
bool fromJson(std::string_view text, RequestRet& out, std::string& error);

/// The server's day and time, the `data` of "/bjTm".
struct ServerTm {
    std::string ymd;
    std::int64_t now = 0;
};

bool fromJson(std::string_view text, ServerTm& out, std::string& error);
