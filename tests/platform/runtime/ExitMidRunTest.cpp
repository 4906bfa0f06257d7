// A program may end through exit() in the middle of a frame (Xlib does so when the display
// connection is lost). The scene must then be torn down while the services and systems that
// its components use still live.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/input/BoxHitShape.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "support/TestRuntime.h"

namespace app::test {
namespace {

// Reports its own teardown; its tasks and tweens are still registered with the services then,
// and its node's sprite view and hit shape in their registries.
class BusyUntilExit : public Component {
  public:
    void Start() override {
        StartTask("Forever", Forever());
        MoveTo(GetNode(), {1, 1, 0}, 100);
    }
    void OnDestroy() override { std::fputs("scene torn down\n", stderr); }

  private:
    Task Forever() {
        for (;;) co_await NextFrame();
    }
};

// Ends the program from inside a frame, as the display library does.
class ExitsOnThirdFrame : public Component {
  public:
    std::filesystem::path leftovers;
    void Update() override {
        if (++frames < 3) return;
        std::error_code ec;
        std::filesystem::remove_all(leftovers, ec);
        std::exit(3);
    }
    int frames = 0;
};

class SystemThatOutlivesTheScene : public RuntimeSystem {
  public:
    ~SystemThatOutlivesTheScene() override { std::fputs("systems gone\n", stderr); }
};

class ExitMidRunTest : public TestRuntime {};

TEST_F(ExitMidRunTest, ExitInAFrameTearsTheSceneDownBeforeTheServicesGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Runtime::Get().Shutdown();
            RuntimeSystems::Register<SystemThatOutlivesTheScene>();
            ASSERT_TRUE(Runtime::Get().Init(Options()));
            Scene& scene = EmptyScene();
            scene.CreateNode("Camera")->AddComponent<Camera>();
            for (int i = 0; i < 20; ++i) {
                Node* busy = scene.CreateNode("Busy");
                busy->AddComponent<SpriteView>();
                busy->AddComponent<BoxHitShape>();
                busy->AddComponent<BusyUntilExit>();
            }
            auto* exits = scene.CreateNode("Exit")->AddComponent<ExitsOnThirdFrame>();
            exits->leftovers = DataDir().parent_path();
            Step(5);
        },
        ::testing::ExitedWithCode(3), "scene torn down(.|\n)*systems gone");
}

}  // namespace
}  // namespace app::test
