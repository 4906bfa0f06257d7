// The game in the desktop's language: the chooser, a scene's texts and the tips.
#include <gtest/gtest.h>

#include <cstdlib>

#include "catalogue/GameLanguage.h"
#include "platform/core/Log.h"
#include "platform/text/Translation.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "session/SceneText.h"
#include "sound/VoiceClips.h"
#include "support/ChooserEntries.h"
#include "support/TestRuntime.h"
#include "ui/TipText.h"
#include "ui/UiManager.h"

namespace app {
namespace {

// Starts the main scene under a chosen desktop language and compares the texts on its labels with
// the expected ones. StartIn sets the environment, picks the language and loads the scene; the
// tests then read the chooser, the scene panel and the tips through small lookups that return a
// marker text when a label is missing. Some tests switch the language while things are open and
// expect them to follow. A last test checks the choice of language alone, without a scene.
class LanguageTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        GameDataManager::Reset();
    }
    // The translation and the environment variable belong to the whole process and would otherwise
    // carry over into the next test.
    void TearDown() override {
        Translation::Reset();
        unsetenv("LANGUAGE");
        TestRuntime::TearDown();
    }
    // The order matters: the variable must be set before the desktop's language is read, and the
    // language chosen before the scene loads, so that its labels are first drawn in it. A failed
    // assertion here returns only from this helper.
    void StartIn(const char* language) {
        setenv("LANGUAGE", language, 1);
        UseDesktopLanguage();
        scene_ = LoadScene("scenes/MainScene.scene.json");
        ASSERT_TRUE(scene_);
        control_ = GameControl::Instance.Get();
        ASSERT_TRUE(control_);
        Step();
    }
    // A missing node or label gives a marker text, so a wrong path shows up as a failed comparison
    // instead of a crash.
    static std::string LabelText(Node* n) {
        const RichTextLabel* l = n ? n->GetComponent<RichTextLabel>() : nullptr;
        return l ? l->Text() : "<no label>";
    }
    std::string Text(const std::string& path) const { return LabelText(scene_->Find(path)); }
    // The title on the chooser's entry of scene `scene`.
    std::string ChooserTitle(int scene) const {
        return LabelText(test::ChooserEntryOf(scene_->Find("Canvas/StartPanel/Chooser/Content"),
                                              *control_, scene)
                             ->Find("Title"));
    }
    // The text of the newest tip.
    std::string NewestTip() const {
        Node* tips = UiManager::Instance->tipsRoot.Get();
        if (!tips || tips->ChildCount() == 0) return "<no tip>";
        // The newest tip is the last child of the tips' root.
        Node* label = tips->Child(tips->ChildCount() - 1)->Find("Tip");
        const RichTextLabel* l = label ? label->GetComponent<RichTextLabel>() : nullptr;
        return l ? l->Text() : "<no label>";
    }

    Scene* scene_ = nullptr;
    GameControl* control_ = nullptr;
};

TEST_F(LanguageTest, AnEnglishDesktopSeesEnglishNamesDescriptionsAndTips) {
    StartIn("en_US");
    EXPECT_TRUE(Log::Has("Language: en"));
    EXPECT_EQ(ChooserTitle(0), "Bix's Home");
    EXPECT_EQ(ChooserTitle(1), "The Key in the Woods");
    // The same constant shows Chinese text in the next test, so the translation happens on its way
    // to the label.
    UiManager::Instance->ShowTips(GameDataManager::kLoadErrorTip);
    EXPECT_EQ(NewestTip(), "The saved game could not be read");

    control_->curSceneIndex = 1;
    control_->LoadCurScene();
    Step();
    EXPECT_EQ(Text("Canvas/GamePanel/SceneName"), "The Key in the Woods");
    EXPECT_TRUE(Text("Canvas/GamePanel/SceneDesPanel/Card/SceneDes")
                    .starts_with("A key is hidden in the woods.\n"))
        << Text("Canvas/GamePanel/SceneDesPanel/Card/SceneDes");
}

TEST_F(LanguageTest, AChineseDesktopSeesTheOriginals) {
    StartIn("zh_CN");
    EXPECT_TRUE(Log::Has("Language: zh"));
    EXPECT_EQ(ChooserTitle(0), "比克斯的家");
    UiManager::Instance->ShowTips(GameDataManager::kLoadErrorTip);
    EXPECT_EQ(NewestTip(), "读取本地存档出错");
}

