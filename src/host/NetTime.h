#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

// Asks the network time service for the current time before the daily challenge board opens,
// so that the calendar's "today" follows the service and not the phone's date setting. The node
// darkens the screen while it waits; the reply arrives later on the main thread and ends in
// exactly one of the two call-backs. The caller (the game table) removes the node in either.
class NetTime : public engine::Node {
public:
    using Callback = std::function<void(NetTime*)>;

    // The service asked unless the online configuration names another address: an HTTPS
    // endpoint whose reply is the decimal seconds since the epoch, named by the build setting
    // PYRAMID_TIME_SERVICE_URL. Empty when the build names none: there is no built-in host.
    [[nodiscard]] static std::string defaultUrl();
    static constexpr const char* kTag = "WebTime";
    static constexpr int kConnectTimeout = 5;
    static constexpr int kReadTimeout = 5;
    // The player never waits longer than this for the service (seconds of the game's clock):
    // then, or at a tap on the darkened screen, the wait ends with the device clock's time.
    static constexpr float kMostWait = 10;
    // Only a reply with a status in this range carries a time.
    static constexpr long kFirstSuccessStatus = 200;
    static constexpr long kLastSuccessStatus = 299;
    // The online configuration: group, the switch ("0" = use the device clock) and the address.
    static constexpr const char* kConfigGroup = "in_app_opts";
    static constexpr const char* kServerTimeName = "server_time";
    static constexpr const char* kServerAddrName = "server_addr";

    static engine::RefPtr<NetTime> create();
    ~NetTime() override;

    // Adds the darkening layer, which a tap ends the wait through (useDeviceClock).
    bool init() override;

    // Sends the request, then records who is called back. `target` is only remembered (not
    // retained); without one no call-back runs.
    void requestNetTime(const void* target, Callback onSuccess, Callback onFailure);
    template <class T>
    void requestNetTime(T* target, void (T::*onSuccess)(NetTime*), void (T::*onFailure)(NetTime*)) {
        requestNetTime(
            static_cast<const void*>(target),
            [target, onSuccess](NetTime* net) { (target->*onSuccess)(net); },
            [target, onFailure](NetTime* net) { (target->*onFailure)(net); });
    }
    // Builds and sends the request on the shared HTTP client.
    void requestNetTime();
    // The address asked: the configured "server_addr" when it contains "http", else defaultUrl();
    // empty when neither names one.
    [[nodiscard]] static std::string serviceUrl();
    // Whether the daily challenge takes the device clock instead of asking: the service is
    // switched off, or there is no address to ask.
    [[nodiscard]] static bool usesDeviceClock();
    // Whether the online configuration switches the service off ("server_time" exactly "0"):
    // the challenge clock is then taken from the device clock.
    [[nodiscard]] static bool isSwitchedOff();

    // The end of the exchange: success with a usable reply, failure otherwise. Nothing of this
    // node is touched after a call-back has run, so a call-back may remove it.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // Reads the text as a count of seconds (NetTimeReply::readSeconds) and sets every field from
    // its local time.
    void convertStrToTime(const std::string& text);

    [[nodiscard]] virtual int getDay() const { return day_; }
    virtual void setDay(int day) { day_ = day; }
    [[nodiscard]] virtual int getMonth() const { return month_; }
    virtual void setMonth(int month) { month_ = month; }
    [[nodiscard]] virtual int getYear() const { return year_; }
    virtual void setYear(int year) { year_ = year; }
    [[nodiscard]] virtual int getHour() const { return hour_; }
    virtual void setHour(int hour) { hour_ = hour; }
    [[nodiscard]] virtual int getSecond() const { return second_; }
    virtual void setSecond(int second) { second_ = second; }
    [[nodiscard]] virtual int getMinute() const { return minute_; }
    virtual void setMinute(int minute) { minute_ = minute; }
    [[nodiscard]] virtual int64_t getTime() const { return time_; }
    virtual void setTime(int64_t time) { time_ = time; }

    // Ends the wait now with the device clock's time, through the success call-back: the
    // request is dropped. Nothing once a call-back has run.
    void useDeviceClock();

private:
    void setFromInstant(int64_t seconds);
    // Runs one of the call-backs, at most once per request.
    void finish(bool succeeded);

    int day_ = 0;
    int month_ = 0;
    int year_ = 0;
    int hour_ = 0;
    int second_ = 0;
    int minute_ = 0;
    int64_t time_ = 0;
    Callback onSuccess_;
    Callback onFailure_;
    const void* target_ = nullptr;
    // The request in flight; cancelled when this node goes away first, so a late reply never
    // reaches a destroyed node.
    std::weak_ptr<engine::HttpRequest> request_;
};
