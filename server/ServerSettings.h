#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "server/PasswordHasher.h"
#include "server/RateLimiter.h"

namespace orchard_cloud {

/// Everything about the HTTP side that a deployment or a test may choose.
struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8787;  // 0 picks a free one
    std::optional<std::string> tlsCertFile;
    std::optional<std::string> tlsKeyFile;
    bool insecureBind = false;  // allow plain HTTP on a non-loopback address
    /// When set, requests coming from this address (a reverse proxy) are rate-limited by the
    /// last address of their X-Forwarded-For instead.
    std::optional<std::string> trustedProxy;

    int threads = 64;  // one per open connection: keep-alive holds a thread
    std::size_t maxBodyBytes = 256 * 1024;
    std::size_t maxBatch = 256;

    PasswordCost passwordCost;
    RateLimit signInPerAccount{10, 30'000};
    RateLimit signInPerAddress{30, 2'000};

    std::int64_t idTokenMs = 3600LL * 1000;
    std::int64_t refreshTokenMs = 30LL * 24 * 3600 * 1000;
    std::int64_t playerTokenMs = 3600LL * 1000;

    bool tls() const { return tlsCertFile.has_value(); }
};

/// "127.0.0.1", any 127.x.y.z, "::1" and "localhost".
bool isLoopbackHost(const std::string& host);

}  // namespace orchard_cloud
