#pragma once
// Scene loading in the background. A worker thread reads and parses the scene file and runs
// the preloaders (which decode images and sounds into caches); the progress climbs to 0.9 and
// holds there until activation is allowed. At the end of a frame after that, the main thread
// builds the nodes and the new scene replaces the previous one (progress 1, done).
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/data/FieldIO.h"

namespace app {

class SceneLoad {
  public:
    SceneLoad() = default;
    ~SceneLoad() {
        if (worker_.joinable()) worker_.join();
    }
    float Progress() const { return progress_.load(); }
    bool IsDone() const { return done_.load(); }
    /// Lets the loaded scene become active; it does so at the end of the frame.
    void AllowActivation() { allow_ = true; }
    bool ActivationAllowed() const { return allow_; }
    const std::string& SceneName() const { return name_; }
    /// Whether the scene could not be read or built; it then never activates.
    bool Failed() const { return failed_.load(); }
    /// Error text once Failed() is true.
    const std::string& Error() const { return error_; }

  private:
    friend class SceneLoading;
    std::string name_, path_, error_;
    std::atomic<float> progress_{0};
    std::atomic<bool> parsed_{false}, failed_{false}, done_{false};
    bool allow_ = false;
    Json doc_;
    std::thread worker_;
};

class SceneLoading {
  public:
    /// Starts loading assets/scenes/<name>.scene.json; activation is held back until allowed.
    static std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
    /// Frame step 7: activates loads that are ready and allowed.
    static void Poll();
    /// Work a module wants done on the worker for every scene loaded (decode assets).
    /// `report` takes the preloader's own progress from 0 to 1.
    using Preloader =
        std::function<void(const Json& scene, const std::function<void(float)>& report)>;
    static void AddPreloader(Preloader preloader);
    /// Waits for the workers and drops pending loads (shut-down).
    static void Clear();
};

}  // namespace app
