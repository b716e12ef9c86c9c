/*
 * Derives a repeatable account address from a machine id and makes random passwords, both with
 * libsodium. The address depends only on its three inputs, so the same inputs lead to the same
 * account, and changing one of them leads to another.
 */
#include "cloud/DeviceAccount.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace {
void initSodiumOnce() {
    // Thread-safe and idempotent; it only fails when the system has no usable random source.
    static const int ready = sodium_init();
    // sodium_init returns 1 when the library was already started, so only negative values are
    // failures.
    if (ready < 0) throw std::runtime_error("libsodium cannot start");
}
}  // namespace

std::string DeviceAccount::email(std::string_view machineId, std::string_view hashKey,
                                 std::string_view mailDomain) {
    if (machineId.empty() || mailDomain.empty()) return {};
    initSodiumOnce();
    std::array<unsigned char, 16> digest{};
    // BLAKE2b takes keys of 16 to 64 bytes; a key of any length is hashed to 32 first.
    std::array<unsigned char, crypto_generichash_KEYBYTES> key{};
    crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(hashKey.data()),
                       hashKey.size(), nullptr, 0);
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(machineId.data()),
                       machineId.size(), key.data(), key.size());
    // Two hex digits for each of the 16 bytes plus the closing zero, 33 in all.
    std::array<char, 16 * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data()) + "@" + std::string(mailDomain);
}

std::string DeviceAccount::newPassword() {
    initSodiumOnce();
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    // The length includes the closing zero: 30 bytes give 40 characters, the last 2 give 3, and
    // the zero makes 44.
    std::array<char, sodium_base64_ENCODED_LEN(32, kVariant)> text{};
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kVariant);
    // Unlike a plain memset, this is not optimised away although the buffer is not read again.
    sodium_memzero(bytes.data(), bytes.size());
    return std::string(text.data());
}
