/*
 * Checks ScreenshotService from the request to the finished file, texture or shared copy. Two
 * painters registered as runtime systems give each frame known colours, so one pixel tells which
 * stage of drawing a capture came from. A test asks for a capture, runs a frame with Step(1), in
 * which the picture is taken and handed over, and then looks at the service and the folders. The
 * fixture notes the begin and end callbacks in `events`, which shows their order.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/capture/ScreenshotService.h"
#include "platform/core/Paths.h"
#include "support/OpenedAddresses.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

// Paints every drawn frame one known colour just after the world renderer (standing in for the
// world), and a panel over its top-left quarter just after the interface renderer.
struct FramePainter : RuntimeSystem {
    // Shared by all tests in the program, so a test that changes it sets it back before it ends.
    static inline SDL_Color colour{200, 40, 20, 255};
    int Order() const override { return 120; }
    // Ignores the damage region and clears the whole target, so each pixel outside the panel has
    // the colour.
    void OnRender(SDL_Renderer* r, const DamageRegion&) override {
        SDL_SetRenderDrawColor(r, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderClear(r);
    }
};
struct PanelPainter : RuntimeSystem {
    int Order() const override { return 300; }
    void OnRender(SDL_Renderer* r, const DamageRegion&) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        const SDL_Rect quarter{0, 0, w / 2, h / 2};
        SDL_SetRenderDrawColor(r, 0, 0, 250, 255);
        SDL_RenderFillRect(r, &quarter);
    }
};
// Runs while the program's globals are set up, before a test starts the runtime. The bool only
// gives the calls a place to stand at namespace scope, and the second painter is registered only
// if the first call returns true.
const bool paintersRegistered =
    RuntimeSystems::Register<FramePainter>() && RuntimeSystems::Register<PanelPainter>();

class ScreenshotServiceTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        Node* node = EmptyScene().CreateNode("Capture");
        service = node->AddComponent<ScreenshotService>();
        service->onCaptureBegin.Add([this] { events.push_back("begin"); });
        service->onCaptureEnd.Add([this] { events.push_back("end"); });
        // Runs one frame with the service in place before a test asks for anything.
        Step(1);
    }
    // Converts to one 32-bit format first, so the surface may have whatever layout the PNG loader
    // or the renderer gave it. The pitch counts bytes, hence the division by 4 to step over rows
    // of pixels. The copy is freed last because its format is needed to split the pixel; x and y
    // must lie inside the surface.
    static SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        const Uint32 p = static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x];
        SDL_Color out;
        SDL_GetRGBA(p, c->format, &out.r, &out.g, &out.b, &out.a);
        SDL_FreeSurface(c);
        return out;
    }
    ScreenshotService* service = nullptr;
    std::vector<std::string> events;
};

TEST(ScreenshotFileName, PatternSymbolsAreFilledWithTwoDigitFields) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // Months count from 0 and years from 1900 in std::tm, so this is March and gives "03" in the
    // name.
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 4;
    t.tm_sec = 9;
    EXPECT_EQ(
        ScreenshotService::FileName(
            "BixPainter-{width}x{height}-{year}{month}{day}{hour}{minute}{second}", 1080, 1920, t),
        "BixPainter-1080x1920-20260305070409");
    EXPECT_EQ(ScreenshotService::FileName("SceneImage/2", 10, 10, t), "SceneImage/2");
}

TEST_F(ScreenshotServiceTest, CaptureToFileWritesThePngOfTheDrawnFrame) {
    service->destination = CaptureDestination::PersistentData;
    service->fileNamePattern = "SceneImage/2";
    EXPECT_EQ(service->FolderPath(), DataDir().string() + "/");
    service->CaptureToFile();
    // The begin callback runs inside the call itself; the end callback waits for the frame that is
    // captured.
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(service->PendingCaptures(), 1);
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(service->PendingCaptures(), 0);

    // The slash in the pattern makes a folder, and the extension is added by the service.
    const auto file = DataDir() / "SceneImage" / "2.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, Runtime::Get().ScreenWidth());
    EXPECT_EQ(png->h, Runtime::Get().ScreenHeight());
    const SDL_Color c = PixelAt(png, png->w / 2, png->h / 2);
    EXPECT_NEAR(c.r, 200, 2);
    EXPECT_NEAR(c.g, 40, 2);
    EXPECT_NEAR(c.b, 20, 2);
    SDL_FreeSurface(png);

    // A later thumbnail of the same scene replaces the file.
    FramePainter::colour = {10, 220, 30, 255};
    service->CaptureToFile();
    Step(1);
    png = IMG_Load(file.c_str());
    EXPECT_NEAR(PixelAt(png, 5, 5).g, 220, 2);
    SDL_FreeSurface(png);
    FramePainter::colour = {200, 40, 20, 255};
    // A single entry shows that the second picture took the first one's place and that no
    // temporary file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataDir() / "SceneImage"), {}), 1);
}

// Files asked for in the background land in the order they were asked for, and a service
// that goes waits for its write: the file is whole and the last one.
TEST_F(ScreenshotServiceTest, BackgroundFilesLandInOrderAndOutliveTheirService) {
    service->fileNamePattern = "SceneImage/4";
    service->CaptureToFileInBackground();
    Step(1);
    FramePainter::colour = {10, 220, 30, 255};
    // Both captures use the same name, so the green of the second in the file proves that the
    // writes kept their order.
    service->CaptureToFileInBackground();
    Step(1);
    FramePainter::colour = {200, 40, 20, 255};
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EXPECT_FALSE(service->LastFile());
    Destroy(service->GetNode());
    Step(1);
    SDL_Surface* png = IMG_Load((DataDir() / "SceneImage" / "4.png").c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_NEAR(PixelAt(png, 5, 5).g, 220, 2);
    SDL_FreeSurface(png);
}

TEST_F(ScreenshotServiceTest, KeptCaptureWritesNothingUntilExported) {
    service->destination = CaptureDestination::Pictures;
    service->fileNamePattern =
        "BixPainter-{width}x{height}-{year}{month}{day}{hour}{minute}{second}";
    service->CaptureKept();
    Step(1);
    ASSERT_TRUE(service->LastCapture());
    EXPECT_EQ(service->LastCapture().Width(), Runtime::Get().ScreenWidth());
    ASSERT_TRUE(service->LastTexture());
    EXPECT_EQ(service->LastTexture().Height(), Runtime::Get().ScreenHeight());
    EXPECT_NEAR(PixelAt(service->LastTexture().Surface(), 3, 3).r, 200, 2);
    // The picture is in memory by now, as a capture and as a texture, yet no file has been made.
    EXPECT_TRUE(std::filesystem::is_empty(PicturesDir()));

    const auto file = service->ExportToFiles();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->parent_path(), PicturesDir());
    EXPECT_TRUE(file->filename().string().starts_with("BixPainter-1280x720-"));
    EXPECT_EQ(file->extension(), ".png");
    EXPECT_TRUE(std::filesystem::exists(*file));
}

TEST_F(ScreenshotServiceTest, InterfaceIsLeftOutUnlessAskedFor) {
    service->CaptureKept();
    Step(1);
    EXPECT_NEAR(PixelAt(service->LastCapture().surface.get(), 4, 4).r, 200, 2);
    service->includeInterface = true;
    service->CaptureKept();
    Step(1);
    // The panel covers the top-left quarter, 640 by 360 pixels of the 1280 by 720 screen. Point
    // (4, 4) lies in it and turns blue once the interface is included, while (1000, 600) lies
    // outside and keeps the world's colour.
    const SDL_Color c = PixelAt(service->LastCapture().surface.get(), 4, 4);
    EXPECT_NEAR(c.b, 250, 2);
    EXPECT_NEAR(c.r, 0, 2);
    EXPECT_NEAR(PixelAt(service->LastCapture().surface.get(), 1000, 600).r, 200, 2);
}

TEST_F(ScreenshotServiceTest, FailedExportIsReportedAndCanBeTriedAgain) {
    service->destination = CaptureDestination::Pictures;
    service->CaptureKept();
    Step(1);
    // A plain file stands where a parent folder would be needed, so the folder cannot be created
    // whatever rights the test runs with.
    std::ofstream(DataDir() / "not-a-folder") << "x";
    Paths::SetPictures(DataDir() / "not-a-folder" / "Pictures");
    // Clears earlier lines so that an error found below comes from this export.
    Log::ClearLines();
    EXPECT_FALSE(service->ExportToFiles().has_value());
    EXPECT_FALSE(Log::ErrorLines().empty());

    Paths::SetPictures(PicturesDir());
    // No new capture is made in between: a failed export must keep the picture for the next try.
    EXPECT_TRUE(service->ExportToFiles().has_value());
}

TEST_F(ScreenshotServiceTest, CallbackCanRemoveItselfAndRunsOnce) {
    int runs = 0;
    CaptureCallbacks::Id id = 0;
    // The callback holds `id` by reference because Add() returns it only after the callback is
    // made. It removes itself while the callbacks are being run, and the fixture's own end
    // callback must still run in both captures.
    id = service->onCaptureEnd.Add([&] {
        ++runs;
        service->onCaptureEnd.Remove(id);
    });
    service->CaptureKept();
    Step(1);
    service->CaptureKept();
    Step(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin", "end"}));
}

TEST_F(ScreenshotServiceTest, ServiceDestroyedBeforeTheCaptureIsSkipped) {
    service->CaptureToFile();
    // Goes before the frame that would have been captured, so the pending request has no service
    // left to deliver to.
    Destroy(service->GetNode());
    Step(2);
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "SceneImage"));
}

TEST_F(ScreenshotServiceTest, ShareHandsAPrivateCopyToTheSystem) {
    test::OpenedAddresses opened(DataDir());
    service->CaptureKept();
    Step(1);
    EXPECT_TRUE(service->Share());
    EXPECT_TRUE(opened.Wait().starts_with("file://" + (DataDir() / "Share").string() + "/"));
    EXPECT_TRUE(std::filesystem::is_empty(PicturesDir()));
}

TEST_F(ScreenshotServiceTest, SharingKeepsOnlyTheLastFewCopies) {
    test::OpenedAddresses opened(DataDir());
    service->CaptureKept();
    Step(1);
    // Three more shares than are kept, so the oldest copies have to be deleted along the way.
    for (size_t i = 0; i < ScreenshotService::kSharedKept + 3; ++i) ASSERT_TRUE(service->Share());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataDir() / "Share"), {}),
              static_cast<long>(ScreenshotService::kSharedKept));
}

TEST_F(ScreenshotServiceTest, PicturesWithinOneSecondGetNamesOfTheirOwn) {
    service->destination = CaptureDestination::Pictures;
    service->fileNamePattern = "P-{year}{month}{day}{hour}{minute}{second}";
    service->CaptureKept();
    Step(1);
    // The pattern's finest field is the second, so two exports in a row would normally get the
    // same name and the service has to tell them apart.
    const auto first = service->ExportToFiles(), second = service->ExportToFiles();
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(std::filesystem::exists(*first));
    EXPECT_TRUE(std::filesystem::exists(*second));
    // A fixed name (a scene's thumbnail) is replaced, as before.
    service->destination = CaptureDestination::PersistentData;
    service->fileNamePattern = "SceneImage/1";
    EXPECT_EQ(*service->ExportToFiles(), *service->ExportToFiles());
}

TEST_F(ScreenshotServiceTest, FailedReadBackLeavesNothingToExportInsteadOfTheLastCapture) {
    service->CaptureKept();
    Step(1);
    ASSERT_TRUE(service->LastCapture());
    // An empty image must also clear the earlier capture; otherwise an export would quietly write
    // the old picture as if it were the new one.
    service->Deliver(CapturedImage{},
                     CaptureUse::Keep);  // as the capture system hands over a failure
    EXPECT_FALSE(service->LastCapture());
    EXPECT_FALSE(service->LastTexture());
    EXPECT_FALSE(service->ExportToFiles().has_value());
    EXPECT_FALSE(service->Share());
}

}  // namespace
}  // namespace app
