#pragma once
// Objects of the scene (nodes and components) and weak handles to them. A handle reads as
// empty from the moment its object is destroyed; game code keeps handles, not raw pointers.
#include <memory>

namespace bix {

class Object {
  public:
    Object() : life_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *life_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Shared flag that turns false when the object is destroyed.
    const std::shared_ptr<bool>& Life() const { return life_; }

  private:
    std::shared_ptr<bool> life_;
};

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

}  // namespace bix