TEST_F(LanguageTest, SwitchingLanguageRedrawsTheChooserAndTheOpenScene) {
    StartIn("zh_CN");
    control_->curSceneIndex = 2;
    control_->LoadCurScene();
    Step();
    ASSERT_EQ(Text("Canvas/GamePanel/SceneName"), "上学去");
    // No frame is stepped between the switch and the checks: the labels must be redrawn within the
    // call itself.
    UseGameLanguage("en");
    EXPECT_EQ(ChooserTitle(0), "Bix's Home");
    EXPECT_EQ(Text("Canvas/GamePanel/SceneName"), "Off to School");
    EXPECT_TRUE(Text("Canvas/GamePanel/SceneDesPanel/Card/SceneDes").starts_with("Bix is going"));
    UseGameLanguage("zh");
    EXPECT_EQ(ChooserTitle(0), "比克斯的家");
    EXPECT_EQ(Text("Canvas/GamePanel/SceneName"), "上学去");
}

// A tip open when the language changes is drawn again in the new one; it speaks when it opens,
// and its speaker button speaks it again in the language now shown.
TEST_F(LanguageTest, AnOpenTipRedrawsAndSpeaksInTheNewLanguage) {
    StartIn("zh_CN");
    UiManager::Instance->ShowTips(GameDataManager::kLoadErrorTip);
    UiManager::Instance->ShowAutoHitTips(GameDataManager::kSaveUnavailableTip, 5);
    Node* tips = UiManager::Instance->tipsRoot.Get();
    ASSERT_EQ(tips->ChildCount(), 2u);
    auto* plain = tips->Child(0)->GetComponent<TipText>();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->Player(), nullptr);
    // The clip is looked up by the text as shown together with its language, so both have to
    // change for the tip to speak English later.
    EXPECT_EQ(plain->Player()->clip, FindVoiceClip("读取本地存档出错", "zh"));

    UseGameLanguage("en");
    EXPECT_EQ(LabelText(tips->Child(0)->Find("Tip")), "The saved game could not be read");
    EXPECT_EQ(NewestTip(), "Progress cannot be saved right now");
    Node* say = tips->Child(0)->Find("Say");
    ASSERT_NE(say, nullptr) << "the plain tip's frame has room for a speaker button";
    say->GetComponent<PushButton>()->onClick.Invoke();
    // Looked up again because the press may have given the tip another player.
    ASSERT_NE(plain->Player(), nullptr);
    EXPECT_EQ(plain->Player()->clip, FindVoiceClip("The saved game could not be read", "en"));
    // Needed beside the comparison above, which would also hold if both clips were null.
    EXPECT_NE(plain->Player()->clip, nullptr);

    UseGameLanguage("zh");
    EXPECT_EQ(NewestTip(), "现在不能保存进度");
}

TEST_F(LanguageTest, EverySceneTextHasAnEnglishTranslation) {
    StartIn("en");
    for (const auto& scene : control_->sceneDataList) {
        if (!scene->sceneName.empty()) {
            // A text that comes back unchanged counts as untranslated. Scenes without a name or
            // description are passed over.
            EXPECT_NE(Translation::Of(scene->sceneName), scene->sceneName);
        }
        // The lookup uses the prepared description, not the raw field of the scene data.
        const std::string des = SceneDescriptionText(scene->sceneDes);
        if (!des.empty()) {
            EXPECT_NE(Translation::Of(des), des) << des;
        }
    }
}

TEST(GameLanguageTest, ChineseOnlyWhenTheFirstKnownLanguageIsChinese) {
    using L = std::vector<std::string>;
    EXPECT_EQ(GameLanguageFor(L{}), "en");
    EXPECT_EQ(GameLanguageFor(L{"de_DE"}), "en");
    EXPECT_EQ(GameLanguageFor(L{"zh_CN"}), "zh");
    // French is not a known language and is skipped, so zh_TW decides before English is reached.
    // In the next case en_GB comes first and the later zh no longer counts.
    EXPECT_EQ(GameLanguageFor(L{"fr", "zh_TW", "en"}), "zh");
    EXPECT_EQ(GameLanguageFor(L{"en_GB", "zh"}), "en");
    // Beginning with the letters zh is not enough: this is an unknown language and ends in
    // English, as an empty list does.
    EXPECT_EQ(GameLanguageFor(L{"zhx"}), "en");
}

}  // namespace
}  // namespace app
