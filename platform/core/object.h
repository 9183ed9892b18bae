// Base of everything the game may hold a reference to, and the handle that knows
// when what it points at is gone. Holding a raw pointer to a scene object is a bug
// waiting for a scene load; hold a Ref and ask it.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/base/assert.h"

namespace tl {

class Object {
public:
    Object() : token_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<char> token() const { return token_; }

protected:
    // Every Ref to this object reads null from now on; the memory goes later.
    void invalidate() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->token();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const {
        T* p = get();
        TL_ASSERT(p, "dereferencing a dead or empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace tl
