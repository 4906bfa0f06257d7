// bixpainter: parses the command line and starts the runtime on the splash scene.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameIdentity.h"
#include "app/KeepsakeCommands.h"
#include "catalogue/GameLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/data/SceneFile.h"
#include "platform/runtime/Runtime.h"
#include "platform/time/Clock.h"

// Settles the forms that only print, then paths and settings, and only then starts a runtime.
int main(int argc, char** argv) {
    using namespace app;
    const CommandLine cl = ParseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "bixpainter: %s\n\n%s", cl.error.c_str(), UsageText());
        return cl.errorStatus;
    }
    if (cl.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("bixpainter %s\n", BIX_VERSION);
        return 0;
    }
    Log::SetVerbose(cl.verbose);
    RuntimeOptions options;
    options.app = GameIdentity();
    options.width = cl.width;
    options.height = cl.height;
    options.fullscreen = cl.fullscreen;
    // Comes before the first use of the data folder, whose name is part of the identity.
    SetAppIdentity(options.app);
    if (cl.dataDir) Paths::SetPersistentData(*cl.dataDir);
    if (cl.picturesDir) Paths::SetPictures(*cl.picturesDir);
    if (cl.showFps) Settings::Set("show_fps", "1");
    if (cl.openScene) Settings::Set("open_scene", std::to_string(*cl.openScene));
    // Opened after the overrides above, so that the log lands in the folder the command line
    // chose.
    Log::OpenFile((Paths::PersistentData() / "bixpainter.log").string());
    Log::Info(std::string("BixPainter ") + BIX_VERSION + " starting");
    Log::Info("Assets from " + Paths::Assets().string());
    UseStartLanguage();
    // Leaves before Init below, because the command starts the runtime itself with changed
    // options.
    if (cl.keepsake != CommandLine::Keepsake::None) return RunKeepsakeCommand(cl, options);

    Runtime& runtime = Runtime::Get();
    if (!runtime.Init(options)) return 1;

    const std::filesystem::path scene =
        cl.scene ? std::filesystem::path(*cl.scene) : Paths::Asset("scenes/Splash.scene.json");
    int status = 0;
    try {
        LoadSceneFile(scene);
        // A frame limit runs fixed steps of 1/60 s, whatever the real time: 120 frames are two
        // seconds of game time.
        if (cl.frames) {
            while (!runtime.QuitRequested() && Clock::Main().FrameCount() < *cl.frames)
                runtime.Frame(1.0 / 60);
        } else {
            runtime.Run();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Cannot start: ") + e.what());
        status = 1;
    }
    // The larger status wins, so a 1 from the catch survives a runtime that reports 0. It is read
    // before the shutdown.
    status = std::max(status, runtime.ExitStatus());
    runtime.Shutdown();
    return status;
}
