// The audio system: opens the sound device when the runtime starts, brings every player's
// source in line with its timeline each frame, lets the device rest a second after the last
// sound, and closes the device at shut-down. Scene loads decode the scene's sound
// files on the loading thread, and with them the catalogue's assets labelled "preload" (music
// that the scene picks later, which would stall a frame to decode).
#include <mutex>
#include <vector>

#include "platform/assets/AssetCatalogue.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/data/SceneLoading.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/time/Clock.h"

namespace app {
namespace {

class AudioSystem : public RuntimeSystem {
  public:
    int Order() const override { return 50; }
    void OnInit() override { AudioDevice::Open(); }
    void OnLateUpdate() override {
        // A player may be made or destroyed by nothing here, so the list is stable.
        bool audible = false;
        for (AudioPlayer* p : AudioDevice::Players()) {
            p->Sync();
            audible = audible || p->Audible();
        }
        // The device rests a while after the last sound, so that the mixer has played out
        // what it holds and a quick run of sounds does not stop and start it each time.
        const double now = Clock::Main().RealTime();
        if (audible) {
            quietSince_ = now;
            AudioDevice::Wake();
        }
        if (now - quietSince_ >= kRestAfterSeconds) AudioDevice::Rest();
    }
    void OnShutdown() override { AudioDevice::Close(); }

  private:
    static constexpr double kRestAfterSeconds = 1;
    double quietSince_ = 0;
};

bool IsSoundFile(const std::string& s) {
    return s.ends_with(".ogg") || s.ends_with(".wav") || s.ends_with(".flac");
}

void CollectSoundFiles(const Json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (IsSoundFile(s)) out.push_back(s);
    } else if (j.is_structured()) {
        for (const auto& e : j) CollectSoundFiles(e, out);
    }
}

// Clips decoded for the scene being loaded; kept until the next load so that building the
// scene finds them in the clip cache.
std::mutex keptMutex;
std::vector<ClipRef> kept;

const bool registered = [] {
    RuntimeSystems::Register<AudioSystem>();
    AssetCatalogue::RegisterLoader<AudioClip>(
        [](const std::string& path) { return AudioClip::Load(path); });
    SceneLoading::AddPreloader([](const Json& scene, const std::function<void(float)>& report) {
        std::vector<std::string> files;
        CollectSoundFiles(scene, files);
        for (const auto& e : AssetCatalogue::WithLabel("preload"))
            if (IsSoundFile(e.path)) files.push_back(e.path);
        std::vector<ClipRef> clips;
        for (size_t i = 0; i < files.size(); ++i) {
            if (ClipRef c = AudioClip::Load(files[i])) clips.push_back(std::move(c));
            report(static_cast<float>(i + 1) / static_cast<float>(files.size()));
        }
        std::lock_guard lock(keptMutex);
        kept = std::move(clips);
    });
    return true;
}();

}  // namespace
}  // namespace app
