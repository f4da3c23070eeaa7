#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/media/HttpRequest.h"
#include "engine/media/HttpResponse.h"

namespace engine {

// HTTP GET on libcurl, which the worker thread opens at the first exchange (without it every
// exchange fails with "no network library", logged once). Exchanges run one after another on
// that thread; each completion call-back runs on the main thread, posted through the
// scheduler's main-thread queue. Only http and https addresses are fetched (redirects are not
// followed), and a reply body larger than kMaxBodyBytes fails the exchange, so an address from
// outside cannot read local files or exhaust memory.
class HttpClient {
public:
    static constexpr size_t kMaxBodyBytes = 1 << 20;
    // Hands a completion to the main thread.
    using Dispatcher = std::function<void(std::function<void()>)>;

    static HttpClient* share();
    HttpClient();
    ~HttpClient();  // abandons queued requests and waits for the one in progress to stop
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Seconds to establish the connection / seconds without receiving any data before the
    // exchange fails. They apply to requests sent after the change.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    [[nodiscard]] int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    [[nodiscard]] int getTimeoutForRead() const { return readTimeout_; }

    void send(HttpRequestPtr request);

    // Where completions go (default: the scheduler's main-thread queue).
    void setDispatcher(Dispatcher dispatcher);

private:
    struct Job {
        HttpRequestPtr request;
        int connectTimeout;
        int readTimeout;
    };

    void startWorker();
    // Abandons queued requests and waits for the one in progress to stop.
    void stop();
    void run();
    std::shared_ptr<HttpResponse> perform(const Job& job);
    void deliver(std::shared_ptr<HttpResponse> response);

    int connectTimeout_ = 30;
    int readTimeout_ = 60;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};
    Dispatcher dispatcher_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread worker_;
};

}  // namespace engine
