/*
 * Follows pooled nodes from registration through lending and return to the removal of the pool.
 * The fixture registers a template as "Balls" with two nodes made in advance, and the tests give
 * spawned nodes back through their PoolObjectControl, at once or after a delay. Use counts,
 * parents and active flags show where a node stands. The last test takes its template from the
 * asset catalogue, where removal must also let go of the held asset.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetCatalogue.h"
#include "support/TestAssets.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"
#include "tools/pools/ObjectPoolManager.h"
#include "tools/pools/PoolObjectControl.h"

namespace app {
namespace {

class ObjectPoolTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        Scene& scene = EmptyScene();
        home = scene.CreateNode("Home");
        // Home lies away from the origin, so a ball spawned at (0, 0, 0) cannot have just kept
        // home's position.
        home->SetPosition({3, 4, 0});
        tmpl = scene.CreateNode("Ball", home);
        ObjectPoolManager::AddPoolObject("Balls", tmpl, home, 2);
        pool = ObjectPoolManager::objectPool.Find("Balls");
        ASSERT_NE(pool, nullptr);
    }
    // Gives null when the pool hands out no node, so tests that go on to use the result rely on
    // the pool having one.
    PoolObjectControl* SpawnBall() {
        Node* n = pool->Spawn();
        return n ? n->GetComponent<PoolObjectControl>() : nullptr;
    }
    Node* home = nullptr;
    Node* tmpl = nullptr;
    NodePool* pool = nullptr;
};

TEST_F(ObjectPoolTest, RegisteringMakesNodesInAdvanceAndHandsThemOutAtTheOrigin) {
    EXPECT_FALSE(tmpl->ActiveSelf());
    ASSERT_NE(tmpl->GetComponent<PoolObjectControl>(), nullptr);
    EXPECT_EQ(tmpl->GetComponent<PoolObjectControl>()->origParent, home);
    EXPECT_EQ(pool->CountKept(), 2);
    // The template is a child of home too: one template and two nodes made in advance give 3.
    EXPECT_EQ(home->ChildCount(), 3u);

    PoolObjectControl* ball = SpawnBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->node().ActiveInHierarchy());
    EXPECT_EQ(ball->node().Position(), Vec3(0, 0, 0));
    EXPECT_EQ(ball->origParent, home);
    EXPECT_EQ(ball->Pool(), pool);
    EXPECT_EQ(pool->CountInUse(), 1);

    // A second registration under the same name changes nothing.
    Node* other = EmptyScene().CreateNode("Other");
    // Everything but the name differs here. Registering `tmpl` switched it off and gave it a
    // PoolObjectControl, so `other` staying active and without one shows that the call left it
    // alone.
    ObjectPoolManager::AddPoolObject("Balls", other, other, 7);
    EXPECT_EQ(ObjectPoolManager::objectPool.Find("Balls"), pool);
    EXPECT_TRUE(other->ActiveSelf());
    EXPECT_EQ(other->GetComponent<PoolObjectControl>(), nullptr);
}

TEST_F(ObjectPoolTest, ALaterShorterDelayWinsAndCancelsTheLongerOne) {
    PoolObjectControl* ball = SpawnBall();
    Handle<Node> node(ball->GetNode());
    ball->DoDespawnDelay(2);
    ball->DoDespawnDelay(0.5f);
    // At 0.45 s the 0.5 s delay is still running; the next step brings the total to 0.55 s, past
    // it but far short of 2 s.
    StepSeconds(0.45);
    EXPECT_EQ(pool->CountInUse(), 1);
    StepSeconds(0.1);
    EXPECT_EQ(pool->CountInUse(), 0);
    EXPECT_FALSE(node->ActiveSelf());

    // Lent out again, the node must not be taken back by the cancelled 2-second call.
    while (pool->Spawn() != node.Get()) {
    }
    // The loop above spawns until the same node is out again. These 2 s bring the total to about
    // 2.55 s, past the moment when the first delay would have ended.
    StepSeconds(2);
    EXPECT_TRUE(pool->IsSpawned(node.Get()));
}

TEST_F(ObjectPoolTest, ZeroOrNegativeDelayReturnsAtOnce) {
    for (float delay : {0.0f, -1.0f}) {
        PoolObjectControl* ball = SpawnBall();
        ball->DoDespawnDelay(delay);
        // Checked with no step in between, so the return has to happen inside the call and not on
        // the next frame.
        EXPECT_FALSE(pool->IsSpawned(ball->GetNode())) << delay;
        EXPECT_FALSE(ball->node().ActiveSelf()) << delay;
    }
}

TEST_F(ObjectPoolTest, DespawnCallsBackOnceAndGoesHome) {
    PoolObjectControl* ball = SpawnBall();
    Node* elsewhere = EmptyScene().CreateNode("Elsewhere");
    // Moved away first, so that finding it under home again is the work of the return.
    ball->node().SetParent(elsewhere);
    int calls = 0;
    ball->DoDespawn([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ball->node().Parent(), home);

    pool->Spawn();
    ball->Despawn();
    // The callback belongs to the one DoDespawn call, and a later Despawn does not run it again.
    EXPECT_EQ(calls, 1);
}

TEST_F(ObjectPoolTest, DelayedReturnWaitsWhileTheGameIsPaused) {
    PoolObjectControl* ball = SpawnBall();
    // The delay counts game time: a paused second uses up none of the 0.2 s, and 0.3 s after the
    // resume is enough to finish it.
    ball->DoDespawnDelay(0.2f, [] {});
    GameTools::GamePause("Tip");
    StepSeconds(1);
    EXPECT_EQ(pool->CountInUse(), 1);
    GameTools::GameResume("Tip");
    StepSeconds(0.3);
    EXPECT_EQ(pool->CountInUse(), 0);
}

TEST_F(ObjectPoolTest, RemovingLogsWhetherATemplateWasReleased) {
    // A handle can be asked after the step whether its node is gone, where a raw pointer would
    // dangle.
    Handle<Node> kept(home->Child(1));
    ObjectPoolManager::RemovePoolObject("Balls");
    EXPECT_TRUE(Log::Contains("RemovePoolObject: Balls | Not Release"));
    EXPECT_EQ(ObjectPoolManager::objectPool.Find("Balls"), nullptr);
    Step();
    EXPECT_FALSE(kept);

    // The name is no longer registered, so this second call has nothing to remove and logs
    // "false".
    ObjectPoolManager::RemovePoolObject("Balls");
    EXPECT_TRUE(Log::Contains("RemovePoolObject: Balls false"));
}

TEST_F(ObjectPoolTest, PoolFromTheCatalogueReleasesItsTemplateOnRemoval) {
    test::UseTestAssets(DataDir() / "assets",
                        R"([{"address": "Pools/Star", "path": "templates/PoolStar.json"}])");
    test::WriteTextFile(
        DataDir() / "assets/templates/PoolStar.json",
        R"({"format": 1, "root": {"name": "Star", "children": [{"name": "Glow"}]}})");
    // No template is passed to this overload; the pool name doubles as the catalogue address set
    // up above. The held count goes to 1 here and back to 0 on removal.
    ObjectPoolManager::AddPoolObject("Pools/Star", home, 1);
    NodePool* stars = ObjectPoolManager::objectPool.Find("Pools/Star");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(AssetCatalogue::HeldCount(), 1u);
    Node* star = stars->Spawn();
    ASSERT_NE(star, nullptr);
    EXPECT_NE(star->Find("Glow"), nullptr);
    EXPECT_EQ(star->GetComponent<PoolObjectControl>()->origParent, home);

    ObjectPoolManager::RemovePoolObject("Pools/Star");
    EXPECT_TRUE(Log::Contains("RemovePoolObject: Pools/Star | Release"));
    EXPECT_EQ(AssetCatalogue::HeldCount(), 0u);
}

}  // namespace
}  // namespace app
