/*
 * Builds a small assets folder on disk, loads its scene in the background and checks that the
 * sprites are in the cache while the scene still waits to be activated. Only then is activation
 * allowed, and the nodes of the new scene must hold those sprites.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Paths.h"
#include "platform/data/SceneLoading.h"
#include "platform/render/SpriteView.h"
#include "support/TestRuntime.h"

namespace app::test {
namespace {

using SpritePreload = TestRuntime;

TEST_F(SpritePreload, BackgroundLoadDecodesTheScenesSpritesBeforeActivation) {
    const auto dir = DataDir() / "assets";
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "art");
    std::filesystem::create_directories(dir / "templates");
    std::filesystem::copy_file(Fixture("render/disc.svg"), dir / "art" / "disc.svg");
    std::filesystem::copy_file(Fixture("render/red.svg"), dir / "art" / "red.svg");
    std::ofstream(dir / "templates" / "Sticker.json")
        << R"({"format": 1, "root": {"name": "Sticker",
        "components": [{"type": "SpriteView", "sprite": {"path": "art/red.svg", "pixelsPerUnit": 200}}]}})";
    std::ofstream(dir / "scenes" / "Park.scene.json") << R"({"format": 1, "name": "Park", "nodes": [
        {"name": "Ball", "components": [{"type": "SpriteView", "sprite": "art/disc.svg"}]},
        {"name": "Dog", "components": [{"type": "SpriteView", "sprite": "emoji:🐕"}]},
        {"template": "templates/Sticker.json"}]})";
    Paths::SetAssets(dir);
    // Emptied before the load starts, so a hit below cannot come from an earlier test.
    Sprite::ClearCache();
    EmptyScene();
    auto load = SceneLoading::LoadAsync("Park");
    // Gives up after 400 steps, at least 2 seconds of sleep, so a stuck load fails the check below
    // instead of hanging.
    for (int i = 0; i < 400 && load->Progress() < 0.9f; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_TRUE(Sprite::IsCached("art/disc.svg"));
    EXPECT_TRUE(Sprite::IsCached("emoji:🐕"));
    // The density has to match the template's 200, since the lookup takes the options as well as
    // the path.
    SpriteOptions dense;
    dense.pixelsPerUnit = 200;
    EXPECT_TRUE(Sprite::IsCached("art/red.svg", dense))
        << "sprites of the templates the scene uses";
    load->AllowActivation();
    Step();
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(Scene::Active()->Find("Ball")->GetComponent<SpriteView>()->sprite,
              Sprite::Load("art/disc.svg"));
    // 200 pixels at 200 per unit: the template's density was used, and the picture is 1 unit wide.
    EXPECT_EQ(Scene::Active()->Find("Sticker")->GetComponent<SpriteView>()->sprite.PixelWidth(),
              200);
}

}  // namespace
}  // namespace app::test
