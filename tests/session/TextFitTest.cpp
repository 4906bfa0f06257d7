// Every shipped text in its frame, in each language, at four screen shapes, laid out as the
// game draws it (the real fonts and line breaking): the chooser's titles on their cards, the
// scene's name beside its goal chips, the description in its cloud, and every tip in each of
// the three tip frames. A text fits when its block lies inside its label, clear of the buttons
// beside it, and, where a picture frames it, a third of a letter inside the picture's edge.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "catalogue/GameLanguage.h"
#include "platform/core/Paths.h"
#include "platform/text/Translation.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "support/ScreenShapes.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"
#include "ui/UiManager.h"

namespace app {
namespace {

using test::Shape;

// The tips and notes of the play: the texts of src/session and src/save in the catalogue
// template (the parents' gate and corner in src/ui lay out their own texts).
std::vector<std::string> TipTexts() {
    std::ifstream in(std::string(BIX_TEST_FIXTURES_DIR) + "/../../po/bixpainter.pot");
    std::stringstream all;
    all << in.rdbuf();
    std::vector<std::string> out;
    const std::string text = all.str();
    const std::regex entry("#: ([^\n]*)\nmsgid \"([^\"\n]*)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
         it != std::sregex_iterator(); ++it)
        if (std::regex_search((*it)[1].str(), std::regex("(^| )src/(session|save)/")) &&
            !(*it)[2].str().empty())
            out.push_back((*it)[2].str());
    return out;
}

SDL_FRect TopLeft(const Rect& r, int screenHeight) {
    return {r.x, static_cast<float>(screenHeight) - r.y - r.h, r.w, r.h};
}

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const SDL_FRect& r) {
    std::ostringstream s;
    s << r.w << "x" << r.h << " at (" << r.x << ", " << r.y << ")";
    return s.str();
}

class TextFit : public test::TestRuntime, public ::testing::WithParamInterface<Shape> {
  protected:
    RuntimeOptions Options() const override {
        RuntimeOptions o = TestRuntime::Options();
        o.width = GetParam().width;
        o.height = GetParam().height;
        return o;
    }
    void SetUp() override {
        TestRuntime::SetUp();
        GameDataManager::Reset();
        scene_ = LoadScene("scenes/MainScene.scene.json");
        ASSERT_TRUE(scene_);
        Step(3);
        gc_ = GameControl::Instance.Get();
        ASSERT_TRUE(gc_);
    }
    void TearDown() override {
        Translation::Reset();
        TestRuntime::TearDown();
    }

    SDL_FRect ScreenOf(Node* n) const {
        auto* r = n ? n->GetComponent<LayoutRect>() : nullptr;
        return r ? TopLeft(r->ScreenRect(), GetParam().height) : SDL_FRect{};
    }

    // The label's text lies inside its rectangle and clear of `avoid`; with a frame picture,
    // inside the picture's opaque part by a third of the letters' size, and the frame inside
    // the window unless it `scrolls` (the chooser's cards).
    void ExpectFits(Node* labelNode, const std::string& what, const std::vector<Node*>& avoid,
                    Node* frame = nullptr, const char* framePicture = nullptr,
                    bool scrolls = false) {
        auto* label = labelNode ? labelNode->GetComponent<RichTextLabel>() : nullptr;
        ASSERT_NE(label, nullptr) << what;
        const SDL_FRect text = label->DrawnRect();
        const SDL_FRect room = ScreenOf(labelNode);
        const std::string where = what + " in " + Translation::Language() + ": text " +
                                  Describe(text) + " \"" + label->Text() + "\"";
        ASSERT_GT(text.w, 0) << where << " was not drawn";
        EXPECT_TRUE(text.x >= room.x - 1 && text.y >= room.y - 1 &&
                    text.x + text.w <= room.x + room.w + 1 &&
                    text.y + text.h <= room.y + room.h + 1)
            << where << " outside its label " << Describe(room);
        for (Node* n : avoid)
            EXPECT_FALSE(Overlap(text, ScreenOf(n))) << where << " over " << n->Path();
        if (!frame) return;
        const SDL_FRect box = ScreenOf(frame);
        const bool inWindow = box.x >= 0 && box.y >= 0 && box.x + box.w <= GetParam().width &&
                              box.y + box.h <= GetParam().height;
        EXPECT_TRUE(scrolls || inWindow)
            << where << ": its frame " << Describe(box) << " leaves the window";
        const float margin = label->fontSize * (room.w / label->Rect()->Size().x) / 3;
        std::string problem = InsidePicture(framePicture, box, text, margin);
        EXPECT_EQ(problem, "") << where << " against its frame " << Describe(box);
    }

