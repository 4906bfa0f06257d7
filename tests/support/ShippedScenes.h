#pragma once
// The scene files the game ships, read straight from the assets folder, in catalogue order.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "catalogue/SceneDataJson.h"
#include "platform/core/Paths.h"

namespace app::test {

inline std::vector<std::filesystem::path> ShippedSceneFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e :
         std::filesystem::directory_iterator(Paths::Assets() / "Resources" / "SceneData"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

/// The shipped scene at catalogue position `index`.
inline SceneData ShippedScene(size_t index) {
    const std::filesystem::path file = ShippedSceneFiles().at(index);
    std::ifstream in(file);
    return SceneDataFromJson(nlohmann::json::parse(in), file.string());
}

}  // namespace app::test
