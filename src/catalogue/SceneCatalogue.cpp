/*
 * Turns a resource folder into the scene list, one entry per file, whatever state the file is in.
 */
#include "catalogue/SceneCatalogue.h"

#include "catalogue/SceneDataJson.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"

namespace app {

std::vector<std::shared_ptr<SceneData>> LoadSceneDataList(const std::string& folder) {
    std::vector<std::shared_ptr<SceneData>> list;
    std::vector<ResourceFile> files;
    try {
        files = Resources::LoadAll(folder);
    } catch (const std::exception& e) {
        // If the folder itself fails to load, the caller gets an empty list and no exception.
        Log::Error(e.what());
        return list;
    }
    for (const ResourceFile& f : files) {
        try {
            // Rethrown so that read errors and parse errors share the placeholder below.
            if (!f.error.empty()) throw ContentError(f.error);
            list.push_back(std::make_shared<SceneData>(SceneDataFromJson(f.doc, f.path)));
        } catch (const ContentError& e) {
            Log::Error(e.what());
            list.push_back(
                std::make_shared<SceneData>(SceneData{.isFreedom = true, .sceneName = f.fileName}));
        }
    }
    return list;
}

}  // namespace app
