#pragma once
// An object whose end can be observed: it carries a shared flag that turns false when it is
// destroyed, which is what handles to it read.
#include <memory>

namespace app {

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

}  // namespace app
