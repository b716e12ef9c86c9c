#pragma once

#include <memory>
#include <string>

#include "cloud/RealtimeDatabase.h"

class AccountService;
namespace engine {
class HttpClient;
}

/// The JSON database of the game's own server (`/v1/db/<path>`), reached with the account's id token.
class HttpRealtimeDatabase final : public RealtimeDatabase {
  public:
    HttpRealtimeDatabase(engine::HttpClient& http, std::string baseUrl, AccountService& account);

    void setRawJson(const std::string& path, std::string json, Done done, Headers extra = {}) override;
    void setString(const std::string& path, const std::string& text, Done done, Headers extra = {}) override;
    void get(const std::string& path, Done done) override;

    /// 1 to 6 segments of 1 to 128 characters [A-Za-z0-9_-], as the server takes them. Anything else
    /// is refused here, before a dot segment could be squashed by the URL parser into another node.
    static bool validPath(const std::string& path);
    static std::string nodeUrl(const std::string& base, const std::string& path) {
        return base + "/v1/db/" + path;
    }

  private:
    void send(bool write, const std::string& path, std::string body, Done done, Headers extra);

    engine::HttpClient& http_;
    std::string base_;
    AccountService& account_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
