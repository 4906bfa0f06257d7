// The keepsakes of a saved picture: the replay ends on the picture that was saved (from its
// journal, and from an older save without one), its export is an animated WebP of the
// expected length and size, the colouring page is one A4 page of outlines on white, and the
// command-line forms write the same files or say why not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include "keepsakes/ColouringPage.h"
#include "keepsakes/ColouringPagePdf.h"
#include "keepsakes/KeepsakeFile.h"
#include "keepsakes/KeepsakeFixture.h"
#include "keepsakes/ReplayPlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace app::test {
namespace {
namespace fs = std::filesystem;

class KeepsakesTest : public KeepsakeFixture {};

TEST_F(KeepsakesTest, AReplayEndsOnTheSavedPicture) {
    MakePicture();
    const SurfacePtr saved = Frame();
    ASSERT_TRUE(saved);

    // From the journal: both visits, every kind of step, through the entries' own apply code.
    const Replay fromJournal = PlayedToTheEnd();
    EXPECT_TRUE(fromJournal.Steps().fromJournal);
    EXPECT_EQ(PaintItem::allPaintItems.size(), stickers_);
    EXPECT_LT(DifferentShare(saved.get(), Frame().get(), 2), 0.001);

    // A journal that lost its first visit (the cap, or a save older than the journal) does not
    // lead to the saved picture: the saved stickers are replayed instead.
    std::vector<std::string> lines;
    {
        std::ifstream in(Journal());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    const auto second = std::find_if(lines.begin() + 1, lines.end(), [](const std::string& l) {
        return l.find("\"visit\"") != std::string::npos;
    });
    ASSERT_NE(second, lines.end());
    {
        std::ofstream out(Journal(), std::ios::trunc);
        for (auto it = second; it != lines.end(); ++it) out << *it << "\n";
    }
    const Replay partial = PlayedToTheEnd();
    EXPECT_FALSE(partial.Steps().fromJournal);
    EXPECT_LT(DifferentShare(saved.get(), Frame().get(), 2), 0.001);

    // An older save has no journal: its stickers come one by one, in their saved order.
    fs::remove(Journal());
    const Replay fromSave = PlayedToTheEnd();
    EXPECT_FALSE(fromSave.Steps().fromJournal);
    EXPECT_EQ(fromSave.Steps().Shown(), static_cast<int>(stickers_));
    EXPECT_LT(DifferentShare(saved.get(), Frame().get(), 2), 0.001);
}

TEST_F(KeepsakesTest, StepsAreSpreadOverTheWholeReplay) {
    MakePicture();
    gc_->LoadScene(kScene, true);
    Step();
    Replay replay(ReplayStepsOf(GameDataManager::paintSceneDataList.at(kScene)));
    replay.Begin(*gc_);
    const int n = replay.Steps().Shown();
    ASSERT_GT(n, 2);
    EXPECT_FALSE(replay.AdvanceTo(*gc_, 0));
    EXPECT_TRUE(PaintItem::allPaintItems.empty()) << "the first frame is the bare scene";
    EXPECT_FALSE(replay.AdvanceTo(*gc_, Replay::kSeconds / 2));
    Step();
    EXPECT_EQ(static_cast<int>(PaintItem::allPaintItems.size()), (n + 1) / 2);
    EXPECT_TRUE(replay.AdvanceTo(*gc_, Replay::FrameTime(Replay::kFrames - 1)));
}

TEST_F(KeepsakesTest, TheExportIsAnAnimatedWebPOfTwentySeconds) {
    MakePicture();
    const fs::path file = PicturesDir() / "replay.webp";
    auto* player = scene_->CreateNode("Replay")->AddComponent<ReplayPlayer>();
    int frames = 0;
    std::optional<std::string> result;
    player->Export(
        kScene, file, [&](int frame, int) { frames = frame; },
        [&](const std::string& error) { result = error; });
    for (int i = 0; i < 2 * Replay::kFrames && !result; ++i) Step();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, "");
    EXPECT_EQ(frames, Replay::kFrames);
    if (const char* shots = std::getenv("BIX_E2E_SHOTS"))
        fs::copy_file(file, fs::path(shots) / "replay.webp", fs::copy_options::overwrite_existing);
    const Ran info = Shell("webpmux -info '" + file.string() + "'");
    ASSERT_EQ(info.status, 0) << info.out;
    EXPECT_NE(info.out.find("Canvas size: 1280 x 720"), std::string::npos) << info.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info.out, m, std::regex("Number of frames: (\\d+)")));
    const int stored = std::stoi(m[1]);
    // Frames that show nothing new lengthen the one before: as many as there were changes,
    // at least, and the durations add up to the whole replay.
    EXPECT_GE(stored, static_cast<int>(stickers_) + 1);
    EXPECT_LE(stored, Replay::kFrames);
    int total = 0;
    const std::regex row("\\n\\s*\\d+:\\s+\\d+\\s+\\d+\\s+\\S+\\s+\\d+\\s+\\d+\\s+(\\d+)");
    for (std::sregex_iterator it(info.out.begin(), info.out.end(), row), end; it != end; ++it)
        total += std::stoi((*it)[1]);
    EXPECT_NEAR(total, Replay::kSeconds * 1000, 1000.0 / Replay::kFramesPerSecond) << info.out;
}

// Dark pixels of a greyscale PGM (P5) page inside a rectangle, as a share.
struct Page {
    int w = 0, h = 0;
    std::string grey;
    double DarkShare(int x0, int y0, int x1, int y1) const {
        long long dark = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x, ++all)
                dark += static_cast<unsigned char>(grey[static_cast<size_t>(y) * w + x]) < 100;
        return all ? static_cast<double>(dark) / all : 0;
    }
};
Page ReadPgm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int max = 0;
    Page p;
    in >> magic >> p.w >> p.h >> max;
    in.get();
    p.grey.resize(static_cast<size_t>(p.w) * p.h);
    in.read(p.grey.data(), static_cast<std::streamsize>(p.grey.size()));
    return p;
}

