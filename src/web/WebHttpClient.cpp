// engine::HttpClient in the browser, in place of src/engine/media/HttpClient.cpp: libcurl has no
// browser form, so each GET goes through the browser's fetch (emscripten's Fetch API), which
// answers on the main thread between frames. The desktop's limits hold: only http and https
// addresses, no redirects followed, a reply over kMaxBodyBytes fails the exchange.
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Scheduler.h"
#include "engine/media/HttpClient.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

bool isWebAddress(const std::string& url) {
    const auto startsWith = [&url](const char* prefix) {
        const size_t n = std::strlen(prefix);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// What one fetch carries from send() to finish(). It lives on the heap behind the fetch's
// userData, and alive lets the answer find out whether the client still exists.
struct Exchange {
    HttpClient* client;
    std::weak_ptr<bool> alive;
    std::shared_ptr<HttpResponse> response;
    HttpClient::Dispatcher dispatcher;
};

void finish(emscripten_fetch_t* fetch, bool succeeded) {
    // Takes back what send() released, so the exchange is freed on every way out.
    std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(fetch->userData));
    const auto& response = exchange->response;
    response->setResponseCode(fetch->status);
    // Tested before the status: a reply that is too large fails even with status 200, and none of
    // its body is kept.
    if (succeeded && fetch->numBytes > HttpClient::kMaxBodyBytes) {
        response->setErrorBuffer("reply too large");
    } else if (succeeded && fetch->status >= 200 && fetch->status < 300) {
        response->setSucceed(true);
        // The body is copied, since closing the fetch below frees its data.
        response->setResponseData(std::string(fetch->data, static_cast<size_t>(fetch->numBytes)));
    } else {
        // A status of 404 gives "HTTP 404"; 0 means that no answer came at all.
        response->setErrorBuffer(fetch->status ? "HTTP " + std::to_string(fetch->status) : "no connection");
    }
    emscripten_fetch_close(fetch);
    if (!exchange->dispatcher) return;
    HttpClient* client = exchange->client;
    std::weak_ptr<bool> alive = exchange->alive;
    std::shared_ptr<HttpResponse> answered = response;
    // The call may run after finish() has returned and the exchange is gone, so it holds its own
    // copies, and answered keeps the response alive.
    exchange->dispatcher([client, alive, answered] {
        HttpRequest* request = answered->getHttpRequest();
        // Asked at delivery, so a request cancelled after its reply came in still gets no call.
        if (alive.expired() || request->isCancelled() || !request->getCallback()) return;
        request->getCallback()(client, answered.get());
    });
}

}  // namespace

HttpClient* HttpClient::share() {
    static auto* client = new HttpClient();
    return client;
}

HttpClient::HttpClient()
    : dispatcher_([](std::function<void()> fn) { Scheduler::share()->performInMainThread(std::move(fn)); }) {}

HttpClient::~HttpClient() = default;

void HttpClient::setDispatcher(Dispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }

void HttpClient::send(HttpRequestPtr request) {
    if (!request) return;
    // The dispatcher is copied into the exchange: a later setDispatcher() changes only the
    // requests sent after it.
    auto exchange = std::make_unique<Exchange>(Exchange{this, alive_, std::make_shared<HttpResponse>(request), dispatcher_});
    if (!isWebAddress(request->getUrl())) {
        Log::warning("[http] not fetching a non-web address");
        exchange->response->setErrorBuffer("only http and https addresses are fetched");
        // A refusal is reported through the dispatcher, as a reply is.
        if (dispatcher_) dispatcher_([this, response = exchange->response] {
            HttpRequest* r = response->getHttpRequest();
            if (!r->isCancelled() && r->getCallback()) r->getCallback()(this, response.get());
        });
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Fetch has a single limit, so the two are added and turned into milliseconds: 5 and 10
    // seconds give 15000.
    attr.timeoutMSecs = static_cast<unsigned long>((connectTimeout_ + readTimeout_) * 1000);
    attr.onsuccess = [](emscripten_fetch_t* fetch) { finish(fetch, true); };
    attr.onerror = [](emscripten_fetch_t* fetch) { finish(fetch, false); };
    // From here the exchange belongs to finish(), which either call-back reaches.
    attr.userData = exchange.release();
    emscripten_fetch(&attr, request->getUrl().c_str());
}

}  // namespace engine
