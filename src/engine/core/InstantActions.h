#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Actions that happen at one moment: at the end of a sequence they are the "then" of an animation.

// Calls a function, optionally with the node the action runs on. The node is kept alive during
// the call, so the function may remove it (or its parent) from the tree.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    static RefPtr<CallFunc> create(std::function<void(Node*)> fn);
    void update(float progress) override;

private:
    CallFunc() = default;
    std::function<void()> fn_;
    std::function<void(Node*)> fnWithNode_;
};

// Makes the node visible.
class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float progress) override;

private:
    Show() = default;
};

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float progress) override;

private:
    Hide() = default;
};

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static RefPtr<ToggleVisibility> create();
    void update(float progress) override;

private:
    ToggleVisibility() = default;
};

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position);
    void update(float progress) override;

private:
    explicit Place(Vec2 position) : position_(position) {}
    Vec2 position_;
};

// Removes the node from its parent, with cleanup: its actions stop, this one included.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create();
    void update(float progress) override;

private:
    RemoveSelf() = default;
};

}  // namespace engine
