// The parents' corner: its changes count at once (the mixer's gains, the language, the idle
// save interval, small-child mode), are kept in the settings file and are there again after a
// fresh start; clearing all progress asks twice and can be undone once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "catalogue/GameLanguage.h"
#include "catalogue/GameSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Settings.h"
#include "platform/text/Translation.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "session/ParentsCornerFixture.h"
#include "sound/SoundManager.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// The tests work the corner through its buttons and read the outcome where it takes effect: the
// mixer, the translation, the settings file or the saved pictures. Restart plays a second run of
// the program inside the same process, so static state survives it unless a test resets that state
// first.
class ParentsCornerTest : public test::ParentsCornerFixture {
  protected:
    // The language and the mixer's gains are static and outlive the scene; without these resets
    // the next test would begin with the values this one chose.
    void TearDown() override {
        Translation::Reset();
        AudioMixer::Reset();
        ParentsCornerFixture::TearDown();
    }
    // A fresh start of the program: the settings come from the file again.
    void Restart() {
        // The settings are read first because the language and the new scene are set up from them.
        Settings::Reload();
        UseStartLanguage();
        StartMainScene();
    }
    // Reads what is on disk, not the values held in memory. A missing or malformed file makes
    // parse throw, which fails the test.
    nlohmann::json File() const {
        std::ifstream in(Settings::FilePath());
        return nlohmann::json::parse(in);
    }
    // A missing node or label gives a marker text, so the comparison fails with a readable message
    // instead of a null access.
    std::string Shown(const std::string& path) const {
        Node* n = At(path);
        const TextLabel* l = n ? n->GetComponent<TextLabel>() : nullptr;
        return l ? l->Text() : "<no label>";
    }
    bool Visible(const std::string& path) const { return At(path)->ActiveInHierarchy(); }
};

TEST_F(ParentsCornerTest, ChangesCountAtOnceAndAreKept) {
    StartMainScene();
    OpenCorner();
    AudioPlayer* music = SoundManager::Instance->bgmAudio.Get();
    ASSERT_TRUE(music);
    // The player's own gain need not be 1, so the later check compares with this starting value
    // and not with a fixed number.
    const float full = music->OutputGain();
    ASSERT_GT(full, 0);
    // One press takes off a tenth: five bring the music from 1.0 to 0.5, and the single press
    // below brings the effects to 0.9.
    for (int i = 0; i < 5; ++i) Corner("Music/Minus");
    Corner("Effects/Minus");
    EXPECT_FLOAT_EQ(AudioMixer::Gain(SoundManager::kMusicGroup), 0.5f);
    EXPECT_FLOAT_EQ(music->OutputGain(), full / 2) << "the music plays at half";
    EXPECT_FLOAT_EQ(AudioMixer::Gain(SoundManager::kEffectsGroup), 0.9f);
    EXPECT_EQ(Shown("ParentsCorner/Panel/Music/Value"), "50%");
    Corner("Voice/Switch");
    Corner("FreeMode/Switch");
    Corner("IdleSave/Switch");
    EXPECT_FLOAT_EQ(gc_->autoSaveIdleTime, 60) << "30 s is followed by a minute";
    Corner("Language/English");
    EXPECT_EQ(Translation::Language(), "en");
    EXPECT_EQ(Shown("ParentsCorner/Panel/Title"), "For parents");
    EXPECT_EQ(Shown("ParentsCorner/Panel/Voice/Switch/Text"), "Off");
    // The gate spells its numbers in the current language, so it has to follow the switch as well.
    EXPECT_EQ(ParentGate::Word(7), "seven");
    const RichTextLabel* title = At("Canvas/StartPanel/Chooser/Content")
                                     ->Child(0)
                                     ->Find("Title")
                                     ->GetComponent<RichTextLabel>();
    EXPECT_EQ(title->Text(), "Bix's Home") << "the chooser behind the corner is redrawn";

    // The fallback given to value() differs from the expected result in each check, so a key
    // missing from the file fails instead of passing by default.
    const nlohmann::json kept = File();
    EXPECT_EQ(kept.value("music_volume", 0), 50);
    EXPECT_EQ(kept.value("effects_volume", 0), 90);
    EXPECT_EQ(kept.value("voice", true), false);
    EXPECT_EQ(kept.value("story_free_mode", true), false);
    EXPECT_EQ(kept.value("autosave_idle_seconds", 0), 60);
    EXPECT_EQ(kept.value("language", ""), "en");
    struct stat st {};
    ASSERT_EQ(stat(Settings::FilePath().c_str(), &st), 0);
    // The mask drops the file type bits; 0600 means that the owner alone may read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Puts the gains back to their defaults, so the 0.5 found after the restart can come only from
    // the file.
    AudioMixer::Reset();
    Restart();
    EXPECT_FLOAT_EQ(AudioMixer::Gain(SoundManager::kMusicGroup), 0.5f);
    EXPECT_EQ(Translation::Language(), "en");
    EXPECT_FALSE(game_settings::StoryFreeMode());
    EXPECT_FLOAT_EQ(gc_->autoSaveIdleTime, 60);
    OpenCorner();
    EXPECT_EQ(Shown("ParentsCorner/Panel/Effects/Value"), "90%");
    Corner("Language/Chinese");
    EXPECT_EQ(Shown("ParentsCorner/Panel/Title"), "家长设置");
    EXPECT_EQ(ParentGate::Word(7), "七");
}

