#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Scheduler.h"
#include "engine/media/HttpClient.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// A one-connection HTTP server on 127.0.0.1 that answers with a fixed reply, or accepts and
// never answers. It reads the request first so the client sees a normal exchange.
class LoopbackServer {
public:
    explicit LoopbackServer(std::optional<std::string> reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    [[nodiscard]] std::string url(const std::string& path = "/time.php") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] std::string requestText() const {
        std::lock_guard lock(mutex_);
        return request_;
    }

private:
    // Waits for the socket to be readable, giving up when the test ends.
    bool waitReadable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        while (!stop_) {
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void serve() {
        if (!waitReadable(listener_)) return;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        std::string got;
        char buffer[1024];
        while (got.find("\r\n\r\n") == std::string::npos && waitReadable(fd)) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        {
            std::lock_guard lock(mutex_);
            request_ = got;
        }
        if (reply_) {
            (void)!::write(fd, reply_->data(), reply_->size());
        } else {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // silent peer
        }
        ::close(fd);
    }

    std::optional<std::string> reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::string request_;
    std::thread thread_;
};

// Stands in for the main loop: completions queue here and run when the test pumps.
class MainQueue {
public:
    HttpClient::Dispatcher dispatcher() {
        return [this](std::function<void()> fn) {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(fn));
            ready_.notify_all();
        };
    }
    // Runs queued completions on this thread until `done` or the deadline.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(15)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex_);
                if (!ready_.wait_until(lock, deadline, [this] { return !queue_.empty(); })) return false;
                fn = std::move(queue_.front());
                queue_.pop_front();
            }
            fn();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
};

// A loopback port that nothing listens on: bound for a moment, never listened on, then freed.
int unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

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
        client_.setDispatcher(main_.dispatcher());
        client_.setTimeoutForConnect(2);
        client_.setTimeoutForRead(1);
    }

    Outcome fetch(const std::string& url) {
        Outcome out;
        const auto mainThread = std::this_thread::get_id();
        {
            auto request = HttpRequest::create();
            request->setUrl(url);
            request->setTag("WebTime");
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
        EXPECT_TRUE(main_.pumpUntil([&] { return out.called; })) << "no completion for " << url;
        return out;
    }

    MainQueue main_;
    HttpClient client_;
};

TEST_F(HttpClientTest, GoodReplyDeliversCodeAndBodyOnTheMainThread) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n1500000000");
    const Outcome out = fetch(server.url());
    EXPECT_TRUE(out.onMainThread);
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.code, 200);
    EXPECT_EQ(out.body, "1500000000");
    EXPECT_EQ(out.tag, "WebTime");
    EXPECT_EQ(server.requestText().rfind("GET /time.php HTTP/1.1\r\n", 0), 0u) << server.requestText();
}

TEST_F(HttpClientTest, EmptyBodyIsASuccessfulExchangeWithNoData) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    const Outcome out = fetch(server.url());
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.code, 200);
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

TEST_F(HttpClientTest, RefusedConnectionFailsWithAnErrorText) {
    const Outcome out = fetch("http://127.0.0.1:" + std::to_string(unusedPort()) + "/time.php");
    EXPECT_TRUE(out.onMainThread);
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.code, 0);
    EXPECT_FALSE(out.error.empty());
}

TEST_F(HttpClientTest, SilentServerFailsThroughTheReadTimeOut) {
    LoopbackServer server(std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    const Outcome out = fetch(server.url());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(out.succeeded);
    EXPECT_FALSE(out.error.empty());
    EXPECT_LT(took, std::chrono::seconds(8));  // the 1 s read time-out, not a hang
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetched) {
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
    cancelled->cancel();  // its owner went away
    const Outcome after = fetch("http://127.0.0.1:" + std::to_string(unusedPort()) +
                                "/");  // queued behind it: its completion comes later
    EXPECT_TRUE(after.called);
    EXPECT_FALSE(cancelledCalled);
}

TEST(HttpClientSchedulerTest, CompletionWaitsForTheSchedulersMainThreadQueue) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    HttpClient client;  // the default dispatcher: the scheduler's queue
    std::atomic<bool> called{false};
    std::string body;
    auto request = HttpRequest::create();
    request->setUrl(server.url());
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        body = response->getResponseData();
        called = true;
    });
    client.send(request);
    request.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!called && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the reply lands on the queue meanwhile
        EXPECT_FALSE(called);  // nothing runs until the main thread drains the queue
        engine::Scheduler::share()->drainMainThreadQueue();
    }
    EXPECT_TRUE(called);
    EXPECT_EQ(body, "ok");
}

}  // namespace
