/*
 * Runs the curl client against small servers on the loopback address, so no outside network is
 * needed. Each server has its own thread and port, records the last request and sends a fixed
 * reply. Tests queue calls with send() and then drive them with update(); once nothing is in
 * flight, the callbacks have filled in the results to check. The encoding test needs no server.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/CurlHttpClient.h"

namespace {

/// A one-connection-at-a-time loopback server that answers every request with `reply`, or, with an
/// empty reply, accepts and never answers.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname() reads back below, so
        // several servers can run at once.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when all members are initialised and the socket is listening, because
        // serve() uses them at once.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // Set before the shutdown, so that a server thread holding a connection without answering
        // sees it within about 5 ms. The shutdown ends a waiting accept(), and join() keeps the
        // members alive until serve() has returned.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string lastRequest() const {
        std::lock_guard guard(lock_);
        return last_;
    }

  private:
    void serve() {
        while (!stop_) {
            int client = ::accept(fd_, nullptr, nullptr);
            // Reached when the destructor shuts the socket down; returning lets join() finish.
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            // Headers, then the body its Content-Length names.
            while (request.find("\r\n\r\n") == std::string::npos) {
                // A request may arrive in pieces, so reading goes on until the blank line after
                // the headers. Zero means the client closed the connection, a negative value an
                // error.
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            {
                std::lock_guard guard(lock_);
                last_ = request;
            }
            if (reply_.empty()) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } else {
                ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Guards last_, which the server thread writes and the test thread reads. Mutable so that the
    // const getter can lock it.
    mutable std::mutex lock_;
    std::string last_;
};

/// Updates the client until nothing is in flight (bounded, so a fault fails instead of hanging).
void drain(engine::HttpClient& client) {
    // 4000 rounds of 2 ms allow at least 8 seconds, far more than the 400 ms timeouts used below.
    for (int i = 0; i < 4000 && client.inFlight() > 0; ++i) {
        client.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

TEST(HttpClient, UrlEncodingKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Encoding works on bytes: é is two bytes in UTF-8 and becomes %C3%A9. The explicit length 2
    // keeps the zero byte, which would otherwise end the string.
    const std::vector<Case> cases = {
        {"abcXYZ019-_.~", "abcXYZ019-_.~"}, {"a b&c=d", "a%20b%26c%3Dd"},
        {"/?#%+", "%2F%3F%23%25%2B"},       {"é", "%C3%A9"},
        {std::string("\0x", 2), "%00x"},    {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::HttpClient::urlEncode(c.in), c.out) << c.in;
    EXPECT_EQ(engine::HttpClient::formEncode({{"a", "1"}, {"b c", "&"}}), "a=1&b%20c=%26");
}

TEST(CurlHttpClient, EveryOutcomeCompletesOnceAndReleasesTheTransfer) {
    LoopbackServer ok(
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nRetry-After: 7\r\nConnection: close\r\n\r\nhi");
    LoopbackServer notFound("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    LoopbackServer silent("");
    // A port that was free a moment ago: nothing listens there.
    int closedPort = 0;
    {
        LoopbackServer probe("x");
        // The server offers its port only inside the URL, so the fixed prefix is cut off and the
        // digits are parsed.
        closedPort = std::stoi(probe.url("").substr(std::string("http://127.0.0.1:").size()));
    }

    struct Case {
        const char* name;
        std::string url;
        engine::HttpCall::Method method;
        // 0 stands for no HTTP answer at all; such a case must carry an error text instead.
        long expectedStatus;
        std::string expectedBody;
    };
    const std::vector<Case> cases = {
        {"200 with a body", ok.url("/a?x=1"), engine::HttpCall::Method::Get, 200, "hi"},
        {"404", notFound.url("/b"), engine::HttpCall::Method::Put, 404, ""},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", engine::HttpCall::Method::Post, 0,
         ""},
        {"no answer: the timeout ends it", silent.url("/slow"), engine::HttpCall::Method::Get, 0, ""},
    };
    engine::CurlHttpClient client;
    std::vector<int> completions(cases.size(), 0);
    // Both vectors get their full size before the first send, because callbacks write by index in
    // whatever order the transfers end. Counting completions, not just flagging them, catches a
    // callback that runs twice.
    std::vector<engine::HttpAnswer> answers(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        engine::HttpCall call;
        call.method = cases[i].method;
        call.url = cases[i].url;
        call.body = "{\"k\":1}";
        call.headers = {{"Content-Type", "application/json"}};
        call.timeoutMs = 400;
        // i is copied because the callback runs later, when the loop variable has changed or is
        // gone.
        client.send(call, [&, i](const engine::HttpAnswer& answer) {
            ++completions[i];
            answers[i] = answer;
        });
    }
    // Nothing may complete inside send(), so even the refused call is still counted here.
    EXPECT_EQ(client.inFlight(), cases.size()) << "all in flight at once";
    drain(client);
    EXPECT_EQ(client.inFlight(), 0u);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(completions[i], 1);
        EXPECT_EQ(answers[i].status, cases[i].expectedStatus);
        EXPECT_EQ(answers[i].body, cases[i].expectedBody);
        if (cases[i].expectedStatus == 0) {
            EXPECT_FALSE(answers[i].error.empty());
        }
    }
    // The server sends Retry-After, so this also checks that header names are matched without
    // regard to case.
    EXPECT_EQ(answers[0].header("retry-after"), "7");
    EXPECT_NE(ok.lastRequest().find("GET /a?x=1 HTTP/1.1"), std::string::npos);
    EXPECT_NE(notFound.lastRequest().find("PUT /b HTTP/1.1"), std::string::npos);
    EXPECT_NE(notFound.lastRequest().find("Content-Type: application/json"), std::string::npos);
}

TEST(CurlHttpClient, DestroyingTheClientDropsTransfersWithoutCallingThem) {
    LoopbackServer silent("");
    // Lives outside the block so that it can be read after the client is gone.
    int calls = 0;
    {
        engine::CurlHttpClient client;
        engine::HttpCall call;
        call.url = silent.url("/never");
        client.send(call, [&](const engine::HttpAnswer&) { ++calls; });
        // Gives the transfer a chance to begin. The server never answers, so it is still
        // unfinished when the client is destroyed.
        client.update();
    }
    EXPECT_EQ(calls, 0);
}
