/*
 * Gives every test a freshly started runtime and a folder tree of its own. SetUp makes the
 * randomly named tree, points paths, settings, log and random numbers at a known state, and calls
 * Init last; TearDown shuts the runtime down before it deletes the tree. Between the two, a test
 * moves time forward by passing a fixed dt to Runtime::Frame through Step.
 */
#include "support/TestRuntime.h"

#include <cstdlib>
#include <random>

#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/data/SceneFile.h"

namespace app::test {
namespace fs = std::filesystem;

RuntimeOptions TestRuntime::Options() const {
    RuntimeOptions o;
    o.manualClock = true;
    o.hidden = true;
    o.width = 1280;
    o.height = 720;
    return o;
}

void TestRuntime::SetUp() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 keeps a value already in the environment, so the "wave" driver chosen by
    // WaveListenTest survives this call.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("ALSOFT_LOGLEVEL", "1", 0);
    root_ = fs::temp_directory_path() / ("bix-test-" + std::to_string(std::random_device{}()));
    dataDir_ = root_ / "data";
    picturesDir_ = root_ / "pictures";
    fs::create_directories(dataDir_);
    fs::create_directories(picturesDir_);
    setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    Paths::Reset();
    Paths::SetPersistentData(dataDir_);
    Paths::SetPictures(picturesDir_);
    Paths::SetCache(root_ / "cache");
    Settings::Reload();
    Log::SetConsole(std::getenv("BIX_TEST_LOG") != nullptr);
    Log::SetVerbose(std::getenv("BIX_TEST_LOG") != nullptr);
    Log::ClearLines();
    Random::Seed(12345);
    ASSERT_TRUE(Runtime::Get().Init(Options()));
}

void TestRuntime::TearDown() {
    Runtime::Get().Shutdown();
    std::error_code ec;
    // The error_code overload keeps a failed deletion from throwing.
    fs::remove_all(root_, ec);
}

void TestRuntime::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Runtime::Get().Frame(dt);
}

void TestRuntime::StepSeconds(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest frame: 0.6 s at 1/60 runs 36 frames even when the division
    // lands just below 36.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    Step(frames, dt);
}

Scene* TestRuntime::LoadScene(const std::string& path) {
    const fs::path p = fs::path(path).is_absolute() ? fs::path(path) : Paths::Asset(path);
    return LoadSceneFile(p);
}

Scene& TestRuntime::EmptyScene() {
    // Later calls return the scene that is already active, with its nodes.
    if (!Scene::Active()) Scene::SetActive(std::make_unique<Scene>("Test"));
    return *Scene::Active();
}

fs::path TestRuntime::Fixture(const std::string& name) {
    return fs::path(BIX_TEST_FIXTURES_DIR) / name;
}

}  // namespace app::test