    // Empty when every point of the text's block grown by `margin` is on the opaque picture.
    static std::string InsidePicture(const char* picture, const SDL_FRect& box,
                                     const SDL_FRect& text, float margin) {
        const int w = static_cast<int>(std::lround(box.w)),
                  h = static_cast<int>(std::lround(box.h));
        SDL_RWops* rw = SDL_RWFromFile((Paths::Assets() / picture).c_str(), "rb");
        SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (!s) return std::string("cannot draw ") + picture;
        // The loader keeps the picture's proportions; the frame stretches it over its box.
        auto alphaAt = [&](float x, float y) {
            const int px = static_cast<int>((x - box.x) * static_cast<float>(s->w) / box.w);
            const int py = static_cast<int>((y - box.y) * static_cast<float>(s->h) / box.h);
            if (px < 0 || py < 0 || px >= s->w || py >= s->h) return 0u;
            const auto* row = static_cast<const Uint8*>(s->pixels) + py * s->pitch;
            return reinterpret_cast<const Uint32*>(row)[px] >> 24;
        };
        const float left = text.x - margin, top = text.y - margin;
        const float right = text.x + text.w + margin, bottom = text.y + text.h + margin;
        std::string problem;
        for (float t = 0; t <= 1.0001f && problem.empty(); t += 1.0f / 64) {
            const float x = left + (right - left) * t, y = top + (bottom - top) * t;
            for (auto [px, py] : {std::pair{x, top}, {x, bottom}, {left, y}, {right, y}})
                if (alphaAt(px, py) < 250) {
                    std::ostringstream m;
                    m << "the point (" << px << ", " << py << ") a margin of " << margin
                      << " px from the text is off the picture";
                    problem = m.str();
                    break;
                }
        }
        SDL_FreeSurface(s);
        return problem;
    }

    // The buttons shown: a hidden one is laid out only once it shows.
    static std::vector<Node*> Buttons(Node* root) {
        std::vector<Node*> out;
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (Node* child = root->Child(i);
                child->ActiveSelf() && child->GetComponent<PushButton>())
                out.push_back(child);
        return out;
    }

    Scene* scene_ = nullptr;
    GameControl* gc_ = nullptr;
};

TEST_P(TextFit, EveryShippedTextFitsItsFrameInEachLanguage) {
    const std::vector<std::string> tips = TipTexts();
    ASSERT_GE(tips.size(), 9u);
    UiManager* ui = UiManager::Instance.Get();
    for (const ShippedLanguage& language : ShippedLanguages()) {
        UseGameLanguage(language.code);
        gc_->curSceneIndex = -1;
        GameTools::SetObjActive(ui->startPanel.Get(), true);
        GameTools::SetObjActive(ui->gamePanel.Get(), false);
        Step(2);
        Node* chooser = scene_->Find("Canvas/StartPanel/Chooser/Content");
        ASSERT_NE(chooser, nullptr);
        for (size_t i = 0; i < chooser->ChildCount(); ++i) {
            Node* entry = chooser->Child(i);
            ExpectFits(entry->Find("Title"), "chooser title " + std::to_string(i),
                       {entry->Find("Cover")}, entry, "sprites/ui/entry-frame.svg", true);
        }

        for (size_t i = 0; i < gc_->sceneDataList.size(); ++i) {
            gc_->curSceneIndex = static_cast<int>(i);
            gc_->LoadCurScene();
            Step(3);
            const std::string scene = gc_->sceneDataList[i]->sceneName;
            std::vector<Node*> chips;
            if (Node* goals = scene_->Find("Canvas/GamePanel/Goals"))
                for (size_t k = 0; k < goals->ChildCount(); ++k) chips.push_back(goals->Child(k));
            chips.push_back(scene_->Find("Canvas/GamePanel/SceneDesButton"));
            ExpectFits(scene_->Find("Canvas/GamePanel/SceneName"), scene + " name", chips);
            if (gc_->sceneDataList[i]->isFreedom) continue;
            Node* card = scene_->Find("Canvas/GamePanel/SceneDesPanel/Card");
            GameTools::SetObjActive(gc_->sceneDesPanel.Get(), true);
            Step(2);
            ExpectFits(card->Find("SceneDes"), scene + " description", Buttons(card), card,
                       "sprites/ui/des-panel.svg");
        }

        for (const std::string& tip : tips) {
            ui->ShowTips(tip);
            ui->ShowChoiceTips(tip);
            ui->ShowAutoHitTips(tip, 60);
            Step(2);
            Node* root = ui->tipsRoot.Get();
            std::vector<Node*> open;
            for (size_t k = 0; k < root->ChildCount(); ++k)
                if (!root->Child(k)->IsDestroying()) open.push_back(root->Child(k));
            ASSERT_EQ(open.size(), 3u);
            for (Node* t : open) {
                ExpectFits(t->Find("Tip"), t->Name() + " \"" + tip + "\"", Buttons(t),
                           t->Find("Frame"), "sprites/ui/tip-frame.svg");
            }
            GameTools::ClearChildren(root);
            Step();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextFit, test::ScreenShapes(), test::ShapeName);

}  // namespace
}  // namespace app
