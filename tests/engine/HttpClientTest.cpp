/*
 * Runs HttpClient against a small local server that sends a canned reply, and checks what reaches
 * the response callback and on which thread. The fixture routes completions into its own queue;
 * fetch() sends one request, pumps that queue until the callback has run, and returns a copy of
 * what the callback saw. Because completions run only while the queue is pumped, a test decides
 * when they may arrive. The last test leaves the fixture out and uses the client's default route
 * through the Scheduler.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Scheduler.h"
#include "engine/media/HttpClient.h"
#include "support/LoopbackServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LoopbackServer;

namespace {

// What one callback reported. The code starts at -1, which differs from the 0 expected after a
// failed connection, so an untouched Outcome can be told from a reported failure.
struct Outcome {
    bool called = false;
    bool onMainThread = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Completions go to main_ and wait there until the test thread pumps it.
        client_.setDispatcher(main_.dispatcher());
        client_.setTimeoutForConnect(2);
        // Kept short because the silent-server test has to sit through this wait.
        client_.setTimeoutForRead(1);
    }

    // Sends a GET for the url and blocks, pumping completions, until the callback has run or
    // pumpUntil gives up. After giving up, the result still has called == false and code == -1.
    Outcome fetch(const std::string& url) {
        Outcome out;
        const auto mainThread = std::this_thread::get_id();
        {
            auto request = HttpRequest::create();
            request->setUrl(url);
            request->setTag("WebTime");
            // `out` is captured by reference so that the callback fills the very object pumpUntil
            // watches. The response is read inside the callback, and its values are copied out.
            request->setResponseCallback([&out, mainThread](HttpClient*, HttpResponse* response) {
                out.called = true;
                out.onMainThread = std::this_thread::get_id() == mainThread;
                out.succeeded = response->isSucceed();
                out.code = response->getResponseCode();
                out.body = response->getResponseData();
                out.error = response->getErrorBuffer();
                out.tag = response->getHttpRequest()->getTag();
            });
            client_.send(request);
        }  // the sender lets go of its request at once; the client keeps it
        // An EXPECT rather than an ASSERT, since a fatal assertion returns without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(main_.pumpUntil([&] { return out.called; })) << "no completion for " << url;
        return out;
    }

    // Declared before client_, so it is destroyed after it: the client holds a dispatcher that
    // leads to this queue.
    testing_support::CompletionQueue main_;
    HttpClient client_;
};

TEST_F(HttpClientTest, GoodReplyDeliversCodeAndBodyOnTheMainThread) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n1500000000");
    const Outcome out = fetch(server.url());
    EXPECT_TRUE(out.onMainThread);
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.code, 200);
    EXPECT_EQ(out.body, "1500000000");
    // The tag is read through the response's request, which shows that the request outlived the
    // sender's own reference.
    EXPECT_EQ(out.tag, "WebTime");
    // rfind with position 0 can match only at the start, so this tests that the request text
    // begins with this line.
    EXPECT_EQ(server.requestText().rfind("GET /time.php HTTP/1.1\r\n", 0), 0u) << server.requestText();
}

TEST_F(HttpClientTest, EmptyBodyIsASuccessfulExchangeWithNoData) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    const Outcome out = fetch(server.url());
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.code, 200);
    // An empty body must not be taken for a failure: success stays true and the code is still 200.
    EXPECT_TRUE(out.body.empty());
}

TEST_F(HttpClientTest, ServerErrorKeepsItsStatusAndBody) {
    LoopbackServer server(
        "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n\r\noops");
    const Outcome out = fetch(server.url());
    EXPECT_TRUE(out.succeeded);  // an HTTP reply arrived; the caller judges the status
    EXPECT_EQ(out.code, 500);
    EXPECT_EQ(out.body, "oops");
}

// Nothing listens on the port, so no HTTP status ever arrives. The failure must still come through
// the callback on the main thread, with code 0 and a text that says why.
TEST_F(HttpClientTest, RefusedConnectionFailsWithAnErrorText) {
    const Outcome out =
        fetch("http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()) + "/time.php");
    EXPECT_TRUE(out.onMainThread);
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.code, 0);
    EXPECT_FALSE(out.error.empty());
}

TEST_F(HttpClientTest, SilentServerFailsThroughTheReadTimeOut) {
    // With no reply given, the server stays silent, so only the client's own time-out can end the
    // exchange.
    LoopbackServer server(std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    const Outcome out = fetch(server.url());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(out.succeeded);
    EXPECT_FALSE(out.error.empty());
    // The bound is far above the one second set in SetUp, which leaves room for a slow machine.
    EXPECT_LT(took, std::chrono::seconds(8));  // the 1 s read time-out, not a hang
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetched) {
    // The file exists on a usual Unix system, so an empty body shows that the address was refused
    // and not merely missing. fetch() still expects a completion for it.
    const Outcome out = fetch("file:///etc/passwd");
    EXPECT_FALSE(out.succeeded);
    EXPECT_TRUE(out.body.empty());
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi");
    auto cancelled = HttpRequest::create();
    cancelled->setUrl(server.url());
    bool cancelledCalled = false;
    cancelled->setResponseCallback([&](HttpClient*, HttpResponse*) { cancelledCalled = true; });
    client_.send(cancelled);
    // Nothing has pumped main_ yet, so even if the reply is already there, its completion cannot
    // have run before this call.
    cancelled->cancel();  // its owner went away
    // An absent callback cannot be waited for, so a second request marks the moment by which the
    // first one's completion would have run.
    const Outcome after = fetch("http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()) +
                                "/");  // queued behind it: its completion comes later
    EXPECT_TRUE(after.called);
    EXPECT_FALSE(cancelledCalled);
}

TEST(HttpClientSchedulerTest, CompletionWaitsForTheSchedulersMainThreadQueue) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    HttpClient client;  // the default dispatcher: the scheduler's queue
    // Atomic so that a callback run on the wrong thread would be noticed by the loop without a
    // data race on the flag.
    std::atomic<bool> called{false};
    std::string body;
    auto request = HttpRequest::create();
    request->setUrl(server.url());
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        body = response->getResponseData();
        called = true;
    });
    client.send(request);
    // The client must keep the request alive by itself from here on.
    request.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The order within a round matters: sleep, check that nothing ran, then drain. Draining before
    // the check would hide a completion that ran outside the queue.
    while (!called && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the reply lands on the queue meanwhile
        EXPECT_FALSE(called);  // nothing runs until the main thread drains the queue
        engine::Scheduler::share()->drainMainThreadQueue();
    }
    EXPECT_TRUE(called);
    EXPECT_EQ(body, "ok");
}

}  // namespace
