/*
 * Loads the story as a list of scene indices, then answers from that list how the chooser is
 * ordered and whether a card opens. A missing, unparsable or wrongly shaped list gives an empty
 * story, which leaves the chooser in plain index order with each card open. The list is passed in
 * by the caller, so nothing is kept here between calls.
 */
#include "catalogue/StoryOrder.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"

namespace app {

std::vector<int> LoadStoryOrder(int sceneCount) {
    const std::filesystem::path file = Paths::Asset("catalogue.json");
    std::vector<int> story;
    if (!std::filesystem::exists(file)) return story;
    Json doc;
    try {
        doc = ReadJsonFile(file);
    } catch (const std::exception& e) {
        Log::Error(std::string("story: ") + e.what());
        return story;
    }
    if (!doc.is_object() || !doc.contains("story")) return story;
    const Json& list = doc["story"];
    if (!list.is_array()) {
        Log::Error(file.string() + ": \"story\" is not a list of scene indices");
        return story;
    }
    for (const Json& e : list) {
        // The type test must come first, because get throws on a string. The range is checked
        // before narrowing to int, where 4294967296 could turn into 0.
        const bool valid =
            e.is_number_integer() && e.get<long long>() >= 0 && e.get<long long>() < sceneCount;
        const int index = valid ? static_cast<int>(e.get<long long>()) : -1;
        if (!valid || std::find(story.begin(), story.end(), index) != story.end()) {
            Log::Error(file.string() + ": \"story\" entry " + e.dump() +
                       " names no scene or comes twice; left out");
            continue;
        }
        story.push_back(index);
    }
    return story;
}

std::vector<int> ChooserOrder(const std::vector<int>& story, int sceneCount) {
    std::vector<int> order;
    for (int i : story)
        if (i >= 0 && i < sceneCount) order.push_back(i);
    // With story {2, 0} and four scenes the result is 2, 0, 1, 3.
    for (int i = 0; i < sceneCount; ++i)
        if (std::find(story.begin(), story.end(), i) == story.end()) order.push_back(i);
    return order;
}

bool StoryCardOpen(const std::vector<int>& story, int sceneIndex, bool freeMode,
                   const std::function<bool(int)>& done) {
    if (freeMode) return true;
    const auto at = std::find(story.begin(), story.end(), sceneIndex);
    // Ruling out the first entry also makes at - 1 valid below: in story {2, 0}, scene 0 asks
    // done(2).
    if (at == story.end() || at == story.begin()) return true;
    return done(*(at - 1));
}

}  // namespace app
