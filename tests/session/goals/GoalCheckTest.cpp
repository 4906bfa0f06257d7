/*
 * Checks how far a goal is met for given sticker positions, and how goals and regions are read
 * from JSON and written back. The positions are plain maps from tag to points, so no picture or
 * sticker is needed. The first tests ask for the progress of one goal at a time; the last two load
 * shipped scenes and ask whether all their goals are met together.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalogue/SceneDataJson.h"
#include "platform/data/SceneFile.h"
#include "session/goals/GoalCheck.h"
#include "support/ShippedScenes.h"

namespace app {
namespace {

using Tags = std::map<std::string, std::vector<Vec2>>;

// The last argument maps a sticker's position before it is tested; here it returns the point
// unchanged, so the numbers in the tables are the ones compared. Without regions, a goal that
// names one finds nothing inside.
goals::GoalProgress Progress(const SceneGoal& goal, const Tags& tags,
                             const SceneRegions& regions = {}) {
    return goals::Progress(goal, regions, tags, [](Vec2 p) { return p; });
}

// The kind is left at its default, so these tests also rely on that default being a count.
SceneGoal Count(const char* tag, int atLeast) {
    return {.tag = tag, .atLeast = atLeast};
}
SceneGoal Near(const char* a, const char* b, float within) {
    return {.kind = SceneGoal::Kind::Near, .tag = a, .otherTag = b, .within = within};
}
SceneGoal Inside(const char* tag, const char* region, int atLeast = 1) {
    return {.kind = SceneGoal::Kind::Inside, .tag = tag, .atLeast = atLeast, .region = region};
}

TEST(GoalCheck, CountsAgainstTheNumberNeeded) {
    // Each entry in a tag's list is one sticker, even when two share a position: two trees at (0,
    // 0) count as 2. The wanted pair is what there is, then what is needed.
    const struct {
        Tags tags;
        int atLeast;
        goals::GoalProgress want;
    } cases[] = {
        {{}, 1, {0, 1}},                            // tag absent
        {{{"Tree", {}}}, 1, {0, 1}},                // present, empty list
        {{{"Tree", {{0, 0}, {0, 0}}}}, 3, {2, 3}},  // one short
        {{{"Tree", {{0, 0}, {0, 0}, {9, 9}}}}, 3, {3, 3}},
        {{{"Tree", {{0, 0}}}, {"Key", {{0, 0}}}}, 2, {1, 2}},  // other tags do not count
    };
    for (const auto& c : cases) {
        const goals::GoalProgress got = Progress(Count("Tree", c.atLeast), c.tags);
        EXPECT_EQ(got, c.want) << c.want.have << "/" << c.want.need;
        EXPECT_EQ(got.Met(), c.want.have >= c.want.need);
    }
}

TEST(GoalCheck, NearIsStrictlyBelowTheDistanceInAnyPair) {
    // With a distance of 5, offsets of 2.9 and 4 give about 4.94 and are near, while 3 and 4 give
    // exactly 5 and are not. In the fifth row only the second home and the second station are
    // close, 4.9 apart, so every pair has to be tried.
    const struct {
        std::vector<Vec2> homes, stations;
        bool near;
    } cases[] = {
        {{{0, 0}}, {{4.99f, 0}}, true},
        {{{0, 0}}, {{5, 0}}, false},  // exactly the distance is not near
        {{{0, 0}}, {{3, 4}}, false},  // 3-4-5 across both axes
        {{{0, 0}}, {{2.9f, 4}}, true},
        {{{50, 0}, {0, 0}}, {{90, 0}, {0, -4.9f}}, true},  // the second of each
        {{}, {{0, 0}}, false},
    };
    for (const auto& c : cases) {
        const Tags tags = {{"BixHome", c.homes}, {"BusStation", c.stations}};
        EXPECT_EQ(Progress(Near("BixHome", "BusStation", 5), tags).Met(), c.near)
            << c.homes.size() << " homes, " << c.stations.size() << " stations";
    }
    // Here the second tag has no entry at all, where the table above had an empty list; both must
    // simply be unmet.
    EXPECT_FALSE(Progress(Near("BixHome", "School", 5), {{"BixHome", {{0, 0}}}}).Met());
}

TEST(GoalCheck, InsideRectanglesAndPolygonsCountsTheEdgeIn) {
    // A rectangle, and an L-shaped polygon whose notch is outside.
    const SceneRegions regions = {
        {"box", {RegionShape{{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, true}}},
        {"ell", {RegionShape{{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}}}},
        {"two",
         {RegionShape{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
          RegionShape{{{5, 5}, {6, 5}, {5.5f, 6}}}}},
    };
    // Points on a border are in: the corner (2, 1) of the box, and (1, 2) on the inner side of the
    // L, while (2, 2) lies in its notch. A region of several shapes holds a point if one of them
    // does, so (5.5, 5.5) is in by the triangle alone. An unknown region name holds nothing and is
    // no error.
    const struct {
        const char* region;
        Vec2 at;
        bool inside;
    } cases[] = {
        {"box", {0, 0}, true},       {"box", {2, 1}, true},       {"box", {-2, 0}, true},
        {"box", {2.01f, 0}, false},  {"box", {0, -1.01f}, false}, {"ell", {0.5f, 3.5f}, true},
        {"ell", {3.5f, 0.5f}, true}, {"ell", {2, 2}, false},      {"ell", {1, 2}, true},
        {"ell", {-0.1f, 2}, false},  {"two", {5.5f, 5.5f}, true}, {"two", {3, 3}, false},
        {"nowhere", {0, 0}, false},
    };
    // The goal needs a single crab, so being met is the same as that crab being inside.
    for (const auto& c : cases)
        EXPECT_EQ(Progress(Inside("Crab", c.region), {{"Crab", {c.at}}}, regions).Met(), c.inside)
            << c.region << " (" << c.at.x << ", " << c.at.y << ")";

    // Only those inside count towards the number needed.
    const Tags three = {{"Crab", {{0, 0}, {1, 0}, {9, 9}}}};
    EXPECT_EQ(Progress(Inside("Crab", "box", 3), three, regions), (goals::GoalProgress{2, 3}));
}

TEST(GoalCheck, TheFileFormsReadAndWriteBack) {
    const auto doc = nlohmann::json::parse(R"({
        "regions": {"sand": [[-8, -4], [8, -4], [8, -1]],
                    "sea": [{"rect": [-8, -1, 8, 4]}, [[0, 4], [2, 5], [4, 4]]]},
        "goals": [{"count": "Tree", "moreThan": 10}, {"count": "Key", "atLeast": 1},
                  {"near": ["BixHome", "BusStation"], "within": 5},
                  {"inside": "Crab", "region": "sand", "atLeast": 2}]})");
    // The name given here is what error messages start with, as the table of bad files below
    // relies on.
    const SceneData s = SceneDataFromJson(doc, "s.json");
    ASSERT_EQ(s.goals.size(), 4u);
    // More than 10 is stored as at least 11, with a flag that remembers the wording so that
    // writing can return to it.
    EXPECT_EQ(s.goals[0], (SceneGoal{.tag = "Tree", .atLeast = 11, .writtenAsMoreThan = true}));
    EXPECT_EQ(s.goals[1], Count("Key", 1));
    EXPECT_EQ(s.goals[2], Near("BixHome", "BusStation", 5));
    EXPECT_EQ(s.goals[3], Inside("Crab", "sand", 2));
    // One region may mix rectangles and polygons, as the sea does; the sand is a single polygon
    // written without the outer list.
    ASSERT_EQ(s.regions.at("sea").size(), 2u);
    EXPECT_TRUE(s.regions.at("sea")[0].isRect);
    // The four numbers of a rect are two opposite corners, not a corner and a size: the third
    // point is (8, 4).
    EXPECT_EQ(s.regions.at("sea")[0].points[2], Vec2(8, 4));
    // The comparison covers the whole scene, including the wording flag, so a field lost in
    // writing or reading shows up here.
    EXPECT_EQ(SceneDataFromJson(SceneDataToJson(s), "again.json"), s);

    // Each place is the text expected right after the file name. Among the cases are a number that
    // is not whole, a distance of 0, which no pair could be below, a region that is not declared,
    // a polygon of two points and a rect whose left side lies right of its right side.
    const struct {
        const char* text;
        const char* place;
    } bad[] = {
        {R"({"goals": [{"count": "Tree"}]})", "goals[0]: a count needs one"},
        {R"({"goals": [{"count": "Tree", "moreThan": 1.5}]})", "goals[0].moreThan"},
        {R"({"goals": [{"near": ["A"], "within": 2}]})", "goals[0].near"},
        {R"({"goals": [{"near": ["A", "B"], "within": 0}]})", "goals[0].within"},
        {R"({"goals": [{"inside": "Crab", "region": "sand"}]})", "goals[0].region"},
        {R"({"goals": [{"colour": "red"}]})", "goals[0]: expected a goal"},
        {R"({"regions": {"sand": [[0, 0], [1, 1]]}})", "regions.sand"},
        {R"({"regions": {"sand": {"rect": [1, 0, 0, 1]}}})", "regions.sand.rect"},
    };
    for (const auto& b : bad) {
        try {
            SceneDataFromJson(nlohmann::json::parse(b.text), "s.json");
            // Reached only when the bad text was read without an exception.
            ADD_FAILURE() << b.text << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("s.json: ") + b.place),
                      std::string::npos)
                << e.what();
        }
    }
}

bool SceneComplete(const SceneData& scene, const Tags& tags) {
    return goals::AllMet(scene.goals, scene.regions, tags, [](Vec2 p) { return p; });
}

TEST(ShippedGoals, TheSeasideWantsACrabAndATurtleOnTheSandAndABoatOnTheSea) {
    const SceneData seaside = test::ShippedScene(5);
    // The scene is fetched by its index, so its name is checked first: a reordered catalogue then
    // fails here and not in the goals.
    ASSERT_EQ(seaside.sceneName, "海边");
    const Vec2 sand{0, -4}, sea{0, 1}, sky{0, 3};
    const Tags done = {{"Crab", {sand}}, {"Turtle", {{-6, -3}}}, {"Boat", {sea}}};
    EXPECT_TRUE(SceneComplete(seaside, done));
    const struct {
        const char* tag;
        Vec2 at;
    } misplaced[] = {{"Crab", sea}, {"Turtle", sky}, {"Boat", sand}, {"Boat", sky}};
    for (const auto& m : misplaced) {
        // Each row starts from a fresh copy of the finished scene, so exactly one sticker is out
        // of place at a time.
        Tags t = done;
        t[m.tag] = {m.at};
        EXPECT_FALSE(SceneComplete(seaside, t)) << m.tag << " at " << m.at.x << ", " << m.at.y;
    }
    Tags noTurtle = done;
    noTurtle.erase("Turtle");
    EXPECT_FALSE(SceneComplete(seaside, noTurtle));
}

TEST(ShippedGoals, TheFarmWantsThreeAnimalsOnTheGrass) {
    const SceneData farm = test::ShippedScene(3);
    ASSERT_EQ(farm.sceneName, "动物农场");
    EXPECT_TRUE(SceneComplete(farm, {{"Animal", {{-3, -2}, {0, -4}, {5, 0}}}}));
    // There are still three animals, but only two of them are on the grass.
    EXPECT_FALSE(SceneComplete(farm, {{"Animal", {{-3, -2}, {0, -4}, {5, 3}}}}));  // one in the sky
    EXPECT_FALSE(SceneComplete(farm, {{"Animal", {{-3, -2}, {0, -4}}}}));
}

}  // namespace
}  // namespace app
