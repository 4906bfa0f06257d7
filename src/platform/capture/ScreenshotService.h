#pragma once
// The capture service of a scene, set up in the scene file. A capture reads back the frame as
// drawn (the world alone, or with the interface over it, before it is shown) and is either kept for
// preview, to be exported or shared later, or written at once as a PNG file. Files are named by a
// pattern with {width} {height} {year} {month} {day} {hour} {minute} {second} and go into the
// persistent data folder or the pictures folder. Capture-begin callbacks run when a capture is
// asked for, capture-end callbacks once it has been taken, at the end of that frame. A file
// asked for in the background is encoded and written on a thread of its own after that.
#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/capture/CaptureCallbacks.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace app {

enum class CaptureDestination { PersistentData = 0, Pictures = 1 };

/// What a capture is for: kept for preview, or written as a file at once or in the background.
enum class CaptureUse { Keep, File, FileInBackground };

/// A captured frame: its pixels (ARGB8888) and the local time it was asked for.
struct CapturedImage {
    std::shared_ptr<SDL_Surface> surface;
    std::tm when{};
    int Width() const { return surface ? surface->w : 0; }
    int Height() const { return surface ? surface->h : 0; }
    explicit operator bool() const { return static_cast<bool>(surface); }
};

class ScreenshotService : public Component {
  public:
    static constexpr const char* kExtension = ".png";

    std::string fileNamePattern =
        "Screenshot-{width}x{height}-{year}{month}{day}{hour}{minute}{second}";
    CaptureDestination destination = CaptureDestination::PersistentData;
    /// Whether captures show the interface over the world; pictures of a scene leave the
    /// buttons and panels out.
    bool includeInterface = false;
    CaptureCallbacks onCaptureBegin;
    CaptureCallbacks onCaptureEnd;

    /// The destination folder, ending with a separator.
    std::string FolderPath() const;
    /// A capture kept for preview; no file is written.
    void CaptureKept();
    /// A capture written as a PNG file at once.
    void CaptureToFile();
    /// CaptureToFile with the PNG encoded and written on a thread of its own once the frame is
    /// taken, so that a large frame costs the screen nothing. Files keep the order they were
    /// asked in; a failure is logged; LastFile does not follow them. Meant for fixed names (a
    /// scene's thumbnail): a name made of the time is numbered only past files already written.
    void CaptureToFileInBackground();
    /// Whether every background file of this service has been written (or has failed).
    bool FilesWritten() const;
    /// Captures asked for and not yet taken.
    int PendingCaptures() const { return pending_; }
    /// The last capture kept for preview (empty before the first, and after a capture that
    /// failed).
    const CapturedImage& LastCapture() const { return last_; }
    /// The last kept capture as a texture for the preview image (empty before the first).
    const Texture& LastTexture() const { return lastTexture_; }
    /// The file written by the last capture or export, if any.
    const std::optional<std::filesystem::path>& LastFile() const { return lastFile_; }

    /// Writes the kept capture into the destination folder (made if missing). The file, or
    /// none with an error line when nothing was written.
    std::optional<std::filesystem::path> ExportToFiles();
    /// Shared pictures kept in the private folder; older ones are removed.
    static constexpr size_t kSharedKept = 3;
    /// Writes the kept capture to a private folder and hands it to the system's default
    /// program for pictures. False (logged) when it could not be written.
    bool Share();
    /// Removes all but the `count` newest PNG files of `folder`.
    static void KeepNewest(const std::filesystem::path& folder, size_t count);

    /// The file name for a capture of `width` x `height` taken at `when`, without extension.
    static std::string FileName(const std::string& pattern, int width, int height,
                                const std::tm& when);
    /// Writes `image` as a PNG file at `file` (folders made), replacing it in one step.
    static bool WritePng(const CapturedImage& image, const std::filesystem::path& file);

    /// Called by the capture system with the frame read back for one request.
    void Deliver(const CapturedImage& frame, CaptureUse use);

  private:
    void Request(CaptureUse use);
    void WriteInBackground(const CapturedImage& frame);
    /// The file `image` goes to in `folder`: its pattern's name, numbered when it would
    /// replace an earlier picture.
    std::filesystem::path FreeName(const CapturedImage& image,
                                   const std::filesystem::path& folder) const;
    std::optional<std::filesystem::path> WriteInto(const CapturedImage& image,
                                                   const std::filesystem::path& folder);

    CapturedImage last_;
    Texture lastTexture_;
    std::optional<std::filesystem::path> lastFile_;
    int pending_ = 0;
    // The last background write; the service waits for it as it goes, so no file is cut short.
    std::shared_future<void> writing_;
};

}  // namespace app
