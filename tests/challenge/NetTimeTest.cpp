// Network time: the reply handler's outcomes, the strict reading of replies, the address and the
// switch from the online configuration, and a real exchange over the loopback.

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "ChallengeBoardFixture.h"
#include "LoopbackTimeServer.h"
#include "engine/media/HttpClient.h"
#include "engine/media/HttpRequest.h"
#include "engine/media/HttpResponse.h"
#include "engine/platform/Clock.h"
#include "engine/render/LayerColor.h"
#include "host/NetTime.h"
#include "host/NetTimeReply.h"
#include "screen/ScreenMetrics.h"

namespace {

// Which call-back ran, how often, and with what time.
struct Outcome {
    int successes = 0;
    int failures = 0;
    // Starts at -1 because a node without a time reports 0; a value of -1 afterwards means that
    // success never ran.
    int64_t time = -1;
};

// Builds a finished response by hand, so the handler can be tested without a network. The defaults
// describe a good exchange; with exchanged false the response also carries an error text.
std::shared_ptr<engine::HttpResponse> reply(bool exchanged, std::string body, long code = 200) {
    auto request = engine::HttpRequest::create();
    request->setTag(NetTime::kTag);
    auto response = std::make_shared<engine::HttpResponse>(request);
    response->setSucceed(exchanged);
    response->setResponseCode(code);
    response->setResponseData(std::move(body));
    if (!exchanged) response->setErrorBuffer("Connection refused");
    return response;
}

}  // namespace

// Runs each test with the time zone set to UTC and gives it nodes whose results are counted. The
// zone is process-wide state, so it has to be put back for the tests that follow.
class NetTimeTest : public ChallengeBoardTest {
protected:
    void SetUp() override {
        ChallengeBoardTest::SetUp();
        // The fields of an instant are its local time; these tests read them in UTC.
        const char* tz = std::getenv("TZ");
        // Copied before setenv() runs, because the pointer from getenv() may not outlive a change
        // of the variable.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        // A zone that was unset must be unset again: an empty TZ is not the same as none. tzset()
        // then makes the C library take up the restored value.
        if (savedTz_) {
            ::setenv("TZ", savedTz_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        ChallengeBoardTest::TearDown();
    }

    // A time node whose call-backs count into `outcome` (as the game table's would).
    engine::RefPtr<NetTime> listenedNode(Outcome& outcome) {
        auto net = NetTime::create();
        listen(*net, outcome);
        return net;
    }
    // Both call-backs hold a reference to the outcome, so it must outlive the node. The tests
    // declare it before the node for that reason, as locals are destroyed in reverse order.
    static void listen(NetTime& net, Outcome& outcome) {
        // This sends a request to the configured address too; tests that hand the node a reply
        // themselves point it at a loopback port where nothing listens.
        net.requestNetTime(
            &outcome,
            [&outcome](NetTime* n) {
                ++outcome.successes;
                outcome.time = n->getTime();
            },
            [&outcome](NetTime*) { ++outcome.failures; });
    }
    // Sets the address and no server_time; a missing server_time leaves the service switched on.
    void useService(const std::string& address) {
        host_->setOnlineConfig(NetTime::kConfigGroup, "{server_addr=" + address + "}");
    }

private:
    // Empty when TZ was not set before the test.
    std::optional<std::string> savedTz_;
};

// The strict reading allows white space around the digits and leading zeros, but no sign, fraction
// or other text. Both ends of the range count as times: 1451606400 is accepted and 1451606399 is
// not.
TEST(NetTimeReplyTest, OnlyAPlainCountOfSecondsInRangeIsATime) {
    const struct {
        const char* body;
        std::optional<int64_t> instant;
    } cases[] = {
        {"1500000000", 1500000000},
        {"1500000000\r\n", 1500000000},
        {" \t1500000000 \n", 1500000000},
        {"001500000000", 1500000000},
        {"1451606400", NetTimeReply::kEarliest},
        {"4102444800", NetTimeReply::kLatest},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"0", std::nullopt},
        {"1451606399", std::nullopt},
        {"4102444801", std::nullopt},
        {"-1500000000", std::nullopt},
        {"+1500000000", std::nullopt},
        {"1500000000.5", std::nullopt},
        {"1500 000000", std::nullopt},
        {"1500000000x", std::nullopt},
        {"<html>502</html>", std::nullopt},
        {"0000000001500000000", std::nullopt},  // more digits than any real reply
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(NetTimeReply::parse(c.body), c.instant);
    }
    // The explicit length of 11 keeps the NUL after the ten digits. Built from a plain literal,
    // the string would end before it and only repeat the first row.
    EXPECT_EQ(NetTimeReply::parse(std::string("1500000000\0", 11)), std::nullopt);
}

// This reading skips leading blanks, takes a sign and then digits up to the first other character,
// and gives 0 when there are none. A number too long for the type is held at kLatest, or at its
// negative.
TEST(NetTimeReplyTest, TheLenientReadingStopsAtTheFirstNonDigitAndNeverOverflows) {
    const struct {
        const char* text;
        int64_t seconds;
    } cases[] = {
        {"1500000000", 1500000000},
        {"  -42abc", -42},
        {"+7", 7},
        {"abc", 0},
        {"", 0},
        {"12.9", 12},
        {"99999999999999999999999", NetTimeReply::kLatest},
        {"-99999999999999999999", -NetTimeReply::kLatest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NetTimeReply::readSeconds(c.text), c.seconds);
    }
}

TEST_F(NetTimeTest, TheNodeDarkensTheScreenBehindItself) {
    auto net = NetTime::create();
    ASSERT_TRUE(net);
    // The dark layer behind, and the catcher of the tap that ends the wait.
    ASSERT_EQ(net->getChildrenCount(), 2u);
    engine::LayerColor* dark = nullptr;
    for (const auto& child : net->getChildren())
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child.get())) dark = layer;
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->getLocalZOrder(), -1);
}

