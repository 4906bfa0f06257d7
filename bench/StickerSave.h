#pragma once
// A saved picture of many stickers for the measures: N placements of a scene file's own
// families and variants, spread over the picture, the last one at the world's origin: the same
// variant whatever the count, two layers up so that it is drawn on top there, where a drag can
// pick it up, and still passes under the stickers far below it as it is dragged.
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/PaintSceneData.h"

namespace app::bench {

/// Empty when the file holds no sticker families.
inline PaintSceneData StickerProgress(const std::string& sceneFile, int sceneIndex, int count) {
    std::ifstream in(sceneFile);
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::pair<std::string, std::string>> variants;
    if (scene.is_object() && scene.contains("paintItemDatas"))
        for (const auto& family : scene["paintItemDatas"])
            for (const auto& sprite : family.value("spriteDatas", nlohmann::json::array()))
                variants.emplace_back(family.value("buttonId", ""), sprite.value("spriteId", ""));
    PaintSceneData progress;
    progress.sceneIndex = sceneIndex;
    if (variants.empty()) return progress;
    std::mt19937 rng(18);
    std::uniform_real_distribution<float> x(-6.5f, 6.5f), y(-3.2f, 3.2f);
    for (int i = 0; i + 1 < count; ++i) {
        const auto& [button, sprite] = variants[static_cast<size_t>(i) % variants.size()];
        progress.paintItemsData.push_back({button, sprite, Vec3{x(rng), y(rng), 0}, 0});
    }
    if (count > 0)
        progress.paintItemsData.push_back({variants[0].first, variants[0].second, {}, 2});
    return progress;
}

}  // namespace app::bench
