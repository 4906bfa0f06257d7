#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "session/DrawOrder.h"
#include "session/goals/GoalCheck.h"
#include "support/ShippedScenes.h"

namespace app {
namespace {

using Tags = std::map<std::string, std::vector<Vec3>>;

// The rules of the task scenes, as the goals of their shipped files.
bool Complete(const SceneData& scene, const Tags& tags) {
    return goals::AllMet(scene.goals, scene.regions, tags, [](const Vec3& p) { return p; });
}
bool Complete(int scene, const Tags& tags) {
    static const std::vector<SceneData> shipped = [] {
        std::vector<SceneData> v;
        for (size_t i = 0; i < test::ShippedSceneFiles().size(); ++i)
            v.push_back(test::ShippedScene(i));
        return v;
    }();
    return Complete(shipped.at(static_cast<size_t>(scene)), tags);
}

std::vector<Vec3> Row(int count, Vec3 from) {
    std::vector<Vec3> v;
    for (int i = 0; i < count; ++i) v.push_back(from + Vec3(i * 0.1f, 0, 0));
    return v;
}

// A complete scene 0: 11 trees far off, a home 4.9 from a station, that station 1.9 from a road.
Tags Scene0() {
    return {{"Tree", Row(11, {50, 50})},
            {"BixHome", {{0, 0}}},
            {"BusStation", {{4.9f, 0}}},
            {"Road", {{4.9f, 1.9f}}}};
}

TEST(CompletionRules, Scene0Boundaries) {
    EXPECT_TRUE(Complete(0, Scene0()));

    Tags tenTrees = Scene0();
    tenTrees["Tree"].pop_back();
    EXPECT_FALSE(Complete(0, tenTrees));

    Tags homeAtFive = Scene0();
    homeAtFive["BusStation"] = {{5.0f, 0}};
    homeAtFive["Road"] = {{5.0f, 1.0f}};
    EXPECT_FALSE(Complete(0, homeAtFive));

    Tags roadAtTwo = Scene0();
    roadAtTwo["Road"] = {{4.9f, 2.0f}};
    EXPECT_FALSE(Complete(0, roadAtTwo));

    // The station near the home is 2 or more from every road; another, far from every home,
    // is 1 from a road: the two pairs may use different stations.
    Tags twoStations = Scene0();
    twoStations["BusStation"] = {{4.0f, 0}, {40, 0}};
    twoStations["Road"] = {{40, 1}};
    EXPECT_TRUE(Complete(0, twoStations));

    Tags noTreeTag = Scene0();
    noTreeTag.erase("Tree");
    EXPECT_FALSE(Complete(0, noTreeTag));
    Tags noRoadTag = Scene0();
    noRoadTag.erase("Road");
    EXPECT_FALSE(Complete(0, noRoadTag));
    Tags emptyHomes = Scene0();
    emptyHomes["BixHome"].clear();
    EXPECT_FALSE(Complete(0, emptyHomes));
}

TEST(CompletionRules, DepthIsIgnoredInDistances) {
    Tags t = Scene0();
    t["BusStation"] = {{0, 0, -30}};  // same x and y as the home, far in depth
    t["Road"] = {{0, 1.5f, 12}};
    EXPECT_TRUE(Complete(0, t));
}

TEST(CompletionRules, Scene1Boundaries) {
    Tags t = {{"Tree", Row(13, {0, 0})}, {"Key", {{0, 1.5f}}}};
    EXPECT_TRUE(Complete(1, t));
    Tags twelve = t;
    twelve["Tree"].pop_back();
    EXPECT_FALSE(Complete(1, twelve));
    Tags keyDeleted = t;
    keyDeleted["Key"].clear();  // the key stays with an empty list
    EXPECT_FALSE(Complete(1, keyDeleted));
    Tags keyFar = t;
    keyFar["Key"] = {{0, 2.0f}};
    EXPECT_FALSE(Complete(1, keyFar));
}

TEST(CompletionRules, Scene2Boundaries) {
    Tags t = {{"BixHome", {{0, 0}}},
              {"School", {{5.9f, 0}}},
              {"House", Row(7, {20, 20})},
              {"Road", Row(6, {-20, -20})}};
    EXPECT_TRUE(Complete(2, t));
    Tags sixHouses = t;
    sixHouses["House"].pop_back();
    EXPECT_FALSE(Complete(2, sixHouses));
    Tags fiveRoads = t;
    fiveRoads["Road"].pop_back();
    EXPECT_FALSE(Complete(2, fiveRoads));
    Tags schoolAtSix = t;
    schoolAtSix["School"] = {{0, 6.0f}};
    EXPECT_FALSE(Complete(2, schoolAtSix));
    Tags noSchool = t;
    noSchool.erase("School");
    EXPECT_FALSE(Complete(2, noSchool));
}

TEST(CompletionRules, ATaskWithoutGoalsIsComplete) {
    EXPECT_TRUE(Complete(SceneData{}, {}));
    EXPECT_FALSE(Complete(0, {}));
    EXPECT_FALSE(Complete(3, {}));  // the farm waits for its animals
}

TEST(DrawOrderRule, RoundsHalvesToEvenInSinglePrecision) {
    EXPECT_EQ(AutoOrderFor(0.005f), 0);
    EXPECT_EQ(AutoOrderFor(0.015f), -2);
    EXPECT_EQ(AutoOrderFor(0.025f), -2);
    EXPECT_EQ(AutoOrderFor(-1.5f), 150);
    EXPECT_EQ(AutoOrderFor(2.0f), -200);
}

TEST(DrawOrderRule, OneLayerStepOutweighsLessThanOneUnitOfHeight) {
    // Layer 1 at y = 0 against layer 0 at y = -1.5: the lower one is drawn on top.
    EXPECT_EQ(DrawOrderFor(0, 1), 100);
    EXPECT_EQ(DrawOrderFor(-1.5f, 0), 150);
    // Layer 1 at y = 0 against layer 0 at y = -0.9: the raised one is on top.
    EXPECT_GT(DrawOrderFor(0, 1), DrawOrderFor(-0.9f, 0));
    EXPECT_EQ(DrawOrderFor(0.3f, -2), -230);
}

}  // namespace
}  // namespace app
