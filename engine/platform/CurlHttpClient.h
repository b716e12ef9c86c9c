#pragma once

#include <memory>

#include "engine/platform/HttpClient.h"

namespace engine {

/// HttpClient over libcurl's multi interface: `update` does the non-blocking part of every transfer
/// (name lookups run on libcurl's own resolver threads) and finishes those that are done.
class CurlHttpClient final : public HttpClient {
  public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpCall call, Completion done) override;
    void update() override;
    std::size_t inFlight() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
