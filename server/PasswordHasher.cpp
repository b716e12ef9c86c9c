/*
 * Hashes and checks passwords with libsodium's argon2id. hash and verify each hold one of a fixed
 * number of slots while they compute, and further callers block until one is free. verifyNothing
 * goes through verify and so takes its slot there.
 */
#include "server/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace orchard_cloud {

namespace {

// At 64 MiB a hash, four slots bound the memory to 256 MiB. The value must not exceed the
// semaphore's maximum of 64.
constexpr std::ptrdiff_t kConcurrentHashes = 4;

class SlotGuard {
  public:
    explicit SlotGuard(std::counting_semaphore<64>& slots) : slots_(slots) { slots_.acquire(); }
    ~SlotGuard() { slots_.release(); }
    SlotGuard(const SlotGuard&) = delete;
    SlotGuard& operator=(const SlotGuard&) = delete;

  private:
    std::counting_semaphore<64>& slots_;
};

}  // namespace

PasswordHasher::PasswordHasher(PasswordCost cost) : cost_(cost), slots_(kConcurrentHashes) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    if (cost_.opsLimit < crypto_pwhash_OPSLIMIT_MIN) cost_.opsLimit = crypto_pwhash_OPSLIMIT_MIN;
    if (cost_.memLimitBytes < crypto_pwhash_MEMLIMIT_MIN) cost_.memLimitBytes = crypto_pwhash_MEMLIMIT_MIN;
    unsigned char seed[16];
    randombytes_buf(seed, sizeof seed);
    // Made last, because hash() needs libsodium started, the slots built and the cost raised to
    // the library's minimum.
    dummyHash_ = hash(std::string(reinterpret_cast<const char*>(seed), sizeof seed));
}

std::string PasswordHasher::hash(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    SlotGuard slot(slots_);
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost_.opsLimit, cost_.memLimitBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

// The cost comes from the stored string, so changed settings affect new hashes and leave old ones
// verifiable.
bool PasswordHasher::verify(const std::string& storedHash, const std::string& password) {
    SlotGuard slot(slots_);
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyNothing(const std::string& password) {
    (void)verify(dummyHash_, password);
}

}  // namespace orchard_cloud
