// Intrusive reference counting for engine objects (nodes, textures, actions).
// A factory hands over an owned reference as a Ptr; parents hold their children.
#pragma once
#include <cstdint>
#include <utility>

#include "engine/base/thread_check.h"

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) : refs_(0) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    void retain() {
        checkGameThread("a reference count taken");
        ++refs_;
    }
    void release() {
        checkGameThread("a reference count dropped");
        if (--refs_ == 0) delete this;
    }
    int32_t refCount() const { return refs_; }

private:
    int32_t refs_ = 0;
};

// Owning pointer over Ref objects. Copying retains, destruction releases.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}
    ~Ptr() {
        if (p_) p_->release();
    }
    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // No implicit conversion to T*: `Node* n = Sprite::create();` would keep a
    // pointer to an object the temporary Ptr has already released.
    template <class U>
    bool operator==(const Ptr<U>& o) const { return p_ == o.get(); }
    bool operator==(const T* o) const { return p_ == o; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ptr<T> make(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

template <class T, class U>
T* cast(U* p) {
    return dynamic_cast<T*>(p);
}

}  // namespace eng
