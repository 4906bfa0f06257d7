/*
 * Builds the game's main scene with no visible window and writes one file from a saved scene.
 * Control runs in one line: check the target path, start the runtime, load the scene, hand over to
 * the replay or the page writer, shut down. The steps report through strings, where an empty one
 * means success and other text becomes the reason on stderr.
 */
#include "app/KeepsakeCommands.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "keepsakes/ColouringPage.h"
#include "keepsakes/KeepsakeFile.h"
#include "keepsakes/ReplayPlayer.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Scene.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60;

int Fail(const std::string& reason) {
    std::fprintf(stderr, "bixpainter: %s\n", reason.c_str());
    return 1;
}

// The main scene, started: its controller has read the saves and the catalogue.
GameControl* StartMainScene(Runtime& runtime) {
    LoadSceneFile(Paths::Asset("scenes/MainScene.scene.json"));
    // Frames have to run before the controller can be asked for. The instance may still be null
    // afterwards, and the caller tests for that.
    for (int i = 0; i < 3 && !runtime.QuitRequested(); ++i) runtime.Frame(kFrame);
    return GameControl::Instance.Get();
}

std::string ExportReplay(Runtime& runtime, int index, const std::filesystem::path& file) {
    // Indices count from 0, messages from 1: index 2 is reported as scene 3.
    if (!GameDataManager::paintSceneDataList.count(index))
        return "scene " + std::to_string(index + 1) + " has no saved picture to replay";
    Node* node = Scene::Active()->CreateNode("Replay");
    ReplayPlayer* player = node->AddComponent<ReplayPlayer>();
    // Stays without a value until the export reports. An empty text inside means success, so the
    // frame loop tests the optional and not its text.
    std::optional<std::string> result;
    int shown = -1;
    player->Export(
        index, file,
        [&shown](int frame, int frames) {
            const int percent = frame * 100 / frames;
            // Prints once per ten percent and for the last frame. With 200 frames, frame 20 (10%)
            // prints and frame 22 (11%) does not; 0 to 9% stay silent because -1 / 10 is 0.
            if (percent / 10 == shown / 10 && frame != frames) return;
            shown = percent;
            std::printf("exporting the replay: frame %d of %d (%d%%)\n", frame, frames, percent);
            std::fflush(stdout);
        },
        [&result](const std::string& error) { result = error; });
    while (!result && !runtime.QuitRequested()) runtime.Frame(kFrame);
    return result ? *result : "the export was stopped";
}

std::string WriteColouringPage(Runtime& runtime, GameControl& gc, int index,
                               const std::filesystem::path& file) {
    gc.curSceneIndex = index;
    gc.LoadScene(index, false);
    // The stickers start (and take their draw order) in the next frame.
    for (int i = 0; i < 2; ++i) runtime.Frame(kFrame);
    std::string error;
    const auto pdf = ColouringPageOf(gc, error);
    return pdf ? WriteKeepsake(file, *pdf) : error;
}

}  // namespace

int RunKeepsakeCommand(const CommandLine& cl, RuntimeOptions options) {
    const std::filesystem::path file = cl.keepsakeFile;
    if (const std::string why = CannotWrite(file); !why.empty())
        return Fail("cannot write " + file.string() + ": " + why);
    // Must precede Init, as SDL reads the variable when its video starts; the 1 replaces a value
    // already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.headless = true;
    options.hidden = true;
    Runtime& runtime = Runtime::Get();
    if (!runtime.Init(options)) return Fail("the renderer cannot start");
    std::string error;
    try {
        GameControl* gc = StartMainScene(runtime);
        const int index = cl.keepsakeScene - 1;
        if (!gc) {
            error = "the main scene has no game controller";
        } else if (index >= static_cast<int>(gc->sceneDataList.size())) {
            error = "there is no scene " + std::to_string(cl.keepsakeScene) +
                    " (the catalogue has " + std::to_string(gc->sceneDataList.size()) + ")";
        } else if (cl.keepsake == CommandLine::Keepsake::Replay) {
            error = ExportReplay(runtime, index, file);
        } else {
            error = WriteColouringPage(runtime, *gc, index, file);
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Reached after an exception too, since the catch turned it into a reason.
    runtime.Shutdown();
    if (!error.empty()) return Fail(error);
    std::printf("written: %s\n", file.c_str());
    return 0;
}

}  // namespace app
