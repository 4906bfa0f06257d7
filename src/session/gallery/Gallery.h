#pragma once
// The gallery of the child's pictures, opened from the chooser: the pictures the game saved to
// the pictures folder, newest first, as a scrolling grid of thumbnails; a tap shows one over the
// whole screen, swipes and the arrow keys go to the next or the one before, a slideshow plays
// them with each picture's scene music (the chooser's when the scene is not known). Deleting a
// picture asks the parents' gate. Back (and Escape) goes from the picture to the grid and from
// the grid to the chooser. The gallery builds its own screen over the game's canvas.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Task.h"
#include "session/gallery/GalleryGrid.h"
#include "session/gallery/GalleryViewer.h"
#include "session/gallery/PictureLoader.h"

namespace app {

class Node;
class PushButton;

class Gallery : public Component {
  public:
    static inline Handle<Gallery> Instance;

    Handle<PushButton> openButton;  ///< the chooser's gallery button
    Handle<Node> chooser;           ///< hidden while the gallery is shown
    float slideSeconds = 4;         ///< real seconds each picture of the slideshow stays

    /// Lists the pictures again and shows the grid from the top.
    void Open();
    /// Back to the chooser, with the chooser's music.
    void Close();
    bool IsOpen() const;
    const std::vector<gallery::PictureFile>& Pictures() const { return pictures_; }

    /// Picture `index` over the whole screen.
    void ShowPicture(size_t index);
    void ShowGrid();
    bool PictureShown() const;
    size_t Current() const { return current_; }
    /// The next (or previous) picture, from the last back to the first and round.
    void Next();
    void Previous();

    /// Plays the pictures from the one shown (from the newest when on the grid).
    void StartSlideshow();
    void StopSlideshow();
    bool SlideshowPlaying() const { return IsTaskRunning("Slideshow"); }

    /// Deletes the picture shown, and its thumbnail, once the parents' gate is passed.
    void AskDelete();
    /// The time-lapse of the shown picture's scene; the button shows only for pictures whose
    /// scene is known and when the program has replays.
    void ReplayShown();
    bool CanReplayShown() const;

    gallery::GalleryGrid& Grid() { return grid_; }
    gallery::GalleryViewer& Viewer() { return viewer_; }
    gallery::PictureLoader& Loader() { return *loader_; }
    Node* Screen() const { return screen_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Build();
    void Delete(const gallery::PictureFile& file);
    void PlayMusicOf(size_t index);
    void PlayChooserMusic();
    Task Slides();

    std::vector<gallery::PictureFile> pictures_;
    std::unique_ptr<gallery::PictureLoader> loader_;
    gallery::GalleryGrid grid_;
    gallery::GalleryViewer viewer_;
    Node* screen_ = nullptr;
    Node* gridPanel_ = nullptr;
    Node* empty_ = nullptr;
    Node* replay_ = nullptr;
    size_t current_ = 0;
};

}  // namespace app