TEST_F(NetTimeTest, AUsableReplySetsEveryFieldAndCallsSuccessOnce) {
    Outcome outcome;
    // The node's own request goes to a port that refuses it, so the good reply can only be the one
    // handed over below.
    useService(testing_support::LoopbackTimeServer::refusingUrl());
    auto net = listenedNode(outcome);
    net->onHttpRequestCompleted(nullptr, reply(true, "1500000000").get());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(outcome.time, 1500000000);
    // 2017-07-14 02:40:00 UTC
    EXPECT_EQ(net->getYear(), 2017);
    // Months count from 1 here, unlike tm_mon.
    EXPECT_EQ(net->getMonth(), 7);
    EXPECT_EQ(net->getDay(), 14);
    // 1500000000 seconds are 17361 whole days and 9600 seconds, and 9600 = 2 * 3600 + 40 * 60.
    EXPECT_EQ(net->getHour(), 2);
    EXPECT_EQ(net->getMinute(), 40);
    EXPECT_EQ(net->getSecond(), 0);

    // A second completion (none should come) calls nothing more.
    net->onHttpRequestCompleted(nullptr, reply(true, "1600000000").get());
    // The first completion uses up the call-backs, so a later good reply must not report success
    // again.
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
}

// A missing response, a failed exchange and an unreadable or out-of-range body all end the same
// way. The game then gets exactly one failure call and can carry on without a network time.
TEST_F(NetTimeTest, EveryUnusableOutcomeCallsFailureAndLeavesTheTime) {
    const struct {
        const char* what;
        std::shared_ptr<engine::HttpResponse> response;
    } cases[] = {
        {"no response", nullptr},
        {"exchange failed", reply(false, "")},
        {"empty body", reply(true, "")},
        {"not a number", reply(true, "<html>Service Unavailable</html>", 503)},
        {"the epoch", reply(true, "0")},
        {"negative", reply(true, "-5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so the counts below belong to one reply.
        Outcome outcome;
        useService(testing_support::LoopbackTimeServer::refusingUrl());
        auto net = listenedNode(outcome);
        net->onHttpRequestCompleted(nullptr, c.response.get());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.successes, 0);
        // A new node's time is 0, and a refused reply must not overwrite it, not even the "-5"
        // that the lenient reading would accept.
        EXPECT_EQ(net->getTime(), 0);
    }
}

TEST_F(NetTimeTest, WithoutATargetNoCallBackRuns) {
    // requestNetTime() is not called here, so the node has neither a target nor call-backs when
    // the reply comes.
    auto net = NetTime::create();
    net->onHttpRequestCompleted(nullptr, reply(true, "1500000000").get());
    EXPECT_EQ(net->getTime(), 1500000000);  // read, but no one to tell
}

TEST_F(NetTimeTest, ACallBackMayRemoveTheNodeThatCallsIt) {
    useService(testing_support::LoopbackTimeServer::refusingUrl());
    auto net = NetTime::create();
    table_->addChild(net, 10000);
    // Taken before reset(), which empties the smart pointer; from then on the table alone keeps
    // the node alive.
    NetTime* raw = net.get();
    net.reset();  // the table holds it alone, as in the game
    int64_t seen = 0;
    raw->requestNetTime(
        table_.get(),
        [&seen](NetTime* n) {
            seen = n->getTime();
            // The node dies inside its own handler, so onHttpRequestCompleted() must not touch a
            // member once the call-back has returned.
            n->removeFromParent();  // destroys it
        },
        [](NetTime*) {});
    raw->onHttpRequestCompleted(nullptr, reply(true, "1500000000").get());
    // Read into a local of the test, because the node can no longer be asked.
    EXPECT_EQ(seen, 1500000000);
    EXPECT_EQ(table_->getChildrenCount(), 0u);
}

// convertStrToTime() applies no range check: text without digits gives 0, and the date fields then
// show January 1970 instead of keeping the former date.
TEST_F(NetTimeTest, TheConvertedTextFollowsTheLenientReading) {
    auto net = NetTime::create();
    net->convertStrToTime("  1500000000 and more");
    EXPECT_EQ(net->getTime(), 1500000000);
    EXPECT_EQ(net->getDay(), 14);
    net->convertStrToTime("no digits");
    EXPECT_EQ(net->getTime(), 0);
    EXPECT_EQ(net->getYear(), 1970);
    EXPECT_EQ(net->getMonth(), 1);
}

// The test is only whether "http" occurs somewhere in the address. An address without a scheme
// therefore falls back to the default, while the ftp one passes because its path contains the
// word. Blanks around the value are removed.
TEST_F(NetTimeTest, TheConfiguredAddressReplacesTheDefaultOnlyWhenItMentionsHttp) {
    const struct {
        const char* config;
        std::string url;
    } cases[] = {
        {"", NetTime::defaultUrl()},
        {"{server_addr=}", NetTime::defaultUrl()},
        {"{server_addr=time.example.org/time.php}", NetTime::defaultUrl()},
        {"{server_addr=https://clock.example.org/time.php}", "https://clock.example.org/time.php"},
        {"{server_addr=ftp://files.example.org/http}",
         "ftp://files.example.org/http"},  // refused by the client
        {"{server_time=1}{server_addr= http://a.example/t }", "http://a.example/t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        host_->setOnlineConfig(NetTime::kConfigGroup, c.config);
        EXPECT_EQ(NetTime::serviceUrl(), c.url);
    }
}

// The device clock takes over when no address is left or when the service is switched off. The
// third row has an address, but it lacks "http" and falls back to the empty default. The last row
// has a usable address and is overruled by server_time=0.
TEST_F(NetTimeTest, WithoutAnAddressTheDeviceClockIsUsed) {
    // The build names no service of its own (a build may: PYRAMID_TIME_SERVICE_URL).
    if (!NetTime::defaultUrl().empty()) GTEST_SKIP() << "this build names " << NetTime::defaultUrl();
    const struct {
        const char* config;
        bool deviceClock;
    } cases[] = {
        {"", true},
        {"{server_time=1}", true},
        {"{server_time=1}{server_addr=clock.example.org}", true},
        {"{server_time=1}{server_addr=https://clock.example.org/time.php}", false},
        {"{server_time=0}{server_addr=https://clock.example.org/time.php}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        host_->setOnlineConfig(NetTime::kConfigGroup, c.config);
        EXPECT_EQ(NetTime::usesDeviceClock(), c.deviceClock);
    }
}

// The value is compared as text after its blanks are removed, so "00" does not count as zero. A
// missing or empty value leaves the service on.
TEST_F(NetTimeTest, OnlyAServerTimeOfExactlyZeroSwitchesTheServiceOff) {
    const struct {
        const char* config;
        bool off;
    } cases[] = {
        {"{server_time=0}", true},  {"{server_time= 0 }", true}, {"{server_time=00}", false},
        {"{server_time=1}", false}, {"{server_time=}", false},   {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        host_->setOnlineConfig(NetTime::kConfigGroup, c.config);
        EXPECT_EQ(NetTime::isSwitchedOff(), c.off);
    }
}

TEST_F(NetTimeTest, ARealExchangeAsksTheServiceOnceWithItsTimeOutsAndTakesItsAnswer) {
    // Created before the request, so that the completion is queued here and runs on this thread.
    // It is also destroyed last, after the node and the server.
    testing_support::HttpMainQueue mainQueue;
    // The length of 11 is ten digits and the line feed, which the strict reading trims.
    testing_support::LoopbackTimeServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\n1500000000\n");
    useService(server.url());
    Outcome outcome;
    auto net = listenedNode(outcome);
    // The time-outs belong to the shared client, and requestNetTime() has to set them when it
    // sends.
    EXPECT_EQ(engine::HttpClient::share()->getTimeoutForConnect(), NetTime::kConnectTimeout);
    EXPECT_EQ(engine::HttpClient::share()->getTimeoutForRead(), NetTime::kReadTimeout);
    // Waits for either call-back, so a failure shows up in the checks below at once instead of
    // after the time limit.
    ASSERT_TRUE(mainQueue.pumpUntil([&] { return outcome.successes + outcome.failures > 0; }));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.time, 1500000000);
    // rfind() with position 0 can match only at the start, which makes this a test for the
    // beginning of the request.
    EXPECT_EQ(server.requestText().rfind("GET /time.php HTTP/1.1\r\n", 0), 0u) << server.requestText();
}

// A status from 200 to 299 with a readable body gives a time. 204 is in that range but fails for
// want of a body.
TEST_F(NetTimeTest, OnlyASuccessfulStatusCarriesATime) {
    // Every reply has a body that would read as a time: a redirect, a missing page or a
    // failing server must still not set the challenge clock.
    const struct {
        const char* status;
        bool time;
    } cases[] = {
        {"200 OK", true},
        {"203 Non-Authoritative Information", true},
        {"299 Whatever", true},
        {"204 No Content", false},
        {"302 Found", false},
        {"304 Not Modified", false},
        {"404 Not Found", false},
        {"500 Internal Server Error", false},
        {"503 Service Unavailable", false},
        {"199 Odd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        testing_support::HttpMainQueue mainQueue;
        // A 204 may carry no body; the others all send the same number.
        const std::string body = std::string(c.status).rfind("204", 0) == 0 ? "" : "1500000000";
        // The length is taken from the body, so the 204 reply announces 0. The Location header
        // goes out with every status, and for the 302 it names a port other than the server's.
        testing_support::LoopbackTimeServer server(std::string("HTTP/1.1 ") + c.status +
                                                   "\r\nContent-Length: " + std::to_string(body.size()) +
                                                   "\r\nLocation: http://127.0.0.1:1/time.php"
                                                   "\r\nConnection: close\r\n\r\n" +
                                                   body);
        useService(server.url());
        Outcome outcome;
        auto net = listenedNode(outcome);
        ASSERT_TRUE(mainQueue.pumpUntil([&] { return outcome.successes + outcome.failures > 0; }));
        EXPECT_EQ(outcome.successes, c.time ? 1 : 0);
        EXPECT_EQ(outcome.failures, c.time ? 0 : 1);
        // A refused status leaves the time at 0 although the body was a valid number.
        EXPECT_EQ(net->getTime(), c.time ? 1500000000 : 0);
    }
}

TEST_F(NetTimeTest, AnUnreachableServiceEndsInFailure) {
    testing_support::HttpMainQueue mainQueue;
    useService(testing_support::LoopbackTimeServer::refusingUrl());
    Outcome outcome;
    auto net = listenedNode(outcome);
    ASSERT_TRUE(mainQueue.pumpUntil([&] { return outcome.successes + outcome.failures > 0; }));
    // A connection that cannot be made is reported through the same failure call-back as a bad
    // reply, and only once.
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
}

TEST_F(NetTimeTest, AReplyArrivingAfterTheNodeIsGoneIsDropped) {
    testing_support::HttpMainQueue mainQueue;
    testing_support::LoopbackTimeServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n1500000000");
    useService(server.url());
    // Declared outside the node's lifetime, because the cancelled request's call-backs refer to
    // it.
    Outcome outcome;
    // The returned pointer is a temporary, so the node's last reference goes at the end of this
    // statement while the request may still be under way.
    listenedNode(outcome);  // destroyed at once: its request is cancelled
    // A second request queued behind the first shows when the first one has been delivered.
    Outcome later;
    useService(testing_support::LoopbackTimeServer::refusingUrl());
    auto net = listenedNode(later);
    ASSERT_TRUE(mainQueue.pumpUntil([&] { return later.successes + later.failures > 0; }));
    // Neither call-back may run: even a failure call would reach a game that has dropped the node.
    EXPECT_EQ(outcome.successes + outcome.failures, 0);
}

// A silent service never keeps the player waiting more than ten seconds, and a tap on the dark
// screen goes on at once: both with the device clock's time, through the success call-back,
// once.
TEST_F(NetTimeTest, ASilentServiceGivesWayToTheDeviceClockAfterTenSecondsOrAtATap) {
    testing_support::LoopbackServer silent(std::nullopt);
    useService(silent.url());
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "tapped" : "waited");
        Outcome outcome;
        auto net = listenedNode(outcome);
        net->setPosition(CLDWinCenter());
        table_->addChild(net);
        step(framesFor(1.0f));
        EXPECT_EQ(outcome.successes + outcome.failures, 0) << "still asking after a second";
        const int64_t before = engine::Clock::now();
        if (tapped) {
            tap({40, 40});
        } else {
            step(framesFor(NetTime::kMostWait - 1.5f));
            EXPECT_EQ(outcome.successes + outcome.failures, 0) << "still asking half a second before the end";
            step(framesFor(0.5f) + 2);
        }
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_GE(outcome.time, before);
        EXPECT_LE(outcome.time, engine::Clock::now());
        step(framesFor(NetTime::kMostWait) + 2);
        EXPECT_EQ(outcome.successes, 1) << "once";
        net->removeFromParent();
    }
}
