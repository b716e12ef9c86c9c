// What the per-frame step of the HTTP client costs the main thread: with nothing in flight, and with
// many requests waiting on a server that accepts and does not answer (the slow-server case).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/platform/CurlHttpClient.h"

namespace {

/// Accepts every connection and never answers; closes them all when it goes.
class SilentServer {
  public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 512);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) return;
                clients_.push_back(client);
            }
        });
    }
    ~SilentServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
        for (int c : clients_) ::close(c);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v1/db/GameData/u"; }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> clients_;
};

void BM_UpdateWithRequestsWaiting(benchmark::State& state) {
    SilentServer server;
    engine::CurlHttpClient client;
    const auto waiting = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < waiting; ++i) {
        engine::HttpCall call;
        call.method = engine::HttpCall::Method::Put;
        call.url = server.url();
        call.body = R"({"coin":1})";
        call.timeoutMs = 600000;
        client.send(call, [](const engine::HttpAnswer&) {});
    }
    // Let every connection open first: what is measured is the steady per-frame step.
    for (int i = 0; i < 200; ++i) {
        client.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) client.update();
    state.counters["in_flight"] = static_cast<double>(client.inFlight());
}
BENCHMARK(BM_UpdateWithRequestsWaiting)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
