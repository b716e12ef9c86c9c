/*
 * Drives requests through a scripted client, from the address or body that goes out to the
 * callback that gets the parsed envelope. The fixture installs the client before each test and
 * takes it away afterwards. With a client in place, get and post only send; the answer comes in
 * http.update() once a responder is set, so a test can look at the state in between. liveCount()
 * and inFlight() show whether a request is still waiting or has been cleaned up.
 */
#include <gtest/gtest.h>

#include "CloudTestSupport.h"
#include "cloud/ExtHttpRequest.h"
#include "cloud/HttpRequest.h"
#include "framework/LogCapture.h"

namespace {

class HttpRequestTest : public CloudTest {
  protected:
    void SetUp() override {
        CloudTest::SetUp();
        HttpRequest::useClient(&http);
    }
    void TearDown() override {
        // Taken away before the base class tears down, because HttpRequest was given a plain
        // pointer to the fixture's client, which does not outlive the test.
        HttpRequest::useClient(nullptr);
        CloudTest::TearDown();
    }
};

// The data member is JSON text inside a JSON string, hence the escaped quotes. It takes two
// parses: one for the envelope, and a later one for the payload. The time in it is far beyond 32
// bits, so it also shows that the number is read in full width.
const char* kEnvelope = R"({"ret":1,"msg":"","data":"{\"ymd\":\"2026-12-24\",\"now\":1798100000000}"})";

}  // namespace

