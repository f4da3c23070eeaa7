#pragma once

// Test helpers for HTTP without leaving the machine: a one-connection server on 127.0.0.1 that
// reads one request and answers it with a fixed reply (or accepts and never answers), an address
// where nothing listens, and a queue standing in for the main loop, so that a test can wait for
// a completion without sleeping.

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
#include <optional>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
public:
    // No reply: the server accepts, reads the request and stays silent (a read time-out).
    explicit LoopbackServer(std::optional<std::string> reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = loopback();
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 4);
        port_ = boundPort(listener_);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] std::string url(const std::string& path = "/time.php") const { return urlOf(port_, path); }
    [[nodiscard]] std::string requestText() const {
        std::lock_guard lock(mutex_);
        return request_;
    }

    // A loopback port that nothing listens on: bound for a moment, never listened on, then freed.
    static int unusedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = loopback();
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        const int port = boundPort(fd);
        ::close(fd);
        return port;
    }
    static std::string refusingUrl(const std::string& path = "/time.php") {
        return urlOf(unusedPort(), path);
    }

private:
    static sockaddr_in loopback() {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return addr;
    }
    static int boundPort(int fd) {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        return ntohs(addr.sin_port);
    }
    static std::string urlOf(int port, const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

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

// Stands in for the main loop: completions handed to dispatcher() queue here and run on the
// test's thread when it pumps. The queue is shared with every dispatcher handed out, so a
// completion arriving while the object goes away is safe.
class CompletionQueue {
public:
    [[nodiscard]] std::function<void(std::function<void()>)> dispatcher() const {
        return [state = state_](std::function<void()> fn) {
            std::lock_guard lock(state->mutex);
            state->queue.push_back(std::move(fn));
            state->ready.notify_all();
        };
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
