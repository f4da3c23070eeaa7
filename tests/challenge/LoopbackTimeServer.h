#pragma once

// A one-connection HTTP server on 127.0.0.1 that reads one request and answers it with a fixed
// reply, and a stand-in for the main loop's queue that the HTTP client's completions go to, so
// a test can wait for the reply without sleeping. Nothing leaves the machine.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Scheduler.h"
#include "engine/media/HttpClient.h"

namespace testing_support {

class LoopbackTimeServer {
public:
    explicit LoopbackTimeServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackTimeServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    [[nodiscard]] std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/time.php";
    }
    [[nodiscard]] std::string requestText() const {
        std::lock_guard lock(mutex_);
        return request_;
    }

    // An address on the loopback where nothing listens (bound for a moment, then freed).
    static std::string refusingUrl() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/time.php";
    }

private:
    // Waits until the socket can be read, giving up when the test ends.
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
        (void)!::write(fd, reply_.data(), reply_.size());
        ::close(fd);
    }

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::string request_;
    std::thread thread_;
};

// Completions of the shared HTTP client queue here while the object lives, and run on the
// test's thread when it pumps; afterwards they go to the scheduler's queue again. The queue is
// shared with the dispatcher, so a completion handed over while the object goes away is safe.
class HttpMainQueue {
public:
    HttpMainQueue() {
        engine::HttpClient::share()->setDispatcher([state = state_](std::function<void()> fn) {
            std::lock_guard lock(state->mutex);
            state->queue.push_back(std::move(fn));
            state->ready.notify_all();
        });
    }
    ~HttpMainQueue() {
        engine::HttpClient::share()->setDispatcher(
            [](std::function<void()> fn) { engine::Scheduler::share()->performInMainThread(std::move(fn)); });
    }

    // Runs queued completions until `done`; false when none came within the limit.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::function<void()> fn;
            {
                std::unique_lock lock(state_->mutex);
                if (!state_->ready.wait_until(lock, deadline, [this] { return !state_->queue.empty(); })) {
                    return false;
                }
                fn = std::move(state_->queue.front());
                state_->queue.pop_front();
            }
            fn();
        }
        return true;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::function<void()>> queue;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace testing_support
