#pragma once

// The network-time tests' loopback service and main-loop stand-in, built on the shared HTTP test
// helpers. Nothing leaves the machine.

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Scheduler.h"
#include "engine/media/HttpClient.h"
#include "support/LoopbackServer.h"

namespace testing_support {

// Answers one request for "/time.php" with a fixed reply.
class LoopbackTimeServer : public LoopbackServer {
public:
    explicit LoopbackTimeServer(std::string reply) : LoopbackServer(std::move(reply)) {}
};

// Completions of the shared HTTP client queue here while the object lives, and run on the
// test's thread when it pumps; afterwards they go to the scheduler's queue again.
class HttpMainQueue {
public:
    HttpMainQueue() { engine::HttpClient::share()->setDispatcher(queue_.dispatcher()); }
    ~HttpMainQueue() {
        engine::HttpClient::share()->setDispatcher(
            [](std::function<void()> fn) { engine::Scheduler::share()->performInMainThread(std::move(fn)); });
    }
    HttpMainQueue(const HttpMainQueue&) = delete;
    HttpMainQueue& operator=(const HttpMainQueue&) = delete;

    bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        return queue_.pumpUntil(done, limit);
    }

private:
    CompletionQueue queue_;
};

}  // namespace testing_support
