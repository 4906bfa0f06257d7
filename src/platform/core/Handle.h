#pragma once
// A weak handle to an Object (a node or a component of the scene). It reads as empty from the
// moment its object is destroyed; game code keeps handles, not raw pointers.
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace app {

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object) {
        if (object) life_ = object->Life();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : Handle(static_cast<T*>(other.Get())) {}

    /// The object, or null once it has been destroyed.
    T* Get() const { return life_ && *life_ ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { *this = Handle(); }

  private:
    std::shared_ptr<bool> life_;
    T* ptr_ = nullptr;
};

}  // namespace app
