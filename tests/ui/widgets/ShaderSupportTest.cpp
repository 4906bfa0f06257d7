/*
 * Checks that OnShaderNotSupported makes its calls and logs when the renderer refuses its
 * material, and stays quiet otherwise. The fixture writes small material files below the test's
 * data folder and makes that the assets folder; a probe built from inline JSON then reports
 * through the log. The last test asks Material itself, without the widget.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"
#include "support/TestRuntime.h"
#include "ui/widgets/OnShaderNotSupported.h"

namespace app {
namespace {

// The tests run on SDL's software renderer, which draws the built-in blend modes but refuses
// composed ones such as "screen".
class ShaderSupportTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        const auto assets = DataDir() / "assets";
        std::filesystem::create_directories(assets / "materials");
        std::filesystem::create_directories(assets / "scenes");
        // The files differ in their blend alone, so a different outcome can come from nothing
        // else.
        for (const char* blend : {"normal", "additive", "multiply", "screen"})
            std::ofstream(assets / "materials" / (std::string(blend) + ".json"))
                << R"({"look": "plain", "blend": ")" << blend << R"("})";
        Paths::SetAssets(assets);
    }

    // Log lines written while a probe whose list hides the probe itself is made.
    int FiredFor(const char* material) {
        Json probe = {
            {"type", "OnShaderNotSupported"},
            {"onShaderNotSupported", {{{"node", "."}, {"method", "SetActive"}, {"arg", false}}}}};
        // Left out for null, which tests a widget with no material at all.
        if (material) probe["material"] = material;
        Json doc = {{"root", {{"name", "probe"}, {"components", {probe}}}}};
        Template t{"inline", std::make_shared<const Json>(doc)};
        Log::ClearLines();
        Node* n = Instantiate(t, nullptr);
        // The probe's only call hides its own node, so it must be active exactly when nothing was
        // logged. No frame is stepped: the check has already run when Instantiate returns.
        EXPECT_EQ(n->ActiveSelf(), Log::InfoLines().empty()) << (material ? material : "none");
        return static_cast<int>(Log::InfoLines().size());
    }
};

TEST_F(ShaderSupportTest, OnlyAMaterialTheRendererRefusesFiresAndLogs) {
    EmptyScene();
    EXPECT_EQ(FiredFor(nullptr), 0);
    for (const char* ok : {"materials/normal.json", "materials/additive.json",
                           "materials/multiply.json", "outlined"})
        EXPECT_EQ(FiredFor(ok), 0) << ok;
    EXPECT_EQ(FiredFor("materials/screen.json"), 1);
    // The line is still there because FiredFor clears the log only before it makes its probe.
    EXPECT_TRUE(Log::Has("materials/screen.json is Not Supported")) << Log::Lines().front();
}

TEST_F(ShaderSupportTest, SoftwareRendererRefusesTheScreenBlendAndDrawsMultiply) {
    Material screen = Material::Named("materials/screen.json");
    EXPECT_FALSE(screen.DrawableOn(Runtime::Get().Renderer()));
    EXPECT_TRUE(Material::Named("materials/multiply.json").DrawableOn(Runtime::Get().Renderer()));
}

}  // namespace
}  // namespace app
