#pragma once

#include <memory>
#include <string>

namespace engine {

class HttpRequest;

// The outcome of one exchange. `succeeded` is false when no HTTP reply arrived (refused
// connection, unknown host, time-out, TLS failure, a reply too large): then `errorBuffer` says
// why. A reply with any status code (500 too) counts as an exchange that worked.
class HttpResponse {
public:
    explicit HttpResponse(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}

    [[nodiscard]] HttpRequest* getHttpRequest() const { return request_.get(); }
    [[nodiscard]] bool isSucceed() const { return succeeded_; }
    [[nodiscard]] long getResponseCode() const { return responseCode_; }
    [[nodiscard]] const std::string& getResponseData() const { return body_; }
    [[nodiscard]] const std::string& getErrorBuffer() const { return errorBuffer_; }

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::string body) { body_ = std::move(body); }
    void setErrorBuffer(std::string error) { errorBuffer_ = std::move(error); }

private:
    std::shared_ptr<HttpRequest> request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::string body_;
    std::string errorBuffer_;
};

}  // namespace engine
