#pragma once
// Catalogue files as JSON. A file holds one SceneData record:
//   {"isFreedom": false, "sceneName": "...", "sceneDes": "...",
//    "paintItemDatas": [{"buttonId", "buttonImage", "paintItemImage": [...],
//                        "spriteDatas": [{"spriteId", "sprite", "tag", "isAnimal", "alive"}]}],
//    "staticItems": [{"sprite", "position": [x, y, z], "tag", "night"}], "sky": false,
//    "bgm": "", "background": "", "regions": {...}, "goals": [...]}
// ("regions" and "goals" as SceneGoals.h shows; "alive", "night" and "sky" optional too)
// Pictures are sprite references in either form of SpriteRef. A field the file leaves out keeps its
// default; a value of the wrong kind or an unknown field is an error naming the file and the
// place ("paintItemDatas[1].spriteDatas[0].tag").
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/SceneData.h"

namespace app {

using OrderedJson = nlohmann::ordered_json;

/// Reads a parsed catalogue file; throws ContentError "<file>: <place>: <what>".
SceneData SceneDataFromJson(const nlohmann::json& doc, const std::string& file);
SceneData SceneDataFromJson(const OrderedJson& doc, const std::string& file);

/// The record as JSON, every field written, in the order of the record.
OrderedJson SceneDataToJson(const SceneData& scene);

/// The layout of catalogue files: two-space indent, and a list or record of plain values (or of
/// short lists of them) on one line when it fits, so that one variant or decoration is one line
/// of a diff.
std::string FormatCatalogueJson(const OrderedJson& doc);

}  // namespace app
