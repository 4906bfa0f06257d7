/*
 * Checks how labels pick a font, lay out their text and draw it, mostly by capturing a frame and
 * counting pixels in the label's screen rectangle. PreferredSize answers in canvas units, while
 * captures and screen rectangles are in pixels. The markup parser is tested by itself, without a
 * runtime. Font choice and settings are reached through static calls and are shared by the tests,
 * so each test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include "platform/core/Settings.h"
#include "platform/text/FontFinder.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/InterfaceFixture.h"
#include "platform/ui/TextLabel.h"

namespace app::test {
namespace {

// Looks at red alone, which suits white or red text on the black background; blue text does not
// count as ink.
bool Ink(Rgba p) {
    return p.r > 128;
}

class TextLabelsTest : public InterfaceFixture {
  protected:
    // The interface sample of a program whose texts are Chinese.
    void SetUp() override {
        // The interface font must be able to draw this sample, so the sample is given before the
        // base class sets up the runtime and the canvas.
        FontFinder::SetInterfaceSample("还没有保存，就要离开吗？读取本地存档出错重新开始", "zh-cn");
        InterfaceFixture::SetUp();
    }
    template <class T = TextLabel>
    T* MakeLabel(const std::string& text, Vec2 size, float fontSize = 60) {
        // Every label sits at the canvas centre, so a test that makes several has to hide the
        // earlier ones. The counter keeps the node names apart.
        LayoutRect* r =
            Rect("Label" + std::to_string(count_++), Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
        auto* l = r->GetNode()->AddComponent<T>();
        l->color = {1, 1, 1, 1};
        l->fontSize = fontSize;
        l->alignment = TextAnchor::MiddleCenter;
        l->SetText(text);
        return l;
    }
    // The ink of the label's screen rectangle, one flag per pixel.
    static std::vector<bool> InkOf(const FrameImage& img, const LayoutRect& r) {
        // The edges are cut down to whole pixels and rows run from the lowest y. The same
        // rectangle always gives the same number of flags, so two captures of one label can be
        // compared index by index.
        const app::Rect s = r.ScreenRect();
        std::vector<bool> ink;
        for (int y = static_cast<int>(s.y); y < static_cast<int>(s.y + s.h); ++y)
            for (int x = static_cast<int>(s.x); x < static_cast<int>(s.x + s.w); ++x)
                ink.push_back(Ink(img.At(x, y)));
        return ink;
    }
    int count_ = 0;
};

TEST_F(TextLabelsTest, ChineseTextDrawsGlyphsNotBoxes) {
    const std::string line = "还没有保存，就要离开吗？";
    // Without a font that covers the line the pixel counts below would prove nothing, so the test
    // stops here and prints the font it found.
    ASSERT_TRUE(FontFinder::Covers(FontFinder::InterfaceFont(), line))
        << FontFinder::InterfaceFont().path;
    TextLabel* label = MakeLabel(line, {1400, 200});
    FrameImage img = FrameImage::Capture();
    const std::vector<bool> ink = InkOf(img, *label->Rect());
    const long inked = std::count(ink.begin(), ink.end(), true);
    EXPECT_GT(inked, 2000) << "glyphs are drawn";
    // Missing glyphs come out as identical boxes; real ones differ from character to character.
    label->SetText("还");
    const std::vector<bool> first = InkOf(FrameImage::Capture(), *label->Rect());
    label->SetText("没");
    const std::vector<bool> second = InkOf(FrameImage::Capture(), *label->Rect());
    size_t differ = 0;
    // Only the text changed between the captures, so both vectors have the same length and each
    // index is the same pixel.
    for (size_t i = 0; i < first.size(); ++i) differ += first[i] != second[i] ? 1 : 0;
    EXPECT_GT(differ, 300u);
}

TEST_F(TextLabelsTest, RenderedPictureIsKeptUntilTheTextChanges) {
    TextLabel* label = MakeLabel("当前进度已存储", {800, 100});
    Step(3);
    // Later counts are compared with this baseline, so the test does not depend on how many
    // renders the first frames took.
    const int renders = label->RenderCount();
    EXPECT_GE(renders, 1);
    label->node().SetLocalPosition({10, 0, 0});
    Step(3);
    EXPECT_EQ(label->RenderCount(), renders) << "moving does not render the text again";
    label->SetText("图片已存储到相册");
    // A new text is rendered when a frame runs, not inside the setter, so each change is followed
    // by a step before the count is read.
    Step(1);
    EXPECT_EQ(label->RenderCount(), renders + 1);
    label->SetColor({1, 0, 0, 1});
    Step(1);
    EXPECT_EQ(label->RenderCount(), renders + 2);
    label->SetFontSize(30);
    Step(1);
    EXPECT_EQ(label->RenderCount(), renders + 3);
    // Called for its side effects alone: measuring must not mark the drawn picture as out of date.
    label->PreferredSize();
    Step(1);
    EXPECT_EQ(label->RenderCount(), renders + 3) << "measuring leaves the drawn picture alone";
}

TEST_F(TextLabelsTest, WrapsAtTheRectangleWidthAndAligns) {
    TextLabel* label =
        MakeLabel("读取本地存档出错读取本地存档出错读取本地存档出错", {400, 600}, 50);
    label->alignment = TextAnchor::UpperLeft;
    // The text is 24 characters, about 1200 units at size 50 when each is as wide as it is high.
    // At a width of 400 that makes 8 to a line and three lines.
    Vec2 wrapped = label->PreferredSize();
    EXPECT_LE(wrapped.x, 400);
    EXPECT_GT(wrapped.y, 150) << "three or more lines";
    label->wrap = false;
    const Vec2 single = label->PreferredSize();
    EXPECT_GT(single.x, 1000);
    EXPECT_LT(single.y, 100);
    // Left alignment: ink starts at the rectangle's left edge.
    label->wrap = true;
    // Five characters take about 250 units and fit on one line, so the ink lies in a single corner
    // of the rectangle.
    label->SetText("重新开始？");
    FrameImage img = FrameImage::Capture();
    const app::Rect s = label->Rect()->ScreenRect();
    // y grows upwards, so the top pixel row is at s.y + s.h - 1, and the lower corner checked
    // further down starts at s.y.
    const int top = static_cast<int>(s.y + s.h) - 1;
    EXPECT_GT(img.Count(static_cast<int>(s.x), top - 40, static_cast<int>(s.x) + 40, top, Ink), 20);
    label->SetAlignment(TextAnchor::LowerRight);
    img = FrameImage::Capture();
    EXPECT_EQ(img.Count(static_cast<int>(s.x), top - 40, static_cast<int>(s.x) + 40, top, Ink), 0);
    EXPECT_GT(img.Count(static_cast<int>(s.x + s.w) - 40, static_cast<int>(s.y),
                        static_cast<int>(s.x + s.w), static_cast<int>(s.y) + 40, Ink),
              20);
}

TEST(RichTextMarkup, SplitsIntoStyledRuns) {
    TextStyle base;
    base.size = 30;
    const auto runs =
        ParseRichText("a<b>b<color=#ff0000>c</color></b><size=50>d</size><br>e <i>f", base);
    // The runs are a, a bold b, a bold red c, d at size 50, and the rest. The line break becomes a
    // newline inside the last run instead of a run of its own.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].style.color, (Color{1, 0, 0, 1}));
    // The colour tag is nested in the bold one, so its run adds red to the bold style it inherits.
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_FLOAT_EQ(runs[3].style.size, 50);
    EXPECT_FALSE(runs[3].style.bold);
    EXPECT_EQ(runs[4].text, "\ne <i>f") << "an unknown tag stays as text";
    // A colour that does not parse and a closing tag with no opening one both stay as plain text,
    // joined in one run.
    EXPECT_EQ(ParseRichText("<color=nope>x</b>", base)[0].text, "<color=nope>x</b>");
}

// strtol alone takes a sign or a space into a hex number (a channel below 0) and strtof
// reads "inf" and numbers past float range.
TEST(RichTextMarkup, MalformedColoursAndSizesStayAsText) {
    for (const std::string tag : {"<color=#ff-800>", "<color=#-f8800>", "<color=# f8800>",
                                  "<color=#ff8800+f>", "<size=inf>", "<size=1e99>"}) {
        const auto runs = ParseRichText(tag + "x", TextStyle{});
        ASSERT_EQ(runs.size(), 1u) << tag;
        EXPECT_EQ(runs[0].text, tag + "x");
        // The refused tag must not leave a half-applied colour or size behind, so the style is
        // still the default.
        EXPECT_EQ(runs[0].style, TextStyle{}) << tag;
    }
}

TEST_F(TextLabelsTest, RichTextDrawsColourAndSize) {
    auto* label =
        MakeLabel<RichTextLabel>("<color=#0000ff>蓝</color><size=120>大</size>", {900, 300});
    const Vec2 size = label->PreferredSize();
    EXPECT_GT(size.y, 120) << "the line is as tall as its largest run";
    const FrameImage img = FrameImage::Capture();
    const app::Rect s = label->Rect()->ScreenRect();
    // Requiring little red keeps the white glyph beside it out of the count, as white is high in
    // blue too.
    const int blue =
        img.Count(static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.x + s.w),
                  static_cast<int>(s.y + s.h), [](Rgba p) { return p.b > 200 && p.r < 60; });
    EXPECT_GT(blue, 100);
}

// A text too long for its label at its size is set smaller, down to the smallest size
// allowed; a text that fits, or a label without a smallest size, keeps its size.
TEST_F(TextLabelsTest, ALabelWithASmallestSizeShrinksALongTextToFit) {
    const Vec2 room{400, 100};
    // The third field is the expected result. The first title fits only because it may shrink, the
    // same title with 0 keeps size 64 and overflows, and the last is too long even at its smallest
    // size of 56.
    const struct {
        const char* text;
        float minFontSize;
        bool fits;
    } cases[] = {
        {"The Key in the Woods", 24, true},
        {"The Key in the Woods", 0, false},
        {"Bix", 24, true},
        {"A much longer title than any label of this size can hold at all", 56, false},
    };
    for (const auto& c : cases) {
        auto* label = MakeLabel<RichTextLabel>(c.text, room, 64);
        label->minFontSize = c.minFontSize;
        // The label has to be drawn once before DrawnRect can be read; the picture itself is not
        // needed.
        FrameImage::Capture();
        const SDL_FRect drawn = label->DrawnRect();
        const app::Rect box = label->Rect()->ScreenRect();
        // Both rectangles are in pixels here, about 267x67 for the label, and the extra 1 allows
        // for rounding. The preferred size below is compared with the room in canvas units.
        EXPECT_EQ(drawn.w <= box.w + 1 && drawn.h <= box.h + 1, c.fits)
            << c.text << ": " << drawn.w << "x" << drawn.h << " in " << box.w << "x" << box.h;
        const Vec2 preferred = label->PreferredSize();
        EXPECT_EQ(preferred.x <= room.x + 1 && preferred.y <= room.y + 1, c.fits) << c.text;
        // The next label takes the same place, so this one is hidden first.
        label->GetNode()->SetActive(false);
    }
}

// A text wholly in Latin letters is set in the Latin family when it is installed; a text
// with Chinese in it stays in the interface font, its Latin letters too.
TEST_F(TextLabelsTest, LatinTextsTakeTheLatinFamily) {
    FontFinder::SetLatinFamily("Noto Sans");
    if (!FontFinder::LatinFont()) {
        FontFinder::SetLatinFamily("");
        GTEST_SKIP() << "Noto Sans (fonts-noto-core) is not installed: scripts/setup installs it";
    }
    EXPECT_NE(FontFinder::LatinFont().path, FontFinder::InterfaceFont().path);
    EXPECT_TRUE(FontFinder::LatinCovers("Bix's Home: 4/11, Start again?"));
    // A single Chinese character is enough to rule the Latin font out for the whole text.
    EXPECT_FALSE(FontFinder::LatinCovers("Bix 的家"));
    FontFinder::SetLatinFamily("A family no machine has");
    // A family that is not installed gives an empty font instead of a substitute, and then even
    // plain Latin text is not covered.
    EXPECT_FALSE(FontFinder::LatinFont());
    EXPECT_FALSE(FontFinder::LatinCovers("Bix"));
    FontFinder::SetLatinFamily("");
}

TEST_F(TextLabelsTest, ASettingNamesAnotherFontFile) {
    // A Latin-only font, as fontconfig finds one.
    const FontFile latin = FontFinder::FontCovering("abc", "en");
    ASSERT_TRUE(latin);
    // The font must lack Chinese, or the refusal tested below could not happen.
    ASSERT_FALSE(FontFinder::Covers(latin, "还"));
    // Drops the font chosen earlier, so that the next InterfaceFont call looks again and reads the
    // settings.
    FontFinder::Reset();
    Settings::Set("font_file", latin.path);
    Settings::Set("font_index", std::to_string(latin.index));
    EXPECT_NE(FontFinder::InterfaceFont().path, latin.path)
        << "a font without Chinese is not taken";
    EXPECT_TRUE(Log::Contains("cannot draw the interface text"));
    Settings::Set("font_file", FontFinder::InterfaceFont().path);
    // One font file can hold several faces, so the path alone does not name a font and the index
    // goes with it.
    Settings::Set("font_index", std::to_string(FontFinder::InterfaceFont().index));
    const FontFile chosen = FontFinder::InterfaceFont();
    FontFinder::Reset();
    EXPECT_EQ(FontFinder::InterfaceFont().path, chosen.path);
    Settings::Set("font_file", "");
    FontFinder::Reset();
}

}  // namespace
}  // namespace app::test
