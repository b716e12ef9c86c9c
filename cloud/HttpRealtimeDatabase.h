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

    /// Each segment percent-encoded; the server refuses anything outside its own path rules anyway.
    static std::string nodeUrl(const std::string& base, const std::string& path);

  private:
    void send(bool write, const std::string& path, std::string body, Done done, Headers extra);

    engine::HttpClient& http_;
    std::string base_;
    AccountService& account_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
