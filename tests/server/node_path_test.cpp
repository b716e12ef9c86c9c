/*
 * Checks the two steps that guard a node path. NodePath::parse turns the text into segments or
 * returns nothing, and NodePath::accessFor then compares those segments with an account's uid to
 * grade the access.
 */
#include <gtest/gtest.h>

#include "server/NodePath.h"

namespace orchard_cloud {
namespace {

TEST(NodePathTest, AcceptsOnlyPlainSegments) {
    struct Case {
        std::string path;
        bool valid;
    };
    // Both limits are tried from each side: six segments pass and seven fail, 128 characters pass
    // and 129 fail. Percent escapes are refused as written, not decoded first. The length 12 keeps
    // the NUL inside the string.
    const Case cases[] = {
        {"UserData/abc123", true},
        {"CountData/2026-12-24/abc", true},
        {"a/b/c/d/e/f", true},
        {"A_z-09", true},
        {std::string(128, 'x'), true},
        {"", false},
        {"/UserData/abc", false},
        {"UserData/abc/", false},
        {"UserData//abc", false},
        {"UserData/..", false},
        {"UserData/.", false},
        {"..", false},
        {"UserData/%2e%2e", false},
        {"UserData/a.b", false},
        {std::string("UserData/a\0b", 12), false},
        {"UserData/a b", false},
        {"UserData\\abc", false},
        {"a/b/c/d/e/f/g", false},
        {std::string(129, 'x'), false},
        {"UserData/\xC3\xA9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NodePath::parse(c.path).has_value(), c.valid) << '"' << c.path << '"';
}

TEST(NodePathTest, AccountReachesOnlyItsOwnNodes) {
    struct Case {
        std::string path;
        NodeAccess access;
    };
    const std::string uid = "u1";
    // The uid must fill a whole segment in the expected place, so "u1x" and a deeper "u1/coin" are
    // both refused, as is CountData without its date segment.
    const Case cases[] = {
        {"UserData/u1", NodeAccess::Own},
        {"GameData/u1", NodeAccess::Own},
        {"TaskData/u1", NodeAccess::Own},
        {"AdData/u1", NodeAccess::Own},
        {"SignData/u1", NodeAccess::Own},
        {"CountData/2026-12-24/u1", NodeAccess::Own},
        {"AccountData/uid2pid/u1", NodeAccess::OwnBinding},
        {"UserData/u2", NodeAccess::Forbidden},
        {"UserData/u1x", NodeAccess::Forbidden},
        {"UserData/u1/coin", NodeAccess::Forbidden},
        {"UserData", NodeAccess::Forbidden},
        {"Secrets/u1", NodeAccess::Forbidden},
        {"CountData/u1", NodeAccess::Forbidden},
        {"CountData/2026-12-24/u2", NodeAccess::Forbidden},
        {"AccountData/uid2pid/u2", NodeAccess::Forbidden},
        {"AccountData/other/u1", NodeAccess::Forbidden},
        {"u1/UserData", NodeAccess::Forbidden},
    };
    for (const Case& c : cases) {
        auto segments = NodePath::parse(c.path);
        // Even the forbidden paths must parse, so each refusal comes from accessFor; stopping here
        // also avoids dereferencing an empty result.
        ASSERT_TRUE(segments) << c.path;
        EXPECT_EQ(NodePath::accessFor(*segments, uid), c.access) << c.path;
    }
}

}  // namespace
}  // namespace orchard_cloud
