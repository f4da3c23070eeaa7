#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace engine {

// Base of every reference-counted engine object (nodes, actions, touch listeners). The count
// starts at zero; the first RefPtr that takes the object owns it and the last one to let go
// deletes it. Counting is not thread-safe: engine objects live on the main thread. Objects are
// always made on the heap (use makeRef or a class's create()).
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release() {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    [[nodiscard]] uint32_t getReferenceCount() const { return refCount_; }

private:
    uint32_t refCount_ = 0;
};

// An owning pointer to a Ref-derived object. Copying shares the object. There is deliberately no
// implicit conversion to a raw pointer, so `Node* n = Node::create();` (which would dangle) does
// not compile; use auto or .get().
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}            // NOLINT(google-explicit-constructor)
    RefPtr(T* p) : p_(p) { acquire(); }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : p_(o.p_) { acquire(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) {  // NOLINT(google-explicit-constructor)
        acquire();
    }
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}  // NOLINT(google-explicit-constructor)
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    [[nodiscard]] T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    // Gives up ownership without releasing; for the converting move only.
    T* detach() { return std::exchange(p_, nullptr); }

    template <class U>
    bool operator==(const RefPtr<U>& o) const {
        return p_ == o.get();
    }
    bool operator==(const T* o) const { return p_ == o; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

private:
    // Through Ref itself, so a subclass member that happens to be called release() or retain()
    // cannot stand in for the count.
    void acquire() {
        if (p_) const_cast<Ref*>(static_cast<const Ref*>(p_))->retain();
    }
    void releaseHeld() {
        if (p_) const_cast<Ref*>(static_cast<const Ref*>(std::exchange(p_, nullptr)))->release();
    }

    T* p_ = nullptr;
};

// Makes a new heap object and hands it to its first owner.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

// Casts within a hierarchy of Ref-derived classes; null when the object is not a T.
template <class T, class U>
RefPtr<T> dynamicRefCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace engine
