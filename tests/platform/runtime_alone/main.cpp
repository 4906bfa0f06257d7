// Steps the runtime's frame loop, without a window, over a scene with one component that
// counts its Start and Update calls; exits 0 when every frame updated it once.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/data/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

namespace {

class FrameCounter : public app::Component {
  public:
    int starts = 0;
    int updates = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace app;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 60;
    Scene::SetActive(std::make_unique<Scene>("Alone"));
    Node* node = Scene::Active()->CreateNode("Counter");
    auto* counter = node->AddComponent<FrameCounter>();

    Runtime& runtime = Runtime::Get();
    for (int i = 0; i < frames; ++i) runtime.Frame(1.0 / 60);

    // The runtime's own component types register themselves without any program's help.
    const bool registered = ComponentRegistry::Get().Find("SpriteView") != nullptr;
    const bool ok = counter->starts == 1 && counter->updates == frames &&
                    Clock::Main().FrameCount() == frames && registered;
    std::printf("%d frames: %d starts, %d updates, clock at frame %lld, SpriteView %s\n", frames,
                counter->starts, counter->updates, Clock::Main().FrameCount(),
                registered ? "registered" : "missing");
    Scene::SetActive(nullptr);
    return ok ? 0 : 1;
}
