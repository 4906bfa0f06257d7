/*
 * Runs the gallery as one screen with two panels, the grid and the viewer, over a shared picture
 * list and current index. Awake builds the screen hidden, Open fills the list and shows the grid,
 * and stepping, the slideshow and deleting all lead through ShowPicture. Thumbnails reach the grid
 * by the loader's callback, full pictures by the one ShowPicture hands over. The grid reads the
 * list through a pointer, so SetPictures follows each change of it.
 */
#include "session/gallery/Gallery.h"

#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/runtime/BackCommand.h"
#include "platform/scene/Node.h"
#include "platform/text/Translation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "session/GameControl.h"
#include "session/KeepsakeActions.h"
#include "session/gallery/GalleryWidgets.h"
#include "session/gallery/PictureScenes.h"
#include "sound/SoundManager.h"
#include "ui/ParentGate.h"

namespace app {
namespace fs = std::filesystem;
using gallery::PictureFile;

RUNTIME_COMPONENT(Gallery) {
    t.Field("openButton", &Gallery::openButton);
    t.Field("chooser", &Gallery::chooser);
    t.Field("slideSeconds", &Gallery::slideSeconds);
}

namespace {

constexpr const char* kEmptyText = N_("还没有图片，拍一张吧");
constexpr float kButton = 150, kMargin = 30, kTopBar = kButton + 2 * kMargin;
const Color kGridBackdrop{0.93f, 0.96f, 0.9f, 1};
const Color kEmptyColor{0.24f, 0.42f, 0.21f, 1};

PushButton* TopButton(Node* parent, const std::string& name, Vec2 anchor, float x,
                      const std::string& icon) {
    return gallery::IconButton(
        gallery::Anchored(parent->CreateChild(name), anchor, {x, -kMargin}, {kButton, kButton}),
        icon);
}

}  // namespace

void Gallery::Awake() {
    Instance = this;
    loader_ = std::make_unique<gallery::PictureLoader>(
        gallery::ThumbnailCache(gallery::ThumbnailCache::DefaultFolder()));
    // The grid looks for the cells itself, because a cell may have moved on to another picture by
    // the time its thumbnail is ready.
    loader_->thumbnailReady = [this](const gallery::PictureLoad& load) { grid_.OnThumbnail(load); };
    Build();
}

void Gallery::Start() {
    Wire(openButton, [this] {
        if (SoundManager::Instance) SoundManager::Instance->PlayButtonSound();
        Open();
    });
}

void Gallery::OnDestroy() {
    // A gallery made later may already have taken the place, and then it stays.
    if (Instance == this) Instance.Reset();
}

void Gallery::Build() {
    screen_ = GetNode()->CreateChild("Screen");
    auto* canvas = screen_->AddComponent<Canvas>();
    canvas->sortOrder = 500;  // over the game's screens, under the parents' gate
    canvas->matchWidthOrHeight = 1;

    gridPanel_ = gallery::Fill(screen_->CreateChild("Grid"));
    gridPanel_->AddComponent<ImageWidget>()->SetColor(kGridBackdrop);
    Wire(Handle<PushButton>(TopButton(gridPanel_, "Back", {0, 1}, kMargin, "back")),
         [this] { Close(); });
    Wire(Handle<PushButton>(TopButton(gridPanel_, "Slideshow", {1, 1}, -kMargin, "slideshow")),
         [this] { StartSlideshow(); });
    empty_ = gallery::Fill(gridPanel_->CreateChild("Empty"));
    gallery::Caption(empty_, Translation::Of(kEmptyText), 60)->SetColor(kEmptyColor);
    grid_.Build(gallery::Fill(gridPanel_->CreateChild("Pictures"), kTopBar),
                [this](size_t index) { ShowPicture(index); });
    BackCommand::Set(*gridPanel_, [this] { Close(); });

    Node* viewer = gallery::Fill(screen_->CreateChild("Viewer"));
    // The viewer's commands come back to the gallery, so the index, the panels and the music
    // change together.
    viewer_.Build(
        viewer, [this] { ShowGrid(); }, [this] { Previous(); }, [this] { Next(); });
    // The picture's own actions.
    viewer_.AddAction("Slideshow", "slideshow",
                      [this] { SlideshowPlaying() ? StopSlideshow() : StartSlideshow(); });
    // The button's node is kept because ShowPicture shows or hides it for each picture.
    replay_ = viewer_.AddAction("Replay", "play", [this] { ReplayShown(); })->GetNode();
    viewer_.AddAction("Delete", "delete", [this] { AskDelete(); });
    viewer->SetActive(false);
    screen_->SetActive(false);
}

bool Gallery::IsOpen() const {
    return screen_ && screen_->ActiveSelf();
}

// Close leaves the viewer's panel switched on under the hidden screen, so the panel's own flag is
// not enough. Asking IsOpen first also keeps this from touching the panel before Build.
bool Gallery::PictureShown() const {
    return IsOpen() && viewer_.Panel()->ActiveSelf();
}

void Gallery::Open() {
    pictures_ = gallery::ListPictures(Paths::Pictures());
    Log::Info("Gallery: " + std::to_string(pictures_.size()) + " pictures");
    grid_.SetPictures(&pictures_);
    empty_->SetActive(pictures_.empty());
    screen_->SetActive(true);
    ShowGrid();
    if (chooser) chooser->SetActive(false);
}

void Gallery::Close() {
    // Stopping the slideshow is what restores the chooser's music. A picture opened without one
    // leaves the music alone.
    StopSlideshow();
    screen_->SetActive(false);
    if (chooser) chooser->SetActive(true);
}

void Gallery::ShowGrid() {
    if (SlideshowPlaying()) StopSlideshow();
    viewer_.Panel()->SetActive(false);
    gridPanel_->SetActive(true);
    // Coming back from the viewer, the grid scrolls to the picture last shown, which may be far
    // from the one first tapped.
    if (!pictures_.empty()) grid_.Reveal(current_);
}

void Gallery::ShowPicture(size_t index) {
    if (index >= pictures_.size()) return;
    current_ = index;
    gridPanel_->SetActive(false);
    viewer_.Panel()->SetActive(true);
    const PictureFile file = pictures_[index];
    // The thumbnail stands in until the full picture is decoded.
    const gallery::PictureLoad& thumb = loader_->Thumbnail(*this, file);
    viewer_.ShowPicture(thumb.texture, thumb.broken);
    // The answer may come after the viewer has moved on, so it is used only if the current picture
    // still has this path. An index would not do: once picture 1 of 5 is deleted, index 1 names
    // the one that followed it. The thumbnail goes up before this call, so it cannot cover a full
    // picture that is ready at once.
    loader_->Full(*this, file, [this, path = file.path](const gallery::PictureLoad& load) {
        if (current_ < pictures_.size() && pictures_[current_].path == path)
            viewer_.ShowPicture(load.texture, load.broken);
    });
    if (SlideshowPlaying()) PlayMusicOf(index);
    // This waits until the viewer's panel is active, since CanReplayShown is false without a shown
    // picture.
    replay_->SetActive(CanReplayShown());
}

bool Gallery::CanReplayShown() const {
    return PictureShown() && current_ < pictures_.size() && Keepsakes().replay &&
           gallery::PictureScenes::SceneOf(pictures_[current_].path).has_value();
}

void Gallery::ReplayShown() {
    if (!CanReplayShown()) return;
    const int scene = *gallery::PictureScenes::SceneOf(pictures_[current_].path);
    // Closing first ends a running slideshow and brings the chooser back before the replay begins.
    Close();
    Keepsakes().replay(scene);
}

void Gallery::Next() {
    if (pictures_.empty()) return;
    ShowPicture((current_ + 1) % pictures_.size());
}

void Gallery::Previous() {
    if (pictures_.empty()) return;
    // The size is added before 1 is taken away because the index is unsigned: with 5 pictures, 0
    // gives (0 + 5 - 1) % 5 = 4 rather than wrapping below zero.
    ShowPicture((current_ + pictures_.size() - 1) % pictures_.size());
}

void Gallery::StartSlideshow() {
    if (pictures_.empty()) return;
    // Ending a running task first gives the picture shown its full time again.
    StopTask("Slideshow");
    if (!PictureShown()) current_ = 0;
    // The task starts before ShowPicture, which asks SlideshowPlaying whether to change the music.
    // The other way round, the first picture would keep the old music.
    StartTask("Slideshow", Slides());
    ShowPicture(current_);
}

void Gallery::StopSlideshow() {
    if (!SlideshowPlaying()) return;
    StopTask("Slideshow");
    PlayChooserMusic();
}

Task Gallery::Slides() {
    for (;;) {
        // The wait comes first because StartSlideshow has already shown a picture. The loop has no
        // end of its own and runs until StopTask; with a single picture, Next shows the same one
        // again.
        co_await WaitRealSeconds(slideSeconds);
        Next();
    }
}

// `index` must be in range, which ShowPicture has checked. The scene's music needs a known scene,
// a GameControl, a number inside sceneDataList and a bgm that is not empty; otherwise the
// chooser's music plays.
void Gallery::PlayMusicOf(size_t index) {
    SoundManager* sound = SoundManager::Instance.Get();
    if (!sound) return;
    const std::optional<int> scene = gallery::PictureScenes::SceneOf(pictures_[index].path);
    GameControl* gc = GameControl::Instance.Get();
    if (scene && gc && *scene >= 0 && static_cast<size_t>(*scene) < gc->sceneDataList.size() &&
        !gc->sceneDataList[static_cast<size_t>(*scene)]->bgm.empty())
        sound->ChangeBGM(AudioClip::Load(gc->sceneDataList[static_cast<size_t>(*scene)]->bgm));
    else
        sound->ChangeBGM(sound->bgm);
}

void Gallery::PlayChooserMusic() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->ChangeBGM(sound->bgm);
}

