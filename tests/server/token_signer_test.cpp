/*
 * Checks that a signed token gives back its claims and that altered, expired, wrong-kind or
 * malformed tokens are refused with the matching TokenCheck. The tests sign with one fixed key,
 * damage copies of the result as plain strings, and pass them to verify with a chosen expected
 * kind and time. No clock is involved, so the expiry boundary is tested to the millisecond.
 */
#include <gtest/gtest.h>

#include "server/TokenSigner.h"

namespace orchard_cloud {
namespace {

TokenSigner::Key keyOf(std::uint8_t fill) {
    TokenSigner::Key key{};
    key.fill(fill);
    return key;
}

TEST(TokenSignerTest, ValidTokenCarriesItsClaims) {
    TokenSigner signer(keyOf(1));
    std::string token = signer.sign({TokenKind::Id, "uid-1", 5000});
    TokenClaims claims;
    // 4999 is the last millisecond before the expiry of 5000; the table below shows that 5000
    // itself is already Expired.
    ASSERT_EQ(signer.verify(token, TokenKind::Id, 4999, &claims), TokenCheck::Valid);
    EXPECT_EQ(claims.subject, "uid-1");
    EXPECT_EQ(claims.expiresMs, 5000);
}

TEST(TokenSignerTest, RefusesEveryWrongToken) {
    TokenSigner signer(keyOf(1));
    TokenSigner otherKey(keyOf(2));
    std::string good = signer.sign({TokenKind::Id, "uid-1", 5000});
    std::string flipped = good;
    // The replacement differs from whatever character stands there, so the token really changes.
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    std::string macFlipped = good;
    macFlipped.back() = macFlipped.back() == 'A' ? 'B' : 'A';
    // The other uid's payload glued to this token's MAC.
    std::string otherUid = signer.sign({TokenKind::Id, "uid-2", 5000});
    // Both halves come from the same key and are well formed, so the refusal has to come from
    // checking the MAC against the payload.
    std::string spliced = otherUid.substr(0, otherUid.rfind('.')) + good.substr(good.rfind('.'));

    struct Case {
        const char* name;
        std::string token;
        TokenKind expected;
        std::int64_t now;
        TokenCheck check;
    };
    // Rows that are not about expiry use time 0, so lateness cannot be the reason for their
    // refusal.
    const Case cases[] = {
        {"expired at the instant", good, TokenKind::Id, 5000, TokenCheck::Expired},
        {"expired later", good, TokenKind::Id, 9'000'000, TokenCheck::Expired},
        {"other key", otherKey.sign({TokenKind::Id, "uid-1", 5000}), TokenKind::Id, 0,
         TokenCheck::BadSignature},
        {"payload changed", flipped, TokenKind::Id, 0, TokenCheck::BadSignature},
        {"mac changed", macFlipped, TokenKind::Id, 0, TokenCheck::BadSignature},
        {"spliced", spliced, TokenKind::Id, 0, TokenCheck::BadSignature},
        {"refresh as id", signer.sign({TokenKind::Refresh, "uid-1", 5000}), TokenKind::Id, 0,
         TokenCheck::WrongKind},
        {"player as id", signer.sign({TokenKind::Player, "p-1", 5000}), TokenKind::Id, 0,
         TokenCheck::WrongKind},
        {"empty", "", TokenKind::Id, 0, TokenCheck::Malformed},
        {"garbage", "not-a-token", TokenKind::Id, 0, TokenCheck::Malformed},
        {"no mac", "o1.abc", TokenKind::Id, 0, TokenCheck::Malformed},
        {"huge", "o1." + std::string(5000, 'a') + ".b", TokenKind::Id, 0, TokenCheck::Malformed},
    };
    for (const Case& c : cases) EXPECT_EQ(signer.verify(c.token, c.expected, c.now), c.check) << c.name;
}

}  // namespace
}  // namespace orchard_cloud
