#include "engine/media/HttpClient.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Scheduler.h"
#include "engine/media/CurlLibrary.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kTotalTimeFactor = 6;  // a reply trickling in for ever still ends

// What the two curl call-backs share with perform(); it lives on that function's stack for the
// length of the transfer.
struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The size is tested before appending, so the body never grows past the limit: exactly 1048576
    // bytes pass, one more fails.
    if (transfer->body.size() + bytes > HttpClient::kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes curl abandon the transfer, which is how the destructor cuts a
    // running one short.
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

}  // namespace

namespace {
HttpClient* sharedClient = nullptr;
}  // namespace

HttpClient* HttpClient::share() {
    static auto* client = sharedClient = new HttpClient();
    return client;
}

HttpClient::HttpClient()
    : dispatcher_([](std::function<void()> fn) { Scheduler::share()->performInMainThread(std::move(fn)); }) {}

HttpClient::~HttpClient() { stop(); }

void HttpClient::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    abort_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void HttpClient::setDispatcher(Dispatcher dispatcher) {
    std::lock_guard lock(mutex_);
    dispatcher_ = std::move(dispatcher);
}

void HttpClient::send(HttpRequestPtr request) {
    if (!request) return;
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(request), connectTimeout_, readTimeout_});
    if (!worker_.joinable()) startWorker();
    wake_.notify_one();
}

void HttpClient::startWorker() {
    // The network library is set up here rather than on the worker: its set-up also registers
    // its clean-up at exit, and the shared client's stop, registered after it, then runs first.
    // An exchange still running when the process ends is stopped before the library is torn
    // down under it (perform() reports a library that cannot be opened).
    std::string why;
    if (CurlLibrary::open(why) != nullptr && this == sharedClient) {
        static std::once_flag registered;
        std::call_once(registered, [] { std::atexit([] { sharedClient->stop(); }); });
    }
    worker_ = std::thread([this] { run(); });
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Outside the lock, so send() does not block while a transfer runs.
        deliver(perform(job));
    }
}

std::shared_ptr<HttpResponse> HttpClient::perform(const Job& job) {
    auto response = std::make_shared<HttpResponse>(job.request);
    std::string why;
    const CurlLibrary* lib = CurlLibrary::open(why);
    if (lib == nullptr) {
        // Opening is tried again for every request, but the warning is given once per process.
        static std::once_flag reported;
        std::call_once(reported,
                       [&why] { Log::warning("[http] cannot load the network library (%s)", why.c_str()); });
        response->setErrorBuffer("no network library");
        return response;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        response->setErrorBuffer("cannot start a transfer");
        return response;
    }
    char error[CURL_ERROR_SIZE] = {0};
    Transfer transfer;
    transfer.abort = &abort_;
    // Negative times count as 0, which for connecting selects libcurl's own default.
    const long connect = job.connectTimeout > 0 ? job.connectTimeout : 0;
    const long read = job.readTimeout > 0 ? job.readTimeout : 0;
    // A libcurl too old to limit the protocols could be sent to file:// and the like.
    if (lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK) {
        lib->easyCleanup(curl);
        response->setErrorBuffer(
            "the network library cannot limit the protocols (libcurl 7.85 or later needed)");
        return response;
    }
    lib->easySetopt(curl, CURLOPT_URL, job.request->getUrl().c_str());
    lib->easySetopt(curl, CURLOPT_HTTPGET, 1L);
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, error);
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Without this curl does not call onProgress, and a transfer could not be aborted.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, connect);
    if (read > 0) {
        // The read time-out: less than one byte a second for that long ends the exchange.
        lib->easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        lib->easySetopt(curl, CURLOPT_LOW_SPEED_TIME, read);
        // With the default 30 and 60 seconds the whole exchange may take 30 + 6 × 60 = 390
        // seconds. A read time of 0 sets neither this limit nor the low-speed one.
        lib->easySetopt(curl, CURLOPT_TIMEOUT, connect + kTotalTimeFactor * read);
    }
    const CURLcode code = lib->easyPerform(curl);
    long status = 0;
    // Must be read before the cleanup frees the handle; it stays 0 when no reply came.
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib->easyCleanup(curl);

    response->setResponseCode(status);
    if (code == CURLE_OK) {
        // Success means the exchange completed, whatever the status: a 404 or an unfollowed
        // redirect counts too, so callers must check the code.
        response->setSucceed(true);
        response->setResponseData(std::move(transfer.body));
    } else {
        // The size case comes first because curl itself would report only a write error; next
        // comes curl's detailed text, then the general one for the code.
        response->setErrorBuffer(transfer.tooLarge ? "reply too large"
                                                   : (error[0] ? error : lib->easyStrerror(code)));
    }
    return response;
}

void HttpClient::deliver(std::shared_ptr<HttpResponse> response) {
    Dispatcher dispatcher;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // Copied so that it can be called unlocked; a dispatcher that runs the completion at once
        // may then call send() without deadlock.
        dispatcher = dispatcher_;
    }
    if (!dispatcher) return;
    // The completion may run after this client is gone (a test's own client); then it is dropped.
    std::weak_ptr<bool> alive = alive_;
    // The lambda holds the response but not the client, so alive must be tested before `this` is
    // used. Cancelling is checked here too, so it still works after the reply has arrived.
    dispatcher([this, alive, response] {
        HttpRequest* request = response->getHttpRequest();
        if (alive.expired() || request->isCancelled() || !request->getCallback()) return;
        request->getCallback()(this, response.get());
    });
}

}  // namespace engine
