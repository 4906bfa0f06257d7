/*
 * Checks which button a hint points to and where its drag should end. The choice depends only on
 * its arguments: the scene, the progress of its goals, the positions of tagged stickers and the
 * visible picture. Progress is written by hand and not worked out from the positions, so the two
 * must be kept consistent in each row.
 */
#include <gtest/gtest.h>

#include "session/goals/HintChoice.h"

namespace app::goals {
namespace {

// A family with one variant. The hint names a family by its button id, while goals refer to the
// variant's tag, so the two are kept different.
PaintItemData Family(const std::string& id, const std::string& tag) {
    PaintItemData f;
    f.buttonId = id;
    f.spriteDatas.push_back({.spriteId = id + "-1", .tag = tag});
    return f;
}

// Three trees, a home near a station, a crab on the sand; the road is only a decoration.
SceneData Scene() {
    SceneData s;
    // No family carries the road's tag, so no button could help with the first goal.
    s.paintItemDatas = {Family("trees", "Tree"), Family("homes", "BixHome"),
                        Family("stations", "BusStation"), Family("crabs", "Crab")};
    // The sand reaches beyond the picture on three sides. What is visible of it spans -5 to 5
    // across and -3 to -2 up, with its middle at (0, -2.5), the target expected for the crab.
    s.regions["sand"] = {RegionShape{{{-6, -4}, {6, -4}, {6, -2}, {-6, -2}}, true}};
    SceneGoal road{.kind = SceneGoal::Kind::Count, .tag = "Road", .atLeast = 1};
    SceneGoal trees{.kind = SceneGoal::Kind::Count, .tag = "Tree", .atLeast = 3};
    SceneGoal near{
        .kind = SceneGoal::Kind::Near, .tag = "BixHome", .otherTag = "BusStation", .within = 2};
    SceneGoal crab{.kind = SceneGoal::Kind::Inside, .tag = "Crab", .region = "sand"};
    // The progress lists in the tests follow this order.
    s.goals = {road, trees, near, crab};
    return s;
}

// Corner and size: it spans -5 to 5 across and -3 to 3 up, so its middle is (0, 0).
constexpr Rect kPicture{-5, -3, 10, 6};

TEST(HintChoice, TheFirstUnmetGoalAFamilyCanHelpWithAndAPlaceThatHelps) {
    // Only met or unmet matters here, so the same pair serves for the trees too, although their
    // goal needs three.
    const GoalProgress unmet{0, 1}, met{1, 1};
    struct Case {
        const char* what;
        std::vector<GoalProgress> progress;
        std::map<std::string, std::vector<Vec2>> tags;
        std::string button;  // empty: no hint
        Vec2 target;
    };
    // The road is unmet in every row and must never hold up the goals after it. Where any place
    // will do, the middle of the picture is expected. A partner at (20, 1) gives (5, 1), since
    // only the coordinate outside is pulled in.
    const std::vector<Case> cases = {
        {"a goal no family carries is passed over",
         {unmet, unmet, unmet, unmet},
         {},
         "trees",
         {0, 0}},
        {"a near pair with neither: the first, anywhere",
         {unmet, met, unmet, unmet},
         {},
         "homes",
         {0, 0}},
        {"a near pair with the first: the second beside it",
         {unmet, met, unmet, unmet},
         {{"BixHome", {{-4, 2}}}},
         "stations",
         {-4, 2}},
        {"a near pair with the second: the first beside it",
         {unmet, met, unmet, unmet},
         {{"BusStation", {{3, 1}}}},
         "homes",
         {3, 1}},
        {"both there but apart: another first beside the second",
         {unmet, met, unmet, unmet},
         {{"BixHome", {{-4, 2}}}, {"BusStation", {{3, 1}}}},
         "homes",
         {3, 1}},
        {"a place outside the picture is brought to its edge",
         {unmet, met, unmet, unmet},
         {{"BixHome", {{20, 1}}}},
         "stations",
         {5, 1}},
        {"inside: the part of the region in the picture",
         {unmet, met, met, unmet},
         {},
         "crabs",
         {0, -2.5f}},
        {"every goal a family can help with met", {unmet, met, met, met}, {}, "", {}},
    };
    const SceneData scene = Scene();
    for (const Case& c : cases) {
        const auto hint = ChooseHint(scene, c.progress, c.tags, kPicture);
        if (c.button.empty()) {
            EXPECT_FALSE(hint.has_value()) << c.what;
            // Without a hint there is no target to look at.
            continue;
        }
        ASSERT_TRUE(hint.has_value()) << c.what;
        EXPECT_EQ(hint->buttonId, c.button) << c.what;
        EXPECT_NEAR(hint->target.x, c.target.x, 1e-4) << c.what;
        EXPECT_NEAR(hint->target.y, c.target.y, 1e-4) << c.what;
        // A target brought to the border, such as (5, 1), still has to count as inside the
        // picture.
        EXPECT_TRUE(kPicture.Contains(hint->target)) << c.what;
    }
}

TEST(HintChoice, TheShippedSeasideRegionsAreAimedInside) {
    SceneData s = Scene();
    // A concave shore line: the middle of the sand seen in the picture is still sand.
    s.regions["sand"] = {RegionShape{{{14.1f, -7.9f},
                                      {-14.1f, -7.9f},
                                      {-14.1f, -1.18f},
                                      {-7.06f, -0.81f},
                                      {0, -1.47f},
                                      {7.06f, -2.24f},
                                      {14.1f, -2.21f}}}};
    // The trees and the near pair are met and the road cannot be helped, which leaves the crab.
    const auto hint = ChooseHint(s, {{0, 1}, {3, 3}, {1, 1}, {0, 1}}, {}, kPicture);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->buttonId, "crabs");
    // No exact point is asked for with this outline, only one that really lies on the sand.
    EXPECT_TRUE(InsideRegion(s.regions["sand"], hint->target));
}

}  // namespace
}  // namespace app::goals
