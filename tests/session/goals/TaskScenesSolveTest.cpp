// Every task scene of the shipped catalogue solved from its own file: a placement of stickers
// that meets all its goals, and for each goal a change of one sticker that misses it by one
// (one too few, one just outside its region, a pair just too far apart). A task scene without
// a row here, or a row whose scene is gone, fails: new scenes come with their solution.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session/goals/GoalCheck.h"
#include "support/ShippedScenes.h"

namespace app {
namespace {

struct Placed {
    const char* tag;
    Vec2 at;
};

// One sticker of the solution (by its index) moved to `to`, or taken away when `to` is empty.
// It misses `goal` alone, but for goals that cannot hold without it (`alsoMissed`).
struct Miss {
    size_t goal;
    size_t sticker;
    std::optional<Vec2> to;
    std::set<size_t> alsoMissed = {};
};

struct Solution {
    const char* file;
    std::vector<Placed> stickers;
    std::vector<Miss> misses;
};

std::vector<Placed> Row(const char* tag, int n, Vec2 from, Vec2 step) {
    std::vector<Placed> out;
    for (int i = 0; i < n; ++i)
        out.push_back(
            {tag,
             {from.x + step.x * static_cast<float>(i), from.y + step.y * static_cast<float>(i)}});
    return out;
}

std::vector<Placed> Join(std::initializer_list<std::vector<Placed>> parts) {
    std::vector<Placed> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<Solution>& Solutions() {
    static const std::vector<Solution> table = {
        // Home and stop 2.5 apart (within 5), the road 1.5 under the stop (within 2), 11 trees.
        {"00-bix-home.json",
         Join({{{"BixHome", {-5.5f, 1.2f}}, {"BusStation", {-3, 1.2f}}, {"Road", {-3, -0.3f}}},
               Row("Tree", 11, {-5, 3}, {1, 0})}),
         {{0, 0, Vec2(2, 1.2f)}, {1, 2, Vec2(-3, -0.8f)}, {2, 3, {}}}},
        // Thirteen trees, the key 1.5 under the first of them.
        {"01-key-wood.json",
         Join({Row("Tree", 13, {-6, 2}, {1, 0}), {{"Key", {-6, 0.5f}}}}),
         {{0, 12, {}}, {1, 13, {}, {2}}, {2, 13, Vec2(-6, 0)}}},
        // The school 5 from home; seven houses; five roads beside the fixed crossing.
        {"02-school-town.json",
         Join({{{"BixHome", {-4, 1}}, {"School", {1, 1}}},
               Row("House", 7, {-5, 2.5f}, {1.2f, 0}),
               Row("Road", 5, {-4, -2}, {1.5f, 0})}),
         {{0, 1, Vec2(2, 1)}, {1, 2, {}}, {2, 9, {}}}},
        {"03-animal-farm.json", Row("Animal", 3, {-3, -2}, {3, 0}), {{0, 2, Vec2(3, 1.0f)}}},
        {"05-seaside.json",
         {{"Crab", {0, -3}}, {"Turtle", {-3, -3}}, {"Boat", {2, 0.5f}}},
         {{0, 0, Vec2(0, -1.0f)}, {1, 1, {}}, {2, 2, Vec2(2, 2.2f)}}},
        {"06-park.json",
         Join({{{"Swimmer", {0.5f, -1.3f}}, {"Swimmer", {2, -1}}},
               {{"Kid", {-4, -2}}, {"Kid", {-2, 1}}, {"Kid", {3, 1.5f}}}}),
         {{0, 1, Vec2(4.1f, -1.3f)}, {1, 4, {}}}},
        {"07-kitchen.json",
         Join({Row("Fruit", 3, {-5, -0.5f}, {1.8f, 0}), {{"Pot", {2.9f, 0}}}}),
         {{0, 2, Vec2(-0.6f, -0.5f)}, {1, 3, Vec2(2.9f, 0.8f)}}},
        {"08-space.json",
         Join({{{"Ship", {0, -2}}}, {{"Star", {-3, 2}}, {"Star", {0, 3}}, {"Star", {3, 2}}}}),
         {{0, 0, Vec2(0, -0.6f)}, {1, 3, Vec2(3, 0.5f)}}},
        {"09-under-the-sea.json",
         Join({Row("Fish", 4, {-4, 2}, {2, -0.3f}), Row("Crawler", 2, {-2, -2.5f}, {4, 0})}),
         {{0, 3, {}}, {1, 5, Vec2(2, -0.5f)}}},
        {"10-birthday-party.json",
         Join({{{"Cake", {0, -0.8f}}}, Row("Balloon", 5, {-5, 3}, {2, -0.2f})}),
         {{0, 0, Vec2(0, 0)}, {1, 5, {}}}},
        {"11-zoo.json",
         Join({{{"ZooAnimal", {-5, -2}}, {"ZooAnimal", {-3, -1}}, {"ZooAnimal", {-1.5f, 0}}},
               {{"Swimmer", {2.2f, -1.2f}}}}),
         {{0, 2, Vec2(-0.8f, -1)}, {1, 3, Vec2(2.2f, 0)}}},
    };
    return table;
}

using Tags = std::map<std::string, std::vector<Vec2>>;

// The tag map of the placement, with the scene's tagged decorations where they stand.
Tags TagsOf(const SceneData& scene, const std::vector<Placed>& stickers) {
    Tags tags;
    for (const StaticSpriteData& d : scene.staticItems)
        if (!d.tag.empty()) tags[d.tag].push_back({d.position.x, d.position.y});
    for (const Placed& p : stickers) tags[p.tag].push_back(p.at);
    return tags;
}

goals::GoalProgress ProgressOf(const SceneData& scene, const SceneGoal& goal, const Tags& tags) {
    return goals::Progress(goal, scene.regions, tags, [](Vec2 p) { return p; });
}

bool Done(const SceneData& scene, const Tags& tags) {
    return goals::AllMet(scene.goals, scene.regions, tags, [](Vec2 p) { return p; });
}

bool OnAVariant(const SceneData& scene, const std::string& tag) {
    for (const PaintItemData& f : scene.paintItemDatas)
        for (const SpriteData& v : f.spriteDatas)
            if (v.tag == tag) return true;
    return false;
}

TEST(TaskScenesSolve, EveryShippedTaskSceneHasASolution) {
    std::set<std::string> tasks, solved;
    for (const auto& file : test::ShippedSceneFiles()) {
        std::ifstream in(file);
        if (!SceneDataFromJson(nlohmann::json::parse(in), file.string()).isFreedom)
            tasks.insert(file.filename().string());
    }
    for (const Solution& s : Solutions()) solved.insert(s.file);
    EXPECT_EQ(solved, tasks);
}

TEST(TaskScenesSolve, EachSolutionMeetsEveryGoalAndEachMissFailsItsGoalByOne) {
    const auto files = test::ShippedSceneFiles();
    for (const Solution& s : Solutions()) {
        SCOPED_TRACE(s.file);
        std::optional<SceneData> found;
        for (const auto& file : files)
            if (file.filename() == s.file) {
                std::ifstream in(file);
                found = SceneDataFromJson(nlohmann::json::parse(in), file.string());
            }
        ASSERT_TRUE(found) << "no such scene";
        const SceneData& scene = *found;
        ASSERT_FALSE(scene.goals.empty());
        for (const Placed& p : s.stickers)
            EXPECT_TRUE(OnAVariant(scene, p.tag)) << "no sticker to place is tagged " << p.tag;
        EXPECT_TRUE(Done(scene, TagsOf(scene, s.stickers)));

        std::set<size_t> missed;
        for (const Miss& m : s.misses) {
            ASSERT_LT(m.goal, scene.goals.size());
            ASSERT_LT(m.sticker, s.stickers.size());
            std::vector<Placed> changed = s.stickers;
            if (m.to)
                changed[m.sticker].at = *m.to;
            else
                changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(m.sticker));
            const Tags tags = TagsOf(scene, changed);
            const SceneGoal& goal = scene.goals[m.goal];
            const goals::GoalProgress got = ProgressOf(scene, goal, tags);
            EXPECT_EQ(got.have, got.need - 1) << "goal " << m.goal;
            EXPECT_FALSE(Done(scene, tags)) << "goal " << m.goal;
            for (size_t g = 0; g < scene.goals.size(); ++g) {
                if (g == m.goal || m.alsoMissed.count(g)) continue;
                EXPECT_TRUE(ProgressOf(scene, scene.goals[g], tags).Met())
                    << "goal " << g << " lost by the miss of goal " << m.goal;
            }
            missed.insert(m.goal);
        }
        EXPECT_EQ(missed.size(), scene.goals.size()) << "a goal without a miss";
    }
}

}  // namespace
}  // namespace app
