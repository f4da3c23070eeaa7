#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class HttpClient;
class HttpResponse;

// One GET request. The HTTP client keeps it alive until its completion call-back has run, so
// the sender may let go of it right after sending. An owner that goes away before the reply
// calls cancel(): the call-back is then never called.
class HttpRequest {
public:
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static std::shared_ptr<HttpRequest> create() { return std::make_shared<HttpRequest>(); }

    void setUrl(std::string url) { url_ = std::move(url); }
    [[nodiscard]] const std::string& getUrl() const { return url_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] const std::string& getTag() const { return tag_; }
    // Called on the main thread when the exchange ends, whatever its outcome.
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    [[nodiscard]] const Callback& getCallback() const { return callback_; }

    void cancel() { cancelled_ = true; }
    [[nodiscard]] bool isCancelled() const { return cancelled_; }

private:
    std::string url_;
    std::string tag_;
    Callback callback_;
    std::atomic<bool> cancelled_{false};
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace engine
