#pragma once

#include <memory>
#include <string>

#include "server/Clock.h"
#include "server/ServerSettings.h"
#include "server/Storage.h"
#include "server/TokenSigner.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace orchard_cloud {

class PasswordHasher;
class RateLimiter;
class WriteBatcher;

/// The HTTP service: accounts, the JSON database, player accounts and the statistics endpoints,
/// all on one cpp-httplib server. The wire format is docs/cloud-protocol.md.
class CloudServer {
  public:
    CloudServer(ServerSettings settings, Storage& storage, const TokenSigner::Key& key, const Clock& clock);
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    /// Binds the listening socket and returns the port. Throws std::runtime_error when the address
    /// is refused (plain HTTP off loopback), the certificate cannot be loaded or the bind fails.
    int bind();
    /// Serves until `stop`. Call after `bind`.
    void serve();
    void stop();
    bool isRunning() const;

    const ServerSettings& settings() const { return settings_; }

  private:
    struct Auth;

    void installRoutes();
    void signUpAccount(const httplib::Request& req, httplib::Response& res);
    void signInAccount(const httplib::Request& req, httplib::Response& res);
    void refresh(const httplib::Request& req, httplib::Response& res);
    void putNode(const httplib::Request& req, httplib::Response& res);
    void getNode(const httplib::Request& req, httplib::Response& res);
    void signUpPlayer(const httplib::Request& req, httplib::Response& res);
    void signInPlayer(const httplib::Request& req, httplib::Response& res);
    void playerSaves(const httplib::Request& req, httplib::Response& res);
    void serverTime(const httplib::Request& req, httplib::Response& res);
    void countYang(const httplib::Request& req, httplib::Response& res);

    /// The account uid of a valid id token, or an error written to `res`.
    bool authenticate(const httplib::Request& req, httplib::Response& res, std::string& uid);
    bool allowSignIn(const httplib::Request& req, httplib::Response& res, const std::string& accountKey);
    bool allowFromAddress(const httplib::Request& req, httplib::Response& res);
    std::string clientAddress(const httplib::Request& req) const;
    void sendSession(httplib::Response& res, const std::string& uid);

    ServerSettings settings_;
    Storage& storage_;
    TokenSigner signer_;
    const Clock& clock_;
    std::unique_ptr<PasswordHasher> hasher_;
    std::unique_ptr<RateLimiter> perAccount_;
    std::unique_ptr<RateLimiter> perAddress_;
    std::unique_ptr<WriteBatcher> batcher_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace orchard_cloud
