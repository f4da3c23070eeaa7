// Replies of the network time service, as the HTTP client hands them to the game.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/media/HttpRequest.h"
#include "engine/media/HttpResponse.h"
#include "engine/platform/Log.h"
#include "host/NetTime.h"
#include "host/NetTimeReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setQuiet(true);
        return true;
    }();
    (void)quiet;
    const std::string body(reinterpret_cast<const char*>(data), size);

    // A reply that is taken names an instant in the accepted range, and the lenient reading of
    // the same text agrees with it.
    if (const auto instant = NetTimeReply::parse(body)) {
        if (*instant < NetTimeReply::kEarliest || *instant > NetTimeReply::kLatest) std::abort();
        if (NetTimeReply::readSeconds(body) != *instant) std::abort();
    }
    const int64_t lenient = NetTimeReply::readSeconds(body);
    if (lenient < -NetTimeReply::kLatest || lenient > NetTimeReply::kLatest) std::abort();

    // The whole reply handler, with no one to call back.
    auto net = engine::makeRef<NetTime>();
    auto response = std::make_shared<engine::HttpResponse>(engine::HttpRequest::create());
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(body);
    net->onHttpRequestCompleted(nullptr, response.get());
    net->convertStrToTime(body);
    return 0;
}
