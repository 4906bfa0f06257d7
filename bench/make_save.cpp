// Writes a data folder whose saved progress holds N stickers in one scene, through the game's
// own save path (the same file, encryption and records a player's progress makes), for the
// side-by-side measures of pictures with many stickers.
//
//   bix_make_save DATA_DIR STICKERS SCENE_FILE [SCENE_INDEX]
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "StickerSave.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "save/GameDataManager.h"

int main(int argc, char** argv) {
    using namespace app;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DATA_DIR STICKERS SCENE_FILE [SCENE_INDEX]\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[2]);
    const int sceneIndex = argc > 4 ? std::atoi(argv[4]) : 0;
    PaintSceneData progress = bench::StickerProgress(argv[3], sceneIndex, count);
    if (count < 0 || (count > 0 && progress.paintItemsData.empty())) {
        std::fprintf(stderr, "no stickers in %s\n", argv[3]);
        return 1;
    }
    Log::SetConsole(false);
    Paths::SetPersistentData(argv[1]);
    GameDataManager::GameStartLoadData();
    if (GameDataManager::isStopSaveToFile) {
        std::fprintf(stderr, "the data folder %s holds a save that does not read\n", argv[1]);
        return 1;
    }
    if (!GameDataManager::SaveSceneProgress(sceneIndex, std::move(progress))) {
        std::fprintf(stderr, "the save was not written\n");
        return 1;
    }
    return 0;
}
