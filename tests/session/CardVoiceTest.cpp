/*
 * Checks the spoken task descriptions from the clip's key up to the card that plays it. The first
 * tests work on the lookup alone: a text is translated, hashed to a key, and the key and language
 * name an ogg file. The fixture test then opens, closes and reopens the card of scene 0 and
 * watches the CardVoice component's player. The chosen language and the voice setting are shared
 * state, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/GameLanguage.h"
#include "catalogue/GameSettings.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/text/Translation.h"
#include "save/GameDataManager.h"
#include "session/CardVoice.h"
#include "session/GameControl.h"
#include "session/SceneText.h"
#include "session/ShippedMainScene.h"
#include "sound/VoiceClips.h"
#include "support/ShippedScenes.h"

namespace app {
namespace {

// Sixteen hex digits are the first 8 of SHA-1's 20 bytes. The digests of the empty text and of
// "abc" are well known, so they pin the algorithm as well as the cut.
TEST(VoiceClips, TheKeyIsTheStartOfTheSha1OfTheExactBytes) {
    const struct {
        std::string text, key;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d"},
        {"abc", "a9993e364706816a"},
        {"森林", VoiceKey("森林")},
    };
    for (const auto& c : cases) EXPECT_EQ(VoiceKey(c.text), c.key) << c.text;
    EXPECT_EQ(VoiceKey("森林").size(), 16u);
    // A text changed by one character, or by a line break, has another clip.
    EXPECT_NE(VoiceKey("把家放在公交车站旁边"), VoiceKey("把家放在公交车站旁边。"));
    // The first text has four characters, with a backslash and an n; the second has three, with a
    // real line break. A description must therefore be hashed in the same form for which its clip
    // was named.
    EXPECT_NE(VoiceKey("a\\nb"), VoiceKey("a\nb"));
    EXPECT_EQ(VoiceClipPath("abc", "en"), std::filesystem::path("voice/en/a9993e364706816a.ogg"));
}

// Each language speaks the description as its screen shows it.
TEST(VoiceClips, EveryShippedTaskDescriptionHasItsClipInEachLanguageAndOtherTextsHaveNone) {
    const auto files = test::ShippedSceneFiles();
    for (const ShippedLanguage& language : ShippedLanguages()) {
        UseGameLanguage(language.code);
        ASSERT_EQ(VoiceLanguage(), language.code);
        int spoken = 0;
        for (size_t i = 0; i < files.size(); ++i) {
            const SceneData scene = test::ShippedScene(i);
            // Free scenes are passed over, so a missing clip there fails nothing.
            if (scene.isFreedom) continue;
            const std::string shown = Translation::Of(SceneDescriptionText(scene.sceneDes));
            const ClipRef clip = FindShownVoiceClip(SceneDescriptionText(scene.sceneDes));
            ASSERT_NE(clip, nullptr) << files[i] << " has no " << language.code << " clip";
            // The shown lookup must translate first and hash afterwards: it has to give the same
            // clip as hashing the translated text directly.
            EXPECT_EQ(clip, FindVoiceClip(shown, language.code));
            EXPECT_GT(clip->Length(), 2.0f) << files[i];
            ++spoken;
        }
        // Without a minimum, a catalogue that loaded no task scenes would pass the loop with
        // nothing checked.
        EXPECT_GE(spoken, 5);
        EXPECT_EQ(FindShownVoiceClip("a text no scene has"), nullptr);
        EXPECT_EQ(FindShownVoiceClip("  "), nullptr);
    }
    // The language set in the loop outlives it; the reset also keeps it from reaching later tests.
    Translation::Reset();
    EXPECT_EQ(VoiceLanguage(), "zh") << "the originals show, and are spoken, in Chinese";
}

class CardVoiceTest : public test::ShippedMainSceneTest {};

TEST_F(CardVoiceTest, TheCardSpeaksWhenItOpensAndStopsWhenItCloses) {
    auto* voice = gc->sceneDesPanel->GetComponent<CardVoice>();
    ASSERT_NE(voice, nullptr);
    Open(0);
    ASSERT_TRUE(gc->sceneDesPanel->ActiveSelf());
    ASSERT_NE(voice->Player(), nullptr);
    EXPECT_EQ(voice->Player()->clip,
              FindVoiceClip(SceneDescriptionText(gc->sceneDataList[0]->sceneDes), "zh"));
    gc->sceneDesPanel->SetActive(false);
    EXPECT_EQ(voice->Player(), nullptr);
    gc->sceneDesPanel->SetActive(true);  // the card's button opens it again: spoken again
    EXPECT_NE(voice->Player(), nullptr);
    // After a second of speech, a clip that simply went on would stand near 1.0, so a time below
    // 0.5 can only come from a new start.
    StepSeconds(1);
    gc->LoadCurScene();  // opened again with the card still up: it speaks from the start
    Step();
    ASSERT_NE(voice->Player(), nullptr);
    EXPECT_TRUE(voice->Player()->IsPlaying());
    EXPECT_LT(voice->Player()->Time(), 0.5f);

    // With the voice switched off in the parents' corner the card opens silent.
    Settings::PutBool(game_settings::kVoice, false);
    // The card is closed and opened again because the test expects the setting to count at an
    // opening.
    gc->sceneDesPanel->SetActive(false);
    gc->sceneDesPanel->SetActive(true);
    EXPECT_EQ(voice->Player(), nullptr);
}

}  // namespace
}  // namespace app
