/*
 * Checks the overlap, ray and sphere sweep queries of GameTools, which fill shared static buffers
 * and hand the caller a span over them. The span covers the whole buffer, so the returned count
 * tells how many entries at its front are results. A buffer that is too small grows, up to 100
 * entries, and stays grown for later queries, which is why the fixture resets sizes and buffers
 * before each test. Further tests cover distances, layers, triggers, moved and destroyed shapes,
 * and a buffer shorter than its recorded size.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/PhysicsShape.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app {
namespace {

class PhysicsQueryTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        // Recorded sizes and buffers are reset together, because a buffer shorter than its
        // recorded size makes a query log an error, as the last test shows.
        GameTools::hitColliderCount = GameTools::raycastCount = GameTools::sphereRaycastCount = 20;
        GameTools::hitColliders.assign(20, nullptr);
        GameTools::hits.assign(20, RayHit{});
        GameTools::sphereHits.assign(20, RayHit{});
    }

    // Puts the sphere on a node of its own, so a test can move, hide or destroy it alone. The
    // counter keeps the node names distinct.
    PhysicsSphere* Sphere(Vec3 at, float radius = 0.5f, int layer = 0) {
        Node* n = EmptyScene().CreateNode("s" + std::to_string(made_++));
        n->SetLayer(layer);
        n->SetPosition(at);
        auto* s = n->AddComponent<PhysicsSphere>();
        s->radius = radius;
        return s;
    }

    // `count` small spheres in a row along x, all within 1 unit of the origin.
    void Cluster(int count) {
        // Ten to a row, with the integer division starting the next one: i = 23 sits at x = 0.15,
        // y = 0.1. Even the last of 150 is about 0.83 from the origin.
        for (int i = 0; i < count; ++i) Sphere({(i % 10) * 0.05f, (i / 10) * 0.05f, 0}, 0.2f);
    }

    int made_ = 0;
};

TEST_F(PhysicsQueryTest, OverlapOf25ShapesGrowsTheBufferFrom20To40Once) {
    Cluster(25);
    std::span<PhysicsShape*> results;
    // 25 results do not fit into 20 entries, so the size doubles to 40 and the query still returns
    // them all.
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, results), 25);
    EXPECT_EQ(GameTools::hitColliderCount, 40);
    EXPECT_EQ(results.size(), 40u);
    EXPECT_EQ(results.data(), GameTools::hitColliders.data());  // the shared buffer itself
    // Reads just the first 25 of the 40 entries; the set shows that no shape was reported twice.
    std::set<PhysicsShape*> distinct(results.begin(), results.begin() + 25);
    EXPECT_EQ(distinct.size(), 25u);
    // The grown buffer stays: a second query neither grows nor logs.
    PhysicsShape** before = GameTools::hitColliders.data();
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, results), 25);
    EXPECT_EQ(GameTools::hitColliders.data(), before);
    EXPECT_FALSE(Log::Contains("error"));
}

TEST_F(PhysicsQueryTest, QueriesTouching150ShapesStopAt100) {
    Cluster(150);
    std::span<PhysicsShape*> shapes;
    // A result of 100 can therefore mean that more shapes were touched than were reported.
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, shapes), 100);
    EXPECT_EQ(GameTools::hitColliderCount, 100);
    EXPECT_EQ(shapes.size(), 100u);

    // A ray along the row of spheres at y = 0 meets 150 of them stacked on one line.
    for (int i = 0; i < 150; ++i) Sphere({0, 10, 2.0f + i * 1.0f}, 0.3f);
    // Height 10 keeps the ray clear of the cluster near the origin, so the hits come from the
    // spheres centred at z = 2 to 151.
    std::span<RayHit> hits;
    EXPECT_EQ(GameTools::RaycastNonAlloc({0, 10, 0}, {0, 0, 1}, hits, 1000), 100);
    EXPECT_EQ(GameTools::raycastCount, 100);
    EXPECT_EQ(GameTools::SphereCastNonAlloc({0, 10, 0}, 0.1f, {0, 0, 5}, hits, 1000), 100);
    EXPECT_EQ(GameTools::sphereRaycastCount, 100);
    // Sweeps have a buffer of their own, so the same span variable now views `sphereHits` and no
    // longer `hits`.
    EXPECT_EQ(hits.data(), GameTools::sphereHits.data());
}

TEST_F(PhysicsQueryTest, RayAndSphereCastReportEveryShapeAlongTheWayWithDistances) {
    for (int i = 0; i < 25; ++i) Sphere({0, 0, 2.0f + i * 2.0f}, 0.5f);
    // Its centre is 1 unit off the line, more than its radius of 0.5, so the plain ray misses it;
    // a sweep of radius 0.6 reaches 1.1 and touches it.
    Sphere({1, 0, 2.5f}, 0.5f);  // beside the line: only a fat sweep meets it
    std::span<RayHit> hits;
    ASSERT_EQ(GameTools::RaycastNonAlloc({0, 0, 0}, {0, 0, 3}, hits, 100), 25);
    EXPECT_EQ(GameTools::raycastCount, 40);
    float nearest = 1e9f;
    // Searches for the smallest distance, so the test does not depend on the order of the hits.
    for (int i = 0; i < 25; ++i) nearest = std::min(nearest, hits[i].distance);
    // The first sphere's surface is at 2 - 0.5 = 1.5. The direction has length 3, so this also
    // shows that distances are in world units and not in multiples of the direction.
    EXPECT_NEAR(nearest, 1.5f, 1e-3f);
    // The ray ends at maxDistance: spheres at 2, 4 and 6 are reached within 6.
    EXPECT_EQ(GameTools::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 6.0f), 3);
    // A sphere of radius 0.6 swept 3 units meets the spheres at 2 and 4 and the one beside.
    EXPECT_EQ(GameTools::SphereCastNonAlloc({0, 0, 0}, 0.6f, {0, 0, 1}, hits, 3.0f), 3);
    // The sphere at 4 is touched once the sweep has gone 4 - 0.5 - 0.6 = 2.9 units, so 3.0 meets
    // it and 2.8 does not. The one beside the line is met at about 2.04.
    EXPECT_EQ(GameTools::SphereCastNonAlloc({0, 0, 0}, 0.6f, {0, 0, 1}, hits, 2.8f), 2);
}

TEST_F(PhysicsQueryTest, LayerMaskAndTriggerModePassThrough) {
    Sphere({0, 0, 0}, 0.5f, 0);
    Sphere({0.1f, 0, 0}, 0.5f, 3);
    Sphere({0.2f, 0, 0}, 0.5f, 0)->isTrigger = true;
    std::span<PhysicsShape*> r;
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({0, 0, 0}, 1, r), 3);
    // The mask has one bit per layer, so 1 << 3 lets through layer 3 alone.
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({0, 0, 0}, 1, r, 1 << 3), 1);
    EXPECT_EQ(r[0]->GetNode()->Layer(), 3);
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({0, 0, 0}, 1, r, PhysicsWorld::kAllLayers,
                                               QueryTriggerInteraction::Ignore),
              2);
    // The world's flag decides for queries that name no trigger mode; an explicit Collide still
    // finds the trigger.
    PhysicsWorld::Main().queriesHitTriggers = false;
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({0, 0, 0}, 1, r), 2);
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({0, 0, 0}, 1, r, PhysicsWorld::kAllLayers,
                                               QueryTriggerInteraction::Collide),
              3);
    // Put back because the world is shared with whatever runs after this test.
    PhysicsWorld::Main().queriesHitTriggers = true;
}

TEST_F(PhysicsQueryTest, ShapesFollowTheirNodesAndLeaveWithThem) {
    PhysicsSphere* s = Sphere({0, 0, 0}, 0.5f);
    std::span<PhysicsShape*> r;
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({10, 0, 0}, 1, r), 0);
    // There is no step after a move or a change of the active flag, so queries must see both at
    // once. Only the destruction below is given a step to take effect.
    s->GetNode()->SetPosition({10, 0, 0.5f});
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({10, 0, 0}, 1, r), 1);
    s->GetNode()->SetActive(false);
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({10, 0, 0}, 1, r), 0);
    s->GetNode()->SetActive(true);
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({10, 0, 0}, 1, r), 1);
    Destroy(s->GetNode());
    Step();
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({10, 0, 0}, 1, r), 0);
}

TEST_F(PhysicsQueryTest, BoxesComeFromSceneFilesWithTheirSize) {
    Json doc = {{"root",
                 {{"name", "wall"},
                  {"transform", {{"position", {3, 0, 0}}}},
                  {"components", {{{"type", "PhysicsBox"}, {"size", {2, 4, 2}}}}}}}};
    EmptyScene();
    Instantiate(Template{"inline", std::make_shared<const Json>(doc)}, nullptr);
    std::span<PhysicsShape*> r;
    // A size of (2, 4, 2) around (3, 0, 0) spans x from 2 to 4 and y from -2 to 2. A sphere at y =
    // 2.5 with radius 0.2 reaches down to 2.3 and misses it.
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({2.1f, 1.9f, 0}, 0.2f, r),
              1);  // inside near the top
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({2.1f, 2.5f, 0}, 0.2f, r), 0);  // above it
    std::span<RayHit> hits;
    ASSERT_EQ(GameTools::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits), 1);
    // The ray meets the face at x = 2, whose normal points back towards the start.
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, AShortBufferIsRepairedWithAnErrorLine) {
    // The buffers shrink while their recorded sizes stay 20, and it is this mismatch that the
    // queries detect and repair.
    GameTools::hitColliders.resize(5);
    GameTools::hits.resize(5);
    GameTools::sphereHits.resize(5);
    std::span<PhysicsShape*> r;
    std::span<RayHit> h;
    EXPECT_EQ(GameTools::OverlapSphereNonAlloc({0, 0, 0}, 1, r), 0);
    EXPECT_TRUE(Log::Has("OverlapSphereNonAlloc hitColliders error"));
    EXPECT_EQ(GameTools::hitColliders.size(), 20u);
    Log::ClearLines();
    GameTools::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, h);
    GameTools::SphereCastNonAlloc({0, 0, 0}, 1, {1, 0, 0}, h);
    // One line from the ray and one from the sweep, as each checks its own buffer.
    EXPECT_EQ(Log::ErrorLines().size(), 2u);
    EXPECT_TRUE(Log::Has("RaycastNonAlloc hits error"));
    EXPECT_EQ(GameTools::hits.size(), 20u);
    EXPECT_EQ(GameTools::sphereHits.size(), 20u);
}

}  // namespace
}  // namespace app
