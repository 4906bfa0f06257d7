#pragma once
// A headless runtime with a fresh data folder and GameDataManager as in a new process; the
// error tip is recorded instead of shown.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/save/SaveStore.h"
#include "platform/time/Clock.h"
#include "save/GameDataManager.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app::test {

class GameDataTest : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        GameDataManager::Reset();
        GameTools::PauseId.clear();
        Clock::Main().SetTimeScale(1);
        GameDataManager::showLoadErrorTip = [this](const std::string& t) { tips.push_back(t); };
    }
    void TearDown() override {
        GameDataManager::Reset();
        GameTools::PauseId.clear();
        TestRuntime::TearDown();
    }
    /// What the next start of the game would find: records and caches as in a new process.
    void Restart() {
        GameDataManager::Reset();
        GameDataManager::showLoadErrorTip = [this](const std::string& t) { tips.push_back(t); };
    }
    std::filesystem::path SaveFile() const { return DataDir() / "GameData.gsv"; }
    std::string SaveBytes() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void PutSave(const std::string& bytes) const {
        std::ofstream(SaveFile(), std::ios::binary) << bytes;
    }
    size_t CountLines(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : Log::Lines())
            if (l.find(line) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> tips;
};

}  // namespace app::test
