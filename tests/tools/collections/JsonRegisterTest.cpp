/*
 * Checks how engine values become JSON and back through the rules held by JsonRegister. Values go
 * either through nlohmann's own conversions, as in `Json(value)` and `get<T>()`, or through Export
 * and Import, and both ways must agree. The rules are shared by the whole process, so a test that
 * swaps or clears them affects later ones until Register is called again.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/TestRuntime.h"
#include "tools/collections/JsonRegister.h"

namespace app {
namespace {

class JsonRegisterTest : public test::TestRuntime {
  protected:
    // Runs even after a failed assertion, so the standard rules are back before the next test.
    void TearDown() override {
        JsonRegister::Register();
        TestRuntime::TearDown();
    }
};

TEST_F(JsonRegisterTest, VectorsAndRotationsAreObjectsOfDoublesInComponentOrder) {
    const OrderedJson v2 = Vec2(1, 2);
    EXPECT_EQ(v2.dump(), R"({"x":1.0,"y":2.0})");
    EXPECT_TRUE(v2["x"].is_number_float());
    EXPECT_EQ(OrderedJson(Quaternion{0.5f, 0, 0.25f, 1}).dump(),
              R"({"x":0.5,"y":0.0,"z":0.25,"w":1.0})");
    EXPECT_EQ(JsonRegister::Export(Vec3(1, 2, 3)).dump(), R"({"x":1.0,"y":2.0,"z":3.0})");

    // Inside containers, and in the key-sorted Json as well.
    const Json list = std::vector<Vec2>{{1, 2}, {3, 4}};
    EXPECT_EQ(list.dump(), R"([{"x":1.0,"y":2.0},{"x":3.0,"y":4.0}])");
    // A half turn about the view axis has z = sin(90°) = 1 and w = cos(90°) = 0, up to float
    // rounding.
    const Json rotations = std::map<std::string, Quaternion>{{"r", Quaternion::AboutViewAxis(180)}};
    EXPECT_NEAR(rotations["r"]["z"].get<double>(), 1.0, 1e-6);
    EXPECT_NEAR(rotations["r"]["w"].get<double>(), 0.0, 1e-6);
}

TEST_F(JsonRegisterTest, Vec3ConvertsThroughTheSaveStoreInTheSameShape) {
    const Vec3 v(0.1f, -2, 3);
    // Export gives an OrderedJson, so it is converted to Json before the two are compared.
    EXPECT_EQ(Json(v), json_detail::Convert<Json>(JsonRegister::Export(v)));
}

TEST_F(JsonRegisterTest, FloatsAreWidenedAndNarrowed) {
    // 0.1f is not exactly 0.1; widening to double keeps its true value and shows the extra digits.
    EXPECT_EQ(Json(0.1f).dump(), "0.10000000149011612");
    EXPECT_EQ(JsonRegister::Export(0.1f).dump(), "0.10000000149011612");
    EXPECT_EQ(Json::parse("0.5").get<float>(), 0.5f);
    EXPECT_EQ(JsonRegister::Import<float>(Json::parse("0.5")), 0.5f);
    EXPECT_EQ(JsonRegister::Import<float>(Json(0.1)), 0.1f);
}

TEST_F(JsonRegisterTest, TypesAreWrittenByFullNameAndFoundByIt) {
    EXPECT_EQ(Json(TypeDescriptor::Of<Vec3>()), "app::Vec3");
    EXPECT_EQ(Json("app::Vec3").get<TypeDescriptor>(), TypeDescriptor::Of<Vec3>());
    EXPECT_EQ(Json("app::Node").get<TypeDescriptor>().Type(), std::type_index(typeid(Node)));
    // An unknown name or a null gives an empty descriptor; only a value of the wrong JSON kind
    // throws.
    EXPECT_FALSE(Json("app::NoSuchType").get<TypeDescriptor>());
    EXPECT_TRUE(Json(TypeDescriptor()).is_null());
    EXPECT_FALSE(Json(nullptr).get<TypeDescriptor>());
    EXPECT_THROW(Json(3).get<TypeDescriptor>(), Json::type_error);

    struct LocalThing {};
    const TypeDescriptor named = TypeDescriptor::Of<LocalThing>();  // named once, known after
    EXPECT_EQ(Json(named.FullName()).get<TypeDescriptor>(), named);
}

TEST_F(JsonRegisterTest, NodesAreWrittenByNameAndMissingOnesByTheMarker) {
    Node* tree = EmptyScene().CreateNode("Tree");
    const Handle<Node> handle(tree);
    EXPECT_EQ(Json(handle).dump(), R"({"name":"Tree"})");
    EXPECT_EQ(Json(tree).dump(), R"({"name":"Tree"})");
    Destroy(tree);
    Step();
    const std::string missing = R"({"name":")" + std::string(JsonRegister::kMissingNode) + R"("})";
    // The handle outlives its node and is written with the marker. The raw `tree` pointer dangles
    // by now and must not be used.
    EXPECT_EQ(Json(handle).dump(), missing);
    EXPECT_EQ(Json(static_cast<Node*>(nullptr)).dump(), missing);
}

TEST_F(JsonRegisterTest, ConversionsFollowTheRegistryAndFailClearlyWithoutARule) {
    // A new exporter replaces the old one at once, and Register puts the standard one back over
    // it.
    JsonRegister::SetExporter<Vec2>([](const Vec2& v) { return OrderedJson::array({v.x, v.y}); });
    EXPECT_EQ(Json(Vec2(1, 2)).dump(), "[1.0,2.0]");
    JsonRegister::Register();
    EXPECT_EQ(Json(Vec2(1, 2)).dump(), R"({"x":1.0,"y":2.0})");

    // Vectors, rotations and nodes have no importers.
    EXPECT_THROW(Json::parse(R"({"x":1,"y":2})").get<Vec2>(), Json::other_error);

    JsonRegister::Clear();
    // Caught by hand because the message must also name the type that lacks a rule.
    try {
        Json j = Vec2(1, 2);
        FAIL() << j.dump();
    } catch (const Json::other_error& e) {
        EXPECT_NE(std::string(e.what()).find("no JSON exporter for app::Vec2"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(JsonRegister::HasImporter(typeid(float)));
    JsonRegister::Register();
    EXPECT_TRUE(JsonRegister::HasImporter(typeid(float)));
}

}  // namespace
}  // namespace app
