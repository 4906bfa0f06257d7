// Component lookups answer from a table kept per dynamic type after the first cast; every
// answer must still be dynamic_cast's, whichever type filled the entry first.
#include <gtest/gtest.h>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

class Shape : public Component {};
class Circle : public Shape {};
class Ring : public Circle {};
// An interface behind another base, so that the cast moves the pointer.
class Named {
  public:
    virtual ~Named() = default;
    virtual const char* Title() const = 0;
};
class Padding {
  public:
    virtual ~Padding() = default;
    long pad[3] = {};
};
class Label : public Padding, public Shape, public Named {
  public:
    const char* Title() const override { return "label"; }
};
class Other : public Component {};

class ComponentCastTest : public test::TestRuntime {};

TEST_F(ComponentCastTest, LookupsAgreeWithDynamicCastForEveryTypeInEveryOrder) {
    Scene& scene = EmptyScene();
    Node* node = scene.CreateNode("n");
    // Asked of a more derived type first, then of a base, and the other way round.
    Ring* ring = node->AddComponent<Ring>();
    Label* label = node->AddComponent<Label>();
    Other* other = node->AddComponent<Other>();
    Shape* shape = scene.CreateNode("s")->AddComponent<Shape>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the tables
        EXPECT_EQ(node->GetComponent<Circle>(), ring);
        EXPECT_EQ(node->GetComponent<Shape>(), ring);
        EXPECT_EQ(node->GetComponent<Named>(), static_cast<Named*>(label));
        EXPECT_STREQ(node->GetComponent<Named>()->Title(), "label");
        EXPECT_EQ(node->GetComponent<Other>(), other);
        EXPECT_EQ(node->GetComponents<Shape>(), (std::vector<Shape*>{ring, label}));
        EXPECT_EQ(shape->GetComponent<Circle>(), nullptr) << "a Ring filled Circle's table";
        EXPECT_EQ(shape->GetComponent<Shape>(), shape);
        EXPECT_EQ(ComponentCast<Padding>(label), static_cast<Padding*>(label));
        EXPECT_EQ(ComponentCast<Ring>(static_cast<Component*>(other)), nullptr);
        EXPECT_EQ(ComponentCast<Ring>(static_cast<Component*>(nullptr)), nullptr);
    }
    EXPECT_EQ(ring->TypeIndex(), node->AddComponent<Ring>()->TypeIndex())
        << "one index per dynamic type";
    EXPECT_NE(ring->TypeIndex(), shape->TypeIndex());
}

TEST_F(ComponentCastTest, DisabledAddedAndRemovedComponentsAreFoundAsTheyAre) {
    Scene& scene = EmptyScene();
    Node* node = scene.CreateNode("n");
    Circle* circle = node->AddComponent<Circle>();
    circle->SetEnabled(false);
    EXPECT_EQ(node->GetComponent<Shape>(), circle) << "a disabled component is still there";
    Destroy(circle);
    Ring* ring = node->AddComponent<Ring>();
    EXPECT_EQ(node->GetComponent<Shape>(), circle) << "it leaves at the end of the frame";
    Step();
    EXPECT_EQ(node->GetComponent<Shape>(), ring);
    EXPECT_EQ(node->GetComponents<Circle>(), std::vector<Circle*>{ring});
    // A component made but not yet on a node has no index and is cast the slow way.
    const auto loose = MakeComponent<Ring>();
    EXPECT_EQ(loose->TypeIndex(), Component::kNoTypeIndex);
    EXPECT_EQ(ComponentCast<Shape>(loose.get()), loose.get());
}

}  // namespace
}  // namespace app
