#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// How a database write or read ended; `value` is the node's JSON text on a read ("null" when
/// absent).
struct DatabaseResult {
    bool ok = false;
    std::string error;
    std::string value;
};

/// The hosted realtime JSON database: whole nodes set and read by a path of "/"-separated segments.
/// Completions run on the main thread, each exactly once.
class RealtimeDatabase {
  public:
    using Done = std::function<void(const DatabaseResult&)>;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    virtual ~RealtimeDatabase() = default;
    /// Sets the node to `json`, a JSON text stored as the value it denotes.
    virtual void setRawJson(const std::string& path, std::string json, Done done, Headers extra = {}) = 0;
    /// Sets the node to a JSON string holding `text`.
    virtual void setString(const std::string& path, const std::string& text, Done done,
                           Headers extra = {}) = 0;
    virtual void get(const std::string& path, Done done) = 0;
};