TEST_F(KeepsakesTest, TheColouringPageIsOneA4PageOfOutlines) {
    MakePicture();
    std::string error;
    const auto pdf = ColouringPageOf(*gc_, error);
    ASSERT_TRUE(pdf) << error;
    const fs::path file = PicturesDir() / "page.pdf";
    ASSERT_EQ(WriteKeepsake(file, *pdf), "");
    const Ran info = Shell("pdfinfo '" + file.string() + "'");
    ASSERT_EQ(info.status, 0) << info.out;
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Pages:\\s+1\\n"))) << info.out;
    EXPECT_NE(info.out.find("841.89 x 595.28 pts (A4)"), std::string::npos) << info.out;

    constexpr int kDpi = 72;  // one pixel a point
    const Ran render = Shell("pdftoppm -r 72 -gray -singlefile '" + file.string() + "' '" +
                             (PicturesDir() / "page").string() + "'");
    ASSERT_EQ(render.status, 0) << render.out;
    const Page page = ReadPgm(PicturesDir() / "page.pgm");
    // BIX_E2E_SHOTS keeps the page as a picture for a person to look at.
    if (const char* shots = std::getenv("BIX_E2E_SHOTS"))
        Shell("pdftoppm -r 100 -png -singlefile '" + file.string() + "' '" +
              (fs::path(shots) / "colouring-page").string() + "'");
    ASSERT_EQ(page.w, 842);
    EXPECT_LT(page.DarkShare(0, 0, page.w, page.h), 0.12) << "mostly white";
    const auto m = static_cast<int>(ColouringPagePdf::kMargin * kDpi / 72);
    EXPECT_EQ(page.DarkShare(0, 0, m - 2, page.h), 0) << "nothing in the margins";

    // Each sticker: a dark ring round its box, white in the middle.
    const Rect area = ColouringPagePdf::PictureRect(Screen::Width(), Screen::Height());
    const double k = area.w / Screen::Width();
    for (const PaintItem* item : PaintItem::allPaintItems) {
        const Vec3 at = Camera::Main()->WorldToScreenPoint(item->GetNode()->Position());
        const int x = static_cast<int>(area.x + at.x * k);
        const int y = static_cast<int>(area.y + (Screen::Height() - at.y) * k);
        const Rect b = item->spriteRenderer->sprite.LocalBounds();
        const int r = static_cast<int>(b.w * Camera::Main()->PixelsPerUnit() * k / 2);
        SCOPED_TRACE(item->GetNode()->Name());
        EXPECT_GT(page.DarkShare(x - r - 4, y - r - 4, x + r + 4, y + r + 4), 0.03);
        EXPECT_EQ(page.DarkShare(x - 1, y - 1, x + 2, y + 2), 0);
    }
}

// The program itself, on the data folder the tests saved into.
class KeepsakeCommandTest : public KeepsakeFixture {
  protected:
    Ran Program(const std::string& args) const {
        return Shell("SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null '" BIXPAINTER_PROGRAM
                     "' --data-dir='" +
                     DataDir().string() + "' " + args);
    }
};

TEST_F(KeepsakeCommandTest, WritesBothFilesAndSaysWhyNot) {
    MakePicture();
    const fs::path webp = PicturesDir() / "cli.webp", pdf = PicturesDir() / "cli.pdf";
    const Ran replay = Program("--export-replay 1 '" + webp.string() + "'");
    EXPECT_EQ(replay.status, 0) << replay.out;
    EXPECT_NE(replay.out.find("frame 300 of 300"), std::string::npos) << replay.out;
    EXPECT_NE(Shell("webpmux -info '" + webp.string() + "'").out.find("Canvas size: 1280 x 720"),
              std::string::npos);
    // A wider window's frames are scaled down to 1280 pixels.
    const Ran wide = Program("--window=1600x900 --export-replay 1 '" + webp.string() + "'");
    EXPECT_EQ(wide.status, 0) << wide.out;
    EXPECT_NE(Shell("webpmux -info '" + webp.string() + "'").out.find("Canvas size: 1280 x 720"),
              std::string::npos);
    const Ran page = Program("--colouring-page 1 '" + pdf.string() + "'");
    EXPECT_EQ(page.status, 0) << page.out;
    EXPECT_TRUE(std::regex_search(Shell("pdfinfo '" + pdf.string() + "'").out,
                                  std::regex("Pages:\\s+1\\n")));

    std::ofstream(PicturesDir() / "a-file") << "x";
    const struct {
        std::string args, reason;
    } refused[] = {
        {"--export-replay 0 out.webp", "needs a scene number from 1, not \"0\""},
        {"--export-replay x out.webp", "needs a scene number from 1, not \"x\""},
        {"--colouring-page 99 '" + pdf.string() + "'", "there is no scene 99 (the catalogue has"},
        {"--export-replay 2 '" + webp.string() + "'", "scene 2 has no saved picture to replay"},
        {"--export-replay 1", "--export-replay needs a file after the scene number"},
        {"--export-replay 1 '" + (PicturesDir() / "a-file" / "x.webp").string() + "'",
         "does not exist"},
        {"--colouring-page 1 '" + PicturesDir().string() + "'", "is a folder"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.args);
        const Ran ran = Program(r.args);
        EXPECT_EQ(ran.status, 1) << ran.out;
        EXPECT_NE(ran.out.find(r.reason), std::string::npos) << ran.out;
    }
}

}  // namespace
}  // namespace app::test
