#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Named messages with one optional object (an intptr_t; 0 means no object). Observers are keyed
// by message name and target; a target removes all of its observers when it goes away.
// Delivery is synchronous. An observer may add or remove observers, itself included, and post
// further messages while a message is being delivered.
class MessageBus {
public:
    using Handler = std::function<void(intptr_t object)>;

    static MessageBus* share();

    void addObserver(const void* target, const std::string& name, Handler handler);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void post(const std::string& name, intptr_t object = 0);

    [[nodiscard]] int observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        bool removed;
        uint64_t id;
    };
    void compact();

    std::vector<Observer> observers_;
    int postDepth_ = 0;
    uint64_t nextId_ = 1;
};

}  // namespace engine
