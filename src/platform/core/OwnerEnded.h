#pragma once
// The "owner ended" signal: a node or component has been destroyed or its node has stopped
// being effectively active. The scene raises it; the services that keep work for an owner
// (tasks, tweens, timers) subscribe and end that owner's work, so the scene need not know them.
#include <functional>

namespace app {

class Object;

class OwnerEnded {
  public:
    using Listener = std::function<void(const Object* owner)>;

    /// Keeps its listener subscribed for as long as it lives.
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&& o) noexcept;
        Subscription& operator=(Subscription&& o) noexcept;
        ~Subscription();

      private:
        friend class OwnerEnded;
        explicit Subscription(unsigned long long id) : id_(id) {}
        unsigned long long id_ = 0;
    };

    [[nodiscard]] static Subscription Subscribe(Listener listener);
    static void Raise(const Object* owner);
};

}  // namespace app
