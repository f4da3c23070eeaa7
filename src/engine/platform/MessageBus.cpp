/*
 * Delivers a named message by calling its observers one after another, in the order they were
 * added. Removal during a delivery only marks the entry; compact() erases marked entries once the
 * outermost post() is done. post() goes by id, as handlers may add observers and so move the
 * vector's entries. Nothing is locked, so calls must not come from two threads at once.
 */
#include "engine/platform/MessageBus.h"

#include <algorithm>

namespace engine {

MessageBus* MessageBus::share() {
    static MessageBus* bus = new MessageBus();
    return bus;
}

void MessageBus::addObserver(const void* target, const std::string& name, Handler handler) {
    // The same target and name added twice gives two entries, and both are called.
    observers_.push_back(Observer{target, name, std::move(handler), false, nextId_++});
}

void MessageBus::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    compact();
}

void MessageBus::removeAllObservers(const void* target) {
    for (auto& o : observers_)
        if (o.target == target) o.removed = true;
    compact();
}

void MessageBus::post(const std::string& name, intptr_t object) {
    // Observers added during this delivery are not called for it; removed ones are skipped.
    std::vector<uint64_t> ids;
    for (const auto& o : observers_)
        if (o.name == name && !o.removed) ids.push_back(o.id);
    // Counts nested posts, so an inner one cannot erase entries while an outer one is still
    // delivering.
    ++postDepth_;
    for (uint64_t id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end() || it->removed) continue;
        Handler handler = it->handler;  // the observer may remove itself while it runs
        handler(object);
    }
    --postDepth_;
    compact();
}

int MessageBus::observerCount(const std::string& name) const {
    return static_cast<int>(std::count_if(observers_.begin(), observers_.end(),
                                          [&](const Observer& o) { return o.name == name && !o.removed; }));
}

void MessageBus::compact() {
    if (postDepth_ > 0) return;
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
        observers_.end());
}

}  // namespace engine
