// Many nodes destroyed in one frame: what stays keeps its order, hooks run in the order the
// destructions were asked, and the lists of views and shapes drop what went.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/BoxHitShape.h"
#include "platform/render/SpriteView.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

std::vector<std::string> destroyed;

class Leaving : public Component {
  public:
    std::function<void()> onDestroy;
    void OnDestroy() override {
        destroyed.push_back(node().Name());
        if (onDestroy) onDestroy();
    }
};

std::vector<std::string> ChildNames(const Node* n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n->ChildCount(); ++i) out.push_back(n->Child(i)->Name());
    return out;
}

class TeardownTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        destroyed.clear();
    }
};

TEST_F(TeardownTest, SiblingsDestroyedTogetherLeaveTheRestInOrder) {
    Scene& s = EmptyScene();
    Node* picture = s.CreateNode("picture");
    std::vector<Node*> stickers;
    for (int i = 0; i < 8; ++i) {
        stickers.push_back(picture->CreateChild("s" + std::to_string(i)));
        stickers.back()->AddComponent<Leaving>();
    }
    Node* inner = stickers[3]->CreateChild("inner");
    inner->AddComponent<Leaving>();
    Node* root = s.CreateNode("root");
    root->AddComponent<Leaving>();
    // The first to go moves another queued node away: that one still goes, from where it is.
    stickers[5]->GetComponent<Leaving>()->onDestroy = [&] { stickers[1]->SetParent(root); };
    const size_t components = s.ComponentCount();
    Handle<Node> movedAway(stickers[1]);
    for (Node* n : {stickers[5], inner, stickers[3], stickers[1], stickers[6], root}) Destroy(n);
    Step();
    EXPECT_EQ(ChildNames(picture), (std::vector<std::string>{"s0", "s2", "s4", "s7"}));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"s5", "inner", "s3", "s1", "s6", "root"}));
    EXPECT_FALSE(movedAway);
    EXPECT_EQ(s.ComponentCount(), components - 6);
    EXPECT_EQ(s.RootCount(), 1u);
}

TEST_F(TeardownTest, ViewsAndShapesKeepTheirOrderAsOthersLeave) {
    Scene& s = EmptyScene();
    std::vector<SpriteView*> views;
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) {
        nodes.push_back(s.CreateNode("n" + std::to_string(i)));
        views.push_back(nodes.back()->AddComponent<SpriteView>());
        views.back()->drawOrder = i % 2 ? 0 : 1;  // odd ones below, each group by creation
        nodes.back()->AddComponent<BoxHitShape>();
    }
    Destroy(nodes[1]);
    Destroy(nodes[4]);
    views[2]->SetEnabled(false);
    Step();
    EXPECT_EQ(SpriteView::Sorted(), (std::vector<SpriteView*>{views[3], views[5], views[0]}));
    views[2]->SetEnabled(true);
    views[5]->SetDrawOrder(2);
    EXPECT_EQ(SpriteView::Sorted(),
              (std::vector<SpriteView*>{views[3], views[0], views[2], views[5]}));
    std::vector<std::string> shapes;
    for (const HitShape* shape : HitShape::All()) shapes.push_back(shape->node().Name());
    EXPECT_EQ(shapes, (std::vector<std::string>{"n0", "n2", "n3", "n5"}));
}

// The list re-sorts in place after a change of draw orders, telling the views it moved their
// new places: each must still leave the list when disabled.
TEST_F(TeardownTest, ViewsMovedInTheOrderLeaveCleanlyAfterwards) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> orders;  // view, new draw order
    };
    const Case cases[] = {
        {"one up to the top", {{3, 100}}},
        {"one down to the bottom", {{17, -100}}},
        {"two crossing in the middle", {{8, 12}, {12, 8}}},
        {"all reversed", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene& s = EmptyScene();
        std::vector<SpriteView*> views;
        // The list in order, this case's views alone.
        auto sorted = [&] {
            std::vector<SpriteView*> out;
            for (SpriteView* v : SpriteView::Sorted())
                if (std::find(views.begin(), views.end(), v) != views.end()) out.push_back(v);
            return out;
        };
        for (int i = 0; i < 20; ++i) {
            views.push_back(s.CreateNode("n" + std::to_string(i))->AddComponent<SpriteView>());
            views.back()->SetDrawOrder(i);
        }
        SpriteView::Sorted();
        std::vector<std::pair<int, int>> orders = c.orders;
        if (orders.empty())
            for (int i = 0; i < 20; ++i) orders.push_back({i, -i});
        for (auto [view, order] : orders) views[static_cast<size_t>(view)]->SetDrawOrder(order);
        std::vector<SpriteView*> expected = views;
        std::stable_sort(expected.begin(), expected.end(), SpriteView::DrawnBelow);
        EXPECT_EQ(sorted(), expected);
        for (auto [view, order] : orders) {
            views[static_cast<size_t>(view)]->SetEnabled(false);
            std::erase(expected, views[static_cast<size_t>(view)]);
        }
        EXPECT_EQ(sorted(), expected);
        for (SpriteView* v : views) v->SetEnabled(false);
    }
}

}  // namespace
}  // namespace app
