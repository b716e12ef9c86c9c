#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <semaphore>
#include <string>

namespace orchard_cloud {

/// argon2id cost. The defaults are libsodium's "interactive" limits; tests pass the minimum.
struct PasswordCost {
    std::uint64_t opsLimit = 2;
    std::size_t memLimitBytes = 64u * 1024u * 1024u;
};

/// argon2id through libsodium's crypto_pwhash_str. At most a few hashes run at once, so a burst of
/// sign-ins cannot take the memory of many argon2 passes at the same time.
class PasswordHasher {
  public:
    explicit PasswordHasher(PasswordCost cost);

    /// Throws std::runtime_error when the machine cannot afford the memory.
    std::string hash(const std::string& password);
    bool verify(const std::string& storedHash, const std::string& password);
    /// Spends the same work as a real check; used when the login is unknown, so that timing does
    /// not tell which logins exist.
    void verifyNothing(const std::string& password);

  private:
    PasswordCost cost_;
    std::counting_semaphore<64> slots_;
    std::string dummyHash_;
};

}  // namespace orchard_cloud
