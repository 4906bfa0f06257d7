#pragma once
// The headless harness: a runtime on SDL's dummy video driver with a manual clock and a fresh
// temporary persistent data folder; steps frames, loads scene files or builds nodes in code,
// and reads the log back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"

namespace app::test {

class TestRuntime : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs `frames` frames of `dt` seconds of real time each.
    void Step(int frames = 1, double dt = 1.0 / 60);
    /// Runs frames of `dt` until `seconds` of real time have passed.
    void StepSeconds(double seconds, double dt = 1.0 / 60);
    /// Loads a scene file (relative paths from the assets folder) and makes it active.
    Scene* LoadScene(const std::string& path);
    /// An empty active scene for nodes built in code.
    Scene& EmptyScene();
    /// A file of tests/fixtures.
    static std::filesystem::path Fixture(const std::string& name);
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& PicturesDir() const { return picturesDir_; }

    /// Override to change the window before Init.
    virtual RuntimeOptions Options() const;

  private:
    std::filesystem::path root_, dataDir_, picturesDir_;
};

}  // namespace app::test
