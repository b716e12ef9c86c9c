/*
 * Issues and checks tokens that carry their own claims, so checking one needs only the key and the
 * current time. `sign` joins kind, subject and expiry into a payload, encodes it and appends a MAC
 * over the encoded text including the prefix. `verify` walks back in the opposite order and reads
 * the payload only once the MAC matches. The letters in `kindLetter` and `kindFromLetter` must
 * stay in step, or issued tokens stop parsing.
 */
#include "server/TokenSigner.h"

#include <sodium.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace orchard_cloud {

namespace {

constexpr std::string_view kPrefix = "o1.";
// Bounds the decoding and hashing spent on a token before its signature is known to be good.
constexpr std::size_t kMaxTokenLength = 1024;

std::string base64url(const unsigned char* data, std::size_t size) {
    // sodium's encoded length counts the terminating NUL: a 32-byte MAC needs 44 characters of
    // room and leaves 43 after the resize.
    constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string out(sodium_base64_encoded_len(size, variant), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, variant);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

std::optional<std::string> unbase64url(std::string_view text) {
    // Decoded data is never longer than its base64 text, so this size is enough. Decoding must
    // also stop exactly at the end of the text, which rejects trailing characters.
    std::string out(text.size(), '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                          nullptr, &length, &end, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

char kindLetter(TokenKind kind) {
    switch (kind) {
        case TokenKind::Id:
            return 'i';
        case TokenKind::Refresh:
            return 'r';
        case TokenKind::Player:
            return 'p';
    }
    return '?';
}

std::optional<TokenKind> kindFromLetter(char letter) {
    switch (letter) {
        case 'i':
            return TokenKind::Id;
        case 'r':
            return TokenKind::Refresh;
        case 'p':
            return TokenKind::Player;
        default:
            return std::nullopt;
    }
}

/// "<kind>|<subject>|<expiresMs>"
std::optional<TokenClaims> parsePayload(std::string_view payload) {
    // For "i|u1|5000" the bars are at 1 and 4, giving subject "u1" and expiry 5000. Taking the
    // first and last bar lets a subject contain bars itself. A missing bar, or a kind longer than
    // one letter, fails the check on `first`.
    auto first = payload.find('|');
    auto last = payload.rfind('|');
    if (first != 1 || last == first) return std::nullopt;
    auto kind = kindFromLetter(payload[0]);
    if (!kind) return std::nullopt;
    TokenClaims claims{*kind, std::string(payload.substr(2, last - 2)), 0};
    std::string_view expiry = payload.substr(last + 1);
    auto [end, error] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), claims.expiresMs);
    // The whole remainder must be a number that fits 64 bits; "5000x" and an empty expiry are
    // refused.
    if (error != std::errc() || end != expiry.data() + expiry.size() || claims.subject.empty())
        return std::nullopt;
    return claims;
}

}  // namespace

std::string TokenSigner::sign(const TokenClaims& claims) const {
    std::string payload = std::string(1, kindLetter(claims.kind)) + "|" + claims.subject + "|" +
                          std::to_string(claims.expiresMs);
    std::string head = std::string(kPrefix) +
                       base64url(reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(head.data()), head.size(),
                           key_.data());
    return head + "." + base64url(mac, sizeof mac);
}

TokenCheck TokenSigner::verify(const std::string& token, TokenKind expected, std::int64_t nowMs,
                               TokenClaims* claims) const {
    if (token.size() > kMaxTokenLength || token.compare(0, kPrefix.size(), kPrefix) != 0)
        return TokenCheck::Malformed;
    auto dot = token.rfind('.');
    // The prefix itself ends in a dot at index 2, so a token with no later dot is caught here.
    if (dot < kPrefix.size()) return TokenCheck::Malformed;
    std::string_view head(token.data(), dot);
    auto mac = unbase64url(std::string_view(token).substr(dot + 1));
    if (!mac || mac->size() != crypto_auth_hmacsha256_BYTES) return TokenCheck::Malformed;
    // Computed over the text as received, before decoding, and compared in constant time so that
    // timing does not reveal how much of the MAC matched.
    if (crypto_auth_hmacsha256_verify(reinterpret_cast<const unsigned char*>(mac->data()),
                                      reinterpret_cast<const unsigned char*>(head.data()), head.size(),
                                      key_.data()) != 0)
        return TokenCheck::BadSignature;
    auto payload = unbase64url(head.substr(kPrefix.size()));
    if (!payload) return TokenCheck::Malformed;
    auto parsed = parsePayload(*payload);
    if (!parsed) return TokenCheck::Malformed;
    if (parsed->kind != expected) return TokenCheck::WrongKind;
    // The expiry instant is already too late: a token with expiry 5000 fails at nowMs 5000.
    if (nowMs >= parsed->expiresMs) return TokenCheck::Expired;
    // Written only on success; after any other result the caller's object is unchanged.
    if (claims) *claims = *parsed;
    return TokenCheck::Valid;
}

}  // namespace orchard_cloud