void Gallery::AskDelete() {
    if (!PictureShown() || current_ >= pictures_.size()) return;
    // The answer may come much later: the handle covers a gallery destroyed by then, and the
    // copied file keeps the question about this picture even if current_ moves on.
    Handle<Gallery> self(this);
    const PictureFile file = pictures_[current_];
    ParentGate::Ask([self, file] {
        if (self) self->Delete(file);
    });
}

void Gallery::Delete(const PictureFile& file) {
    std::error_code ec;
    loader_->Cache().Forget(file);
    loader_->Drop(file);
    // remove also returns false for a file that was already gone. That counts as deleted, and only
    // a file still on disk keeps its place in the list.
    if (!fs::remove(file.path, ec) && fs::exists(file.path)) {
        Log::Error("Cannot delete " + file.path.string() + ": " + ec.message());
        return;
    }
    gallery::PictureScenes::Forget(file.path);
    Log::Info("Picture deleted: " + file.path.filename().string());
    std::erase_if(pictures_, [&](const PictureFile& p) { return p.path == file.path; });
    grid_.SetPictures(&pictures_);
    empty_->SetActive(pictures_.empty());
    // The empty list has to leave here, because size() - 1 below would wrap round to a huge index.
    if (pictures_.empty()) {
        ShowGrid();
        return;
    }
    // The index stays, so the picture after the deleted one moves into view. Deleting the last of
    // 5 gives min(4, 3) = 3, the new last one.
    ShowPicture(std::min(current_, pictures_.size() - 1));
}

void Gallery::Update() {
    // SetPictures only marks the grid as stale; this call places the cells, so a new list shows at
    // the next update with the grid in view.
    if (IsOpen() && gridPanel_->ActiveSelf()) grid_.Refresh(*this, *loader_);
}

}  // namespace app
