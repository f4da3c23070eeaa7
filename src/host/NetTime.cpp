#include "host/NetTime.h"

#include <cctype>
#include <utility>

#include "engine/media/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "host/Analytics.h"
#include "host/BuildConfig.h"
#include "host/NetTimeReply.h"
#include "screen/BoardHelper.h"
#include "screen/ScreenMetrics.h"

namespace {

// A reply is logged only this far, and only its printable bytes: it comes from outside.
constexpr size_t kLoggedReplyBytes = 64;

std::string printable(const std::string& text) {
    std::string out;
    for (const char ch : text.substr(0, kLoggedReplyBytes)) {
        out += std::isprint(static_cast<unsigned char>(ch)) ? ch : '?';
    }
    if (text.size() > kLoggedReplyBytes) out += "...";
    return out;
}

}  // namespace

namespace {

constexpr const char* kGiveUpKey = "netTimeGiveUp";

}  // namespace

engine::RefPtr<NetTime> NetTime::create() {
    auto net = engine::makeRef<NetTime>();
    if (!net->init()) return nullptr;
    return net;
}

NetTime::~NetTime() {
    if (auto request = request_.lock()) request->cancel();
}

bool NetTime::init() {
    if (!Node::init()) return false;
    BoardHelper::addDarkLayer(this);
    // A tap anywhere goes on at once with the device's own clock.
    const engine::Size win = CLDWinSize();
    auto anywhere =
        engine::MenuItem::create({win.width * 3, win.height * 3}, [this](engine::Ref*) { useDeviceClock(); });
    if (auto menu = engine::Menu::createWithItem(anywhere)) {
        menu->setPosition(0, 0);
        addChild(menu);
    }
    return true;
}

void NetTime::useDeviceClock() {
    if (target_ == nullptr) return;
    if (auto request = request_.lock()) request->cancel();
    engine::Log::debug("[nettime] going on with the device clock");
    setFromInstant(engine::Clock::now());
    finish(true);
}

void NetTime::requestNetTime(const void* target, Callback onSuccess, Callback onFailure) {
    requestNetTime();
    // The reply comes through the main-thread queue, never during the send, so recording the
    // call-backs after sending is safe.
    target_ = target;
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    scheduleOnce([this](float) { useDeviceClock(); }, kMostWait, kGiveUpKey);
}

std::string NetTime::defaultUrl() { return BuildConfig::timeServiceUrl(); }

std::string NetTime::serviceUrl() {
    const std::string config = Analytics::getUMengOnlineConfig(kConfigGroup);
    const std::string address = Analytics::parseUMengOnlineConfig(config, kServerAddrName);
    engine::Log::debug("configNettime,cfgStr:%s,value:%s", config.c_str(), address.c_str());
    // Any other scheme that merely mentions "http" is refused by the HTTP client, which fetches
    // only http and https addresses.
    return address.find("http") != std::string::npos ? address : defaultUrl();
}

bool NetTime::usesDeviceClock() { return isSwitchedOff() || serviceUrl().empty(); }

bool NetTime::isSwitchedOff() {
    const std::string config = Analytics::getUMengOnlineConfig(kConfigGroup);
    const std::string value = Analytics::parseUMengOnlineConfig(config, kServerTimeName);
    engine::Log::debug("configNettime,cfgStr:%s,value:%s", config.c_str(), value.c_str());
    return value == "0";
}

void NetTime::requestNetTime() {
    auto request = engine::HttpRequest::create();
    request->setUrl(serviceUrl());
    request->setTag(kTag);
    // The request ends here as a raw pointer to this node; the destructor cancels it so that a
    // reply arriving after the node is gone is dropped.
    request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    engine::HttpClient* http = engine::HttpClient::share();
    http->setTimeoutForConnect(kConnectTimeout);
    http->setTimeoutForRead(kReadTimeout);
    if (auto previous = request_.lock()) previous->cancel();
    request_ = request;
    http->send(request);
}

void NetTime::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr) {
        finish(false);
        return;
    }
    if (const engine::HttpRequest* request = response->getHttpRequest();
        request != nullptr && !request->getTag().empty()) {
        engine::Log::debug("%s completed", request->getTag().c_str());
    }
    engine::Log::debug("response code: %ld", response->getResponseCode());
    if (!response->isSucceed()) {
        engine::Log::debug("response failed");
        engine::Log::debug("error buffer: %s", response->getErrorBuffer().c_str());
        finish(false);
        return;
    }
    const long status = response->getResponseCode();
    if (status < kFirstSuccessStatus || status > kLastSuccessStatus) {
        // A redirect, a missing page or a failing server may still send a number (a counter,
        // an error code); it is not the time.
        engine::Log::debug("[nettime] status %ld is no time reply", status);
        finish(false);
        return;
    }
    const std::string& body = response->getResponseData();
    engine::Log::debug("Http Test, dump data: %s", printable(body).c_str());
    const std::optional<int64_t> instant = NetTimeReply::parse(body);
    if (!instant) {
        engine::Log::debug("[nettime] the reply is not a time: %s", printable(body).c_str());
        finish(false);
        return;
    }
    setFromInstant(*instant);
    finish(true);
}

void NetTime::convertStrToTime(const std::string& text) { setFromInstant(NetTimeReply::readSeconds(text)); }

void NetTime::setFromInstant(int64_t seconds) {
    const std::tm local = engine::Clock::localTime(seconds);
    setSecond(local.tm_sec);
    setDay(local.tm_mday);
    setMonth(local.tm_mon + 1);
    setYear(local.tm_year + 1900);
    setMinute(local.tm_min);
    setHour(local.tm_hour);
    setTime(seconds);
}

void NetTime::finish(bool succeeded) {
    if (target_ == nullptr) return;
    // Taken out first: the call-back may remove (and so destroy) this node.
    Callback callback = std::exchange(succeeded ? onSuccess_ : onFailure_, {});
    onSuccess_ = {};
    onFailure_ = {};
    target_ = nullptr;
    unschedule(kGiveUpKey);
    if (callback) callback(this);
}
