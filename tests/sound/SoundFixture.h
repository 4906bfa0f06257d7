#pragma once
// A scene with a sound manager whose clips are generated tones.
#include "platform/scene/Scene.h"
#include "platform/storage/Preferences.h"
#include "sound/SoundManager.h"
#include "support/TestRuntime.h"
#include "support/Tone.h"
#include "tools/pools/ObjectPoolManager.h"

namespace app::test {

class SoundFixture : public TestRuntime {
  protected:
    /// Makes the manager; `configure` sets its fields before it wakes, as a scene file would.
    SoundManager* MakeManager(const std::function<void(SoundManager&)>& configure = nullptr) {
        Scene& scene = EmptyScene();
        Node* node = scene.CreateNode("SoundManager");
        node->SetPosition({2, 1, 0});
        enabledIcon = scene.CreateNode("AudioOn")->AddComponent<ImageWidget>();
        disabledIcon = scene.CreateNode("AudioOff")->AddComponent<ImageWidget>();
        {
            BuildScope scope;
            manager = node->AddComponent<SoundManager>();
            manager->buttonSound = ToneClip(0.1f, 1000, 0.5f, "click");
            manager->audioEnabled = Handle<ImageWidget>(enabledIcon);
            manager->audioDisabled = Handle<ImageWidget>(disabledIcon);
            if (configure) configure(*manager);
        }
        return manager;
    }
    NodePool* SoundPool() const { return ObjectPoolManager::objectPool.Find("Sound"); }

    SoundManager* manager = nullptr;
    ImageWidget* enabledIcon = nullptr;
    ImageWidget* disabledIcon = nullptr;
};

}  // namespace app::test
