/*
 * Runs a CloudServer inside the test process and hands out clients for it. The constructor binds,
 * starts a thread that serves and returns once the server is running; the destructor stops and
 * joins it. The storage is borrowed and must outlive this object.
 */
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "ServerTestSupport.h"
#include "server/CloudServer.h"

namespace orchard_cloud::test {

/// A real CloudServer on a free loopback port, with a clock the test moves.
class HttpTestServer {
  public:
    // Port 0 lets the system pick a free port, and the low password cost keeps sign-ups and
    // sign-ins quick.
    static ServerSettings testSettings() {
        ServerSettings settings;
        settings.port = 0;
        settings.threads = 8;
        settings.passwordCost = {1, 8 * 1024};
        return settings;
    }

    HttpTestServer(Storage& storage, ServerSettings settings = testSettings())
        : clock_(1'798'100'000'000), key_(makeKey()), server_(std::move(settings), storage, key_, clock_) {
        // Binding comes before the thread starts, so the port is known by the time anyone can ask
        // for it.
        port_ = server_.bind();
        thread_ = std::thread([this] { server_.serve(); });
        while (!server_.isRunning()) std::this_thread::yield();
    }
    ~HttpTestServer() {
        // stop() has to come first: it ends serve(), without which join() would wait forever.
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    ManualClock& clock() { return clock_; }
    const TokenSigner::Key& key() const { return key_; }

    httplib::Client client() const {
        httplib::Client client("127.0.0.1", port_);
        client.set_url_encode(false);  // paths go out exactly as the test wrote them
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        return client;
    }

  private:
    static TokenSigner::Key makeKey() {
        TokenSigner::Key key{};
        randombytes_buf(key.data(), key.size());
        return key;
    }

    // Members are built in this order, and server_ is constructed from clock_ and key_, so both
    // must stay above it.
    ManualClock clock_;
    TokenSigner::Key key_;
    CloudServer server_;
    int port_ = 0;
    std::thread thread_;
};

struct Session {
    std::string uid;
    std::string idToken;
    std::string refreshToken;
};

inline httplib::Headers bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
}

inline std::string errorCode(const httplib::Result& result) {
    if (!result) return "<no reply>";
    // Parsing without exceptions turns a body that is not JSON into a discarded value, so a test
    // sees a readable mismatch.
    auto body = nlohmann::json::parse(result->body, nullptr, false);
    if (body.is_discarded() || !body.contains("error")) return "<not an error body>";
    return body["error"].value("code", "");
}

}  // namespace orchard_cloud::test
