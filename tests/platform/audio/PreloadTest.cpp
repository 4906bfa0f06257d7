/*
 * Builds a small assets folder with one scene and a catalogue, loads the scene in the background
 * and checks that its sounds are decoded before the scene becomes active. One sound is named by
 * the scene, the other only by its "preload" label in the catalogue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneLoading.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

class PreloadTest : public test::TestRuntime {};

TEST_F(PreloadTest, ABackgroundSceneLoadDecodesItsSoundsAndThePreloadedOnes) {
    const auto assets = DataDir() / "assets";
    std::filesystem::create_directories(assets / "scenes");
    std::filesystem::create_directories(assets / "audio");
    // Copied while Paths still points at the real assets; after SetAssets() below, the same call
    // would look in the new folder.
    std::filesystem::copy_file(Paths::Asset("audio/pop.ogg"), assets / "audio/pop.ogg");
    std::ofstream(assets / "scenes/Pops.scene.json")
        << R"({"format": 1, "name": "Pops", "nodes": [{"name": "Speaker",
              "components": [{"type": "AudioPlayer", "clip": "audio/pop.ogg"}]}]})";
    std::filesystem::copy_file(Paths::Asset("audio/success.ogg"), assets / "audio/later.ogg");
    std::ofstream(assets / "catalogue.json") << R"({"format": 1, "assets": [
        {"address": "Music/Later", "path": "audio/later.ogg", "labels": ["music", "preload"]}]})";
    Paths::SetAssets(assets);

    auto load = SceneLoading::LoadAsync("Pops");
    // Progress stops at 0.9 until activation is allowed. The bound of 5000 rounds makes a stuck
    // load fail instead of hanging.
    for (int i = 0; i < 5000 && load->Progress() < 0.9f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker's turn
        Step();
    }
    ASSERT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_TRUE(AudioClip::IsLoaded("audio/pop.ogg"));
    EXPECT_TRUE(AudioClip::IsLoaded("audio/later.ogg"));  // picked later, decoded now
    load->AllowActivation();
    // The scene is switched in this step, so only now can the node be looked up in the active
    // scene.
    Step();
    ASSERT_TRUE(load->IsDone());
    auto* player = Scene::Active()->Find("Speaker")->GetComponent<AudioPlayer>();
    ASSERT_NE(player->clip, nullptr);
    EXPECT_EQ(player->clip->Name(), "pop");
}

}  // namespace
}  // namespace app
