/*
 * Loads a scene in two stages. LoadAsync starts a worker that parses the file and runs the
 * preloaders; Poll, on the main thread, joins finished workers, then builds and activates the
 * scene. The worker writes the document or error text before it raises parsed_ or failed_, and
 * Poll reads them only after seeing the flag. Preloaders must be added before the first load, as
 * the worker walks their list without a lock.
 */
#include "platform/data/SceneLoading.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Scene.h"

namespace app {
namespace {
std::vector<std::shared_ptr<SceneLoad>> pending;
std::vector<SceneLoading::Preloader>& Preloaders() {
    static std::vector<SceneLoading::Preloader> list;
    return list;
}
}  // namespace

std::shared_ptr<SceneLoad> SceneLoading::LoadAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    load->path_ = Paths::Asset("scenes/" + name + ".scene.json").string();
    // The worker gets a raw pointer because a shared one could make it the last owner, and the
    // destructor would then join its own thread.
    SceneLoad* raw = load.get();
    load->worker_ = std::thread([raw] {
        try {
            raw->doc_ = ReadJsonFile(raw->path_);
            raw->progress_ = 0.3f;
            const auto& list = Preloaders();
            for (size_t i = 0; i < list.size(); ++i) {
                // Preloaders share the range 0.3 to 0.9 equally. With three, the second starts at
                // 0.5 with a span of 0.2, so its report of 0.5 shows as 0.6.
                const float from =
                    0.3f + 0.6f * static_cast<float>(i) / static_cast<float>(list.size());
                const float span = 0.6f / static_cast<float>(list.size());
                list[i](raw->doc_, [raw, from, span](float p) {
                    raw->progress_ = from + span * std::min(1.0f, p);
                });
            }
            raw->progress_ = 0.9f;
            raw->parsed_ = true;
        } catch (const std::exception& e) {
            raw->error_ = e.what();
            raw->failed_ = true;
        }
    });
    pending.push_back(load);
    Log::Info("Loading scene " + name);
    return load;
}

void SceneLoading::Poll() {
    // `i` advances only past loads that stay; an erase moves the next one into its place.
    for (size_t i = 0; i < pending.size();) {
        auto load = pending[i];
        if (load->failed_) {
            load->worker_.join();
            Log::Error("Scene " + load->name_ + " cannot be loaded: " + load->error_);
            pending.erase(pending.begin() + static_cast<long>(i));
            continue;
        }
        if (!load->parsed_ || !load->allow_) {
            ++i;
            continue;
        }
        load->worker_.join();
        pending.erase(pending.begin() + static_cast<long>(i));
        try {
            Scene::SetActive(BuildScene(load->doc_, load->name_, load->path_));
        } catch (const std::exception& e) {
            Log::Error("Scene " + load->name_ + " cannot be built: " + e.what());
            load->error_ = e.what();
            load->failed_ = true;
        }
        load->doc_ = nullptr;
        load->progress_ = 1.0f;
        load->done_ = true;
    }
}

void SceneLoading::AddPreloader(Preloader preloader) {
    Preloaders().push_back(std::move(preloader));
}

void SceneLoading::Clear() {
    for (auto& load : pending)
        if (load->worker_.joinable()) load->worker_.join();
    pending.clear();
}

}  // namespace app
