#include <gtest/gtest.h>

#include <cctype>

#include "platform/input/PointerRouter.h"
#include "support/WorldFixture.h"

namespace app::test {
namespace {

struct PickCase {
    const char* what;
    Vec2 at;
    float margin;  ///< part of the screen height; 0.02 is 0.2 world units here
    const char* picked;
};

// Squares of 2 x 2 units that pick beside, over a plain background: A at the origin, B to its
// right with a gap of 0.3 and drawn above it, an overlapping pair F (below) and G (above), and a
// plain panel P drawn above A's upper half.
class PickMargin : public WorldFixture, public ::testing::WithParamInterface<PickCase> {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Node* bg = EmptyScene().CreateNode("Background");
        bg->AddComponent<BoxHitShape>()->size = {100, 100};
        Square("A", {0, 0}, 1, true);
        Square("B", {2.3f, 0}, 2, true);
        Square("F", {5, 0}, 1, true);
        Square("G", {5.5f, 0}, 3, true);
        Square("P", {0, 1.5f}, 5, false);
        Step();
    }
    void TearDown() override {
        PointerRouter::pickMargin = 0;
        WorldFixture::TearDown();
    }
    void Square(const char* name, Vec2 at, int order, bool beside) {
        SpriteView* sq = Place(name, Art("blue.svg"), at, order);
        sq->node().SetLocalScale({2, 2, 1});
        sq->node().AddComponent<PolygonHitShape>()->picksBeside = beside;
    }
};

TEST_P(PickMargin, NearestThenTopmostWithinTheMargin) {
    const PickCase& c = GetParam();
    PointerRouter::pickMargin = c.margin;
    HitShape* hit = PointerRouter::PickWorld(c.at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetNode()->Name(), c.picked) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickMargin,
    ::testing::Values(PickCase{"inside", {0, -0.5f}, 0.02f, "A"},
                      PickCase{"beside, no margin", {-1.1f, -0.5f}, 0, "Background"},
                      PickCase{"beside, within the margin", {-1.1f, -0.5f}, 0.02f, "A"},
                      PickCase{"beside, past the margin", {-1.3f, -0.5f}, 0.02f, "Background"},
                      PickCase{"in the gap, nearer A", {1.08f, -0.5f}, 0.02f, "A"},
                      PickCase{"in the gap, nearer B", {1.22f, -0.5f}, 0.02f, "B"},
                      PickCase{"inside the lower one, beside the upper", {4.4f, 0}, 0.02f, "F"},
                      PickCase{"inside both: the topmost", {5.2f, 0}, 0.02f, "G"},
                      PickCase{"a plain shape drawn above", {0, 0.8f}, 0.02f, "P"},
                      PickCase{
                          "a plain shape above a shape within the margin", {0, 1.1f}, 0.02f, "P"},
                      PickCase{"beside a plain shape", {0, 2.6f}, 0.02f, "Background"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace app::test