TEST_F(HttpRequestTest, GetAddressEncodesArgumentsInInsertionOrder) {
    struct Case {
        const char* name;
        std::optional<HttpRequest::ArgList> args;
        std::string expected;
    };
    // A missing list and an empty one are different inputs, but neither may leave a "?" behind.
    // Encoding works on the UTF-8 bytes, in names as well as values: "é" is the two bytes C3 A9
    // and becomes %C3%A9.
    const std::vector<Case> cases = {
        {"no map: the bare address", std::nullopt, "http://s/bjTm"},
        {"empty map adds nothing", HttpRequest::ArgList{}, "http://s/bjTm"},
        {"insertion order kept", HttpRequest::ArgList{{"b", "2"}, {"a", "1"}}, "http://s/bjTm?b=2&a=1"},
        {"a→1, b→2", HttpRequest::ArgList{{"a", "1"}, {"b", "2"}}, "http://s/bjTm?a=1&b=2"},
        // Sent raw, "&" and "=" inside a value would make new arguments.
        {"reserved characters encoded", HttpRequest::ArgList{{"q", "x&y=z w"}, {"名", "é"}},
         "http://s/bjTm?q=x%26y%3Dz%20w&%E5%90%8D=%C3%A9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the call of the row before, so that index 0 below is the call of this row.
        http.clearSent();
        HttpRequest::instance()->get("http://s/bjTm", c.args, nullptr);
        ASSERT_EQ(http.sent().size(), 1u);
        EXPECT_EQ(http.sent()[0].url, c.expected);
        EXPECT_EQ(http.sent()[0].method, engine::HttpCall::Method::Get);
        // No responder is set in this test, so the request is still waiting; failing it here keeps
        // it out of the next row.
        http.failAll();
    }
}

TEST_F(HttpRequestTest, PostSendsFormFieldsOrAnEmptyBody) {
    HttpRequest::instance()->post("http://s/countYang", std::nullopt, nullptr);
    HttpRequest::instance()->post(
        "http://s/countYang", HttpRequest::ArgList{{"uid", "u 1"}, {"type", "adRemoveUse"}, {"level", "2"}},
        nullptr);
    ASSERT_EQ(http.sent().size(), 2u);
    EXPECT_EQ(http.sent()[0].method, engine::HttpCall::Method::Post);
    EXPECT_EQ(http.sent()[0].body, "");
    // A space is sent as %20 here too, not as the "+" that form bodies often use.
    EXPECT_EQ(http.sent()[1].body, "uid=u%201&type=adRemoveUse&level=2");
    EXPECT_EQ(http.sent()[1].headers.back(),
              (std::pair<std::string, std::string>{"Content-Type", "application/x-www-form-urlencoded"}));
    http.failAll();
}

TEST_F(HttpRequestTest, OnlyA200EnvelopeReachesTheCallbackAndNoRequestIsLeftBehind) {
    struct Case {
        const char* name;
        engine::HttpAnswer answer;
        bool called;
        std::int32_t ret;
        std::string logLine;
    };
    // Delivery needs both status 200 and a body that parses as an envelope. The 500 row therefore
    // fails with a valid body, and the last two rows fail with a good status. The ret value plays
    // no part in this: 0 is delivered like 1, so a callback has to look at it. An unreachable
    // server is logged with status 0.
    const std::vector<Case> cases = {
        {"200 envelope", engine::ScriptedHttpClient::reply(200, kEnvelope), true, 1, ""},
        {"ret 0 still reaches the callback",
         engine::ScriptedHttpClient::reply(200, R"({"ret":0,"msg":"no","data":""})"), true, 0, ""},
        {"404", engine::ScriptedHttpClient::reply(404, "{}"), false, 0, "请求失败:http://s/bjTm[404]"},
        {"500", engine::ScriptedHttpClient::reply(500, kEnvelope), false, 0, "请求失败:http://s/bjTm[500]"},
        {"network error", engine::ScriptedHttpClient::unreachable(), false, 0, "请求失败:http://s/bjTm[0]"},
        {"200 that is no envelope", engine::ScriptedHttpClient::reply(200, "<html>"), false, 0,
         "请求失败:http://s/bjTm[200]"},
        {"200 with a wrong member kind", engine::ScriptedHttpClient::reply(200, R"({"ret":"1"})"), false, 0,
         "请求失败:http://s/bjTm[200]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        int calls = 0;
        RequestRet seen;
        {
            // The inner scope drops the test's own pointer before any answer has come. The count
            // of 1 after it shows that a waiting request stays alive without its caller.
            auto request = HttpRequest::instance();
            request->get("http://s/bjTm", std::nullopt, [&](const RequestRet& ret) {
                ++calls;
                seen = ret;
            });
        }
        EXPECT_EQ(HttpRequest::liveCount(), 1u);
        // Set only after the live count was checked; the update that follows then answers, runs
        // the callback and releases the request.
        http.setResponder(
            [&](const engine::HttpCall&) { return std::optional<engine::HttpAnswer>(c.answer); });
        http.update();
        EXPECT_EQ(calls, c.called ? 1 : 0);
        if (c.called) {
            EXPECT_EQ(seen.ret, c.ret);
        }
        if (!c.logLine.empty()) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        EXPECT_EQ(HttpRequest::liveCount(), 0u);
        EXPECT_EQ(http.inFlight(), 0u);
    }
}

TEST_F(HttpRequestTest, PostLogsTheReplyWithItsArgumentsOrTheFailure) {
    LogCapture log;
    // The form body picks the answer: level 1 gets an envelope and level 2 a 403, so a single
    // update covers both outcomes.
    http.setResponder([](const engine::HttpCall& call) {
        return std::optional<engine::HttpAnswer>(
            call.body.find("level=1") != std::string::npos
                ? engine::ScriptedHttpClient::reply(200, R"({"ret":1,"msg":"ok","data":"d"})")
                : engine::ScriptedHttpClient::reply(403, "{}"));
    });
    std::string data;
    HttpRequest::instance()->post("http://s/countYang", HttpRequest::ArgList{{"uid", "u"}, {"level", "1"}},
                                  [&](const RequestRet& ret) { data = ret.data; });
    HttpRequest::instance()->post("http://s/countYang", HttpRequest::ArgList{{"uid", "u"}, {"level", "2"}},
                                  [&](const RequestRet&) { FAIL() << "a 403 reached the callback"; });
    http.update();
    EXPECT_EQ(data, "d");
    // Both posts go to the same address, so the arguments in the last brackets are what tells
    // their log lines apart.
    EXPECT_TRUE(log.contains(R"(请求返回:{"ret":1,"msg":"ok","data":"d"}[uid=u&level=1])"));
    EXPECT_TRUE(log.contains("请求失败:http://s/countYang[403][uid=u&level=2]"));
    EXPECT_EQ(HttpRequest::liveCount(), 0u);
}

TEST_F(HttpRequestTest, ManyRequestsInFlightEachGetTheirOwnReply) {
    std::vector<std::string> seen;
    // Each callback takes i by value, since the loop variable is gone when it runs. It joins its
    // own number to the one in the reply, so request 3 gives "33" if matched and something like
    // "34" if replies were mixed up.
    for (int i = 0; i < 5; ++i)
        HttpRequest::instance()->get(
            "http://s/n", HttpRequest::ArgList{{"i", std::to_string(i)}},
            [&seen, i](const RequestRet& ret) { seen.push_back(std::to_string(i) + ret.msg); });
    EXPECT_EQ(http.inFlight(), 5u);
    http.setResponder([](const engine::HttpCall& call) {
        // The last character of the address is the argument's value, which works because the
        // numbers 0 to 4 have one digit.
        const std::string i = call.url.substr(call.url.size() - 1);
        return std::optional<engine::HttpAnswer>(
            engine::ScriptedHttpClient::reply(200, R"({"ret":1,"msg":")" + i + R"(","data":""})"));
    });
    http.update();
    EXPECT_EQ(seen, (std::vector<std::string>{"00", "11", "22", "33", "44"}));
}

TEST_F(HttpRequestTest, WithoutAClientEveryRequestFailsAtOnce) {
    // Undoes what SetUp installed. The failure then happens inside get() itself, so the log line
    // and the count of 0 can be checked without an update, and the callback is dropped unused.
    HttpRequest::useClient(nullptr);
    LogCapture log;
    bool called = false;
    HttpRequest::instance()->get("http://s/bjTm", std::nullopt, [&](const RequestRet&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(HttpRequest::liveCount(), 0u);
    EXPECT_TRUE(log.contains("请求失败:http://s/bjTm[0]"));
}

TEST_F(HttpRequestTest, ParseReadsTheServerTimeOutOfTheEnvelope) {
    RequestRet ret;
    std::string error;
    ASSERT_TRUE(fromJson(kEnvelope, ret, error)) << error;
    auto tm = ExtHttpRequest::Parse<ServerTm>(ret);
    ASSERT_TRUE(tm);
    EXPECT_EQ(tm->ymd, "2026-12-24");
    EXPECT_EQ(tm->now, 1798100000000);
    // Only the payload is spoiled while ret stays 1, so the empty result comes from the text in
    // data alone.
    ret.data = "not json";
    EXPECT_FALSE(ExtHttpRequest::Parse<ServerTm>(ret));
}