TEST_F(ParentsCornerTest, SmallChildModeLeavesTheStripDeleteUndoAndTheCamera) {
    StartMainScene();
    OpenCorner();
    Corner("SmallChild/Switch");
    ParentsCorner::Get().Close();
    Open(0);
    for (const char* kept : {"Strip", "Delete", "Undo", "Picture", "Back"})
        EXPECT_TRUE(Visible(std::string("Canvas/GamePanel/") + kept)) << kept;
    for (const char* hidden : {"Redo", "LayerUp", "LayerDown", "Copy", "Save", "Next", "Restart",
                               "MoveUp", "MoveLeft", "MoveRight", "MoveDown", "SceneDesButton"})
        EXPECT_FALSE(Visible(std::string("Canvas/GamePanel/") + hidden)) << hidden;

    // The setting is written directly, without the corner and without a step afterwards, so the
    // open scene has to show its buttons again within this call.
    Settings::PutBool(game_settings::kSmallChildMode, false);
    for (const char* shown : {"Redo", "Copy", "Next", "MoveUp"})
        EXPECT_TRUE(Visible(std::string("Canvas/GamePanel/") + shown)) << shown;
}

TEST_F(ParentsCornerTest, ClearingAsksTwiceAndARestoreBringsItBackOnce) {
    StartMainScene();
    Open(0);
    ASSERT_TRUE(gc_->SaveSceneData(false));
    // The thumbnail is not expected at once; these frames give it time to reach the disk.
    Step(5);
    const fs::path thumbnail = DataDir() / "SceneImage" / "0.png";
    ASSERT_TRUE(fs::exists(thumbnail));
    Press("Canvas/GamePanel/Back");
    OpenCorner();
    auto* restore = At("ParentsCorner/Panel/Restore")->GetComponent<PushButton>();
    EXPECT_FALSE(restore->Interactable()) << "nothing to restore yet";

    // The gate stands before the question on each attempt, so a refused clear has to pass it
    // again.
    auto askClear = [&] {
        Corner("Clear");
        gate_.Pass();
        Step();
    };
    askClear();
    EXPECT_EQ(Shown("ParentsCorner/Panel/Confirm/Text"), "要清除全部进度吗？");
    Corner("Confirm/No");
    EXPECT_EQ(GameDataManager::paintSceneDataList.count(0), 1u) << "a no clears nothing";
    askClear();
    // The first yes only brings the second question; the saved picture must still be there until
    // that one is answered too.
    Corner("Confirm/Yes");
    EXPECT_TRUE(Visible("ParentsCorner/Panel/Confirm")) << "asked a second time";
    EXPECT_EQ(GameDataManager::paintSceneDataList.count(0), 1u);
    Corner("Confirm/Yes");
    EXPECT_TRUE(GameDataManager::paintSceneDataList.empty());
    EXPECT_FALSE(fs::exists(thumbnail));
    EXPECT_TRUE(restore->Interactable());

    Restart();  // cleared for good on disk, the backup still there
    EXPECT_TRUE(GameDataManager::paintSceneDataList.empty());
    OpenCorner();
    // The restart built a new scene, so the button found earlier belongs to the old one and must
    // be looked up again.
    restore = At("ParentsCorner/Panel/Restore")->GetComponent<PushButton>();
    Corner("Restore");
    Corner("Confirm/Yes");
    EXPECT_EQ(GameDataManager::paintSceneDataList.count(0), 1u);
    EXPECT_TRUE(fs::exists(thumbnail));
    EXPECT_FALSE(restore->Interactable()) << "a backup restores once";

    // Starting once more shows that the restored picture was written to disk and that the used
    // backup did not come back.
    Restart();
    EXPECT_EQ(GameDataManager::paintSceneDataList.count(0), 1u);
    EXPECT_FALSE(GameDataManager::HasClearedProgress());
}

}  // namespace
}  // namespace app
