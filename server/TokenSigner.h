#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orchard_cloud {

enum class TokenKind { Id, Refresh, Player };

struct TokenClaims {
    TokenKind kind = TokenKind::Id;
    std::string subject;  // uid, or player id for player tokens
    std::int64_t expiresMs = 0;
};

enum class TokenCheck { Valid, Malformed, BadSignature, WrongKind, Expired };

/// Self-contained tokens: "o1.<payload>.<mac>", both parts base64url, the MAC an HMAC-SHA256 of
/// "o1.<payload>" under the server's key. Nothing is stored per token.
class TokenSigner {
  public:
    static constexpr std::size_t kKeyBytes = 32;
    using Key = std::array<std::uint8_t, kKeyBytes>;

    explicit TokenSigner(const Key& key) : key_(key) {}

    std::string sign(const TokenClaims& claims) const;

    /// Checks signature first, then kind, then expiry against `nowMs`.
    TokenCheck verify(const std::string& token, TokenKind expected, std::int64_t nowMs,
                      TokenClaims* claims = nullptr) const;

  private:
    Key key_;
};

}  // namespace orchard_cloud
