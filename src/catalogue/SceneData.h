#pragma once
// One scene of the catalogue: its title, description, music, fixed decorations and sticker
// families. A scene's place in the loaded catalogue is its identity in saved data.
#include <string>
#include <vector>

#include "catalogue/PaintItemData.h"
#include "catalogue/SceneGoals.h"
#include "catalogue/StaticSpriteData.h"

namespace app {

struct SceneData {
    /// A free scene has no completion rule: no description panel, no completion indicators.
    bool isFreedom = false;
    std::string sceneName;
    /// The card of a task scene, shown (and spoken) at each opening until the goals are met;
    /// the two characters backslash and n break the line.
    std::string sceneDes;
    std::vector<PaintItemData> paintItemDatas;
    std::vector<StaticSpriteData> staticItems;
    /// Music of the scene (a clip of the assets folder); empty keeps the music that plays.
    std::string bgm;
    /// The painted ground under the stickers; empty keeps the main scene's own.
    SpriteRef background;
    /// Named parts of the picture the goals may refer to.
    SceneRegions regions;
    /// A task scene is complete when every goal is met; a task without goals is complete.
    std::vector<SceneGoal> goals;
    /// The scene has a sky: a day/night button tints it and shows the decorations' night
    /// pictures.
    bool sky = false;

    // Authoring operations.
    /// SetSpriteDatas of every family, in list order.
    void SetSpriteDatas();
    /// Logs one error line "buttonId 重复:<id>" for every family whose id an earlier family has.
    void Check() const;

    bool operator==(const SceneData&) const = default;
};

}  // namespace app
