/*
 * Turns a captured frame into a kept picture, a PNG file or a shared one. Request counts the
 * capture in pending_ and queues it with CaptureSystem, which calls Deliver at the end of a frame;
 * Deliver keeps the frame in last_, writes it at once or hands it to a writer thread.
 * ExportToFiles and Share work later from last_, so they need a kept capture first. FreeName
 * chooses the file's name and WritePng encodes and writes it, on either thread.
 */
#include "platform/capture/ScreenshotService.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/capture/CaptureSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveStoreError.h"

namespace app {
namespace fs = std::filesystem;

RUNTIME_COMPONENT(ScreenshotService) {
    t.Field("fileNamePattern", &ScreenshotService::fileNamePattern);
    t.Field("destination", &ScreenshotService::destination);
    t.Field("includeInterface", &ScreenshotService::includeInterface);
}

namespace {

std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

void ReplaceAll(std::string& text, const std::string& symbol, const std::string& value) {
    // The search goes on behind the inserted text, so a value that holds the symbol itself is not
    // replaced again without end.
    for (size_t at = text.find(symbol); at != std::string::npos;
         at = text.find(symbol, at + value.size()))
        text.replace(at, symbol.size(), value);
}

// SDL offers no growing memory stream, so the encoder writes through one that appends here.
std::optional<std::string> EncodePng(SDL_Surface* surface) {
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return std::nullopt;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* ops) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
        // The encoder only appends; telling where the end is all it may ask.
        if (offset != 0 || whence == RW_SEEK_SET) return -1;
        return static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ops->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    // The 1 has the save close the stream, and the close above frees it, so rw must not be touched
    // afterwards.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return std::nullopt;
    return bytes;
}

fs::path Folder(CaptureDestination d) {
    return d == CaptureDestination::Pictures ? Paths::Pictures() : Paths::PersistentData();
}

}  // namespace

// Unknown symbols stay as text: "shot_{width}x{height}" at 1280 by 720 gives "shot_1280x720".
// std::tm counts months from 0 and years from 1900, hence the additions: tm_mon 2 becomes "03".
std::string ScreenshotService::FileName(const std::string& pattern, int width, int height,
                                        const std::tm& when) {
    std::string name = pattern;
    ReplaceAll(name, "{width}", std::to_string(width));
    ReplaceAll(name, "{height}", std::to_string(height));
    ReplaceAll(name, "{year}", std::to_string(when.tm_year + 1900));
    ReplaceAll(name, "{month}", TwoDigits(when.tm_mon + 1));
    ReplaceAll(name, "{day}", TwoDigits(when.tm_mday));
    ReplaceAll(name, "{hour}", TwoDigits(when.tm_hour));
    ReplaceAll(name, "{minute}", TwoDigits(when.tm_min));
    ReplaceAll(name, "{second}", TwoDigits(when.tm_sec));
    return name;
}

std::string ScreenshotService::FolderPath() const {
    std::string p = Folder(destination).string();
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

void ScreenshotService::CaptureKept() {
    Request(CaptureUse::Keep);
}
void ScreenshotService::CaptureToFile() {
    Request(CaptureUse::File);
}
void ScreenshotService::CaptureToFileInBackground() {
    Request(CaptureUse::FileInBackground);
}

// Looks without waiting. The newest writer first waits for the one before it, so its future being
// ready means the earlier files are done with as well; with no background write yet the answer is
// true.
bool ScreenshotService::FilesWritten() const {
    return !writing_.valid() ||
           writing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ScreenshotService::Request(CaptureUse use) {
    // Raised here and lowered once in Deliver, failed captures included. The begin callbacks below
    // run before the frame is read back.
    ++pending_;
    CaptureSystem::Ask(this, use, includeInterface);
    onCaptureBegin.Invoke();
}

void ScreenshotService::Deliver(const CapturedImage& frame, CaptureUse use) {
    --pending_;
    if (!frame) {
        Log::Error("Capture failed: no frame");
        // The earlier capture must not stand in for this one: the preview, export and share
        // find nothing.
        if (use == CaptureUse::Keep) {
            last_ = {};
            lastTexture_ = {};
        }
    } else if (use == CaptureUse::File) {
        if (auto file = WriteInto(frame, FolderPath())) lastFile_ = file;
    } else if (use == CaptureUse::FileInBackground) {
        // Only hands the work over: the end callbacks run while the file may still be unwritten,
        // and lastFile_ is left as it was.
        WriteInBackground(frame);
    } else {
        last_ = frame;
        // A copy, because the surface in last_ may be shared with other requests of the frame and
        // is encoded again by export and share.
        lastTexture_ = Texture::FromSurface(SDL_DuplicateSurface(frame.surface.get()));
    }
    onCaptureEnd.Invoke();
}

// Runs on the writer thread too, so it uses its arguments and no state of the service.
bool ScreenshotService::WritePng(const CapturedImage& image, const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::optional<std::string> png = EncodePng(image.surface.get());
    if (!png) {
        Log::Error("Cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    try {
        SafeFile::Write(file, *png);
    } catch (const SaveStoreError& e) {
        Log::Error(std::string("Cannot write ") + file.string() + ": " + e.what());
        return false;
    }
    return true;
}

fs::path ScreenshotService::FreeName(const CapturedImage& image, const fs::path& folder) const {
    // With "{second}" in the pattern, a name found on disk is tried again with "-2", then "-3",
    // before the extension.
    const std::string name = FileName(fileNamePattern, image.Width(), image.Height(), image.when);
    fs::path file = folder / (name + kExtension);
    // A name made of the time is the name of that moment's picture: a second picture within
    // the same second gets a number instead of replacing the first. Fixed names (thumbnails)
    // are meant to be replaced.
    if (fileNamePattern.find("{second}") != std::string::npos)
        for (int n = 2; fs::exists(file); ++n)
            file = folder / (name + "-" + std::to_string(n) + kExtension);
    return file;
}

std::optional<fs::path> ScreenshotService::WriteInto(const CapturedImage& image,
                                                     const fs::path& folder) {
    const fs::path file = FreeName(image, folder);
    if (!WritePng(image, file)) return std::nullopt;
    return file;
}

void ScreenshotService::WriteInBackground(const CapturedImage& frame) {
    // The frame may also go to a kept capture of the same frame, and reading a surface can
    // change its blit set-up: the writer gets pixels of its own.
    const CapturedImage image{
        std::shared_ptr<SDL_Surface>(SDL_DuplicateSurface(frame.surface.get()), SDL_FreeSurface),
        frame.when};
    if (!image) {
        Log::Error(std::string("The frame cannot be copied for its file: ") + SDL_GetError());
        return;
    }
    // Each writer holds the future of the one before and waits for it, so files are written one
    // after another in the order asked. Holding it also keeps the assignment from blocking: the
    // last owner of a std::async result waits for its thread when it lets go. The name is worked
    // out on the calling thread, and this is not captured.
    writing_ = std::async(std::launch::async, [before = writing_, image,
                                               file = FreeName(image, FolderPath())] {
                   if (before.valid()) before.wait();
                   WritePng(image, file);
                   // SDL keeps its error text per thread and frees it only for
                   // threads of its own.
                   SDL_TLSCleanup();
               }).share();
}

// Sorted newest first, the pictures from index count on are deleted: five files and a count of 3
// lose the two oldest. With the error code, a folder that cannot be opened counts as empty instead
// of throwing.
void ScreenshotService::KeepNewest(const fs::path& folder, size_t count) {
    std::vector<fs::directory_entry> pictures;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == kExtension) pictures.push_back(e);
    if (pictures.size() <= count) return;
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
        return a.last_write_time() > b.last_write_time();
    });
    for (size_t i = count; i < pictures.size(); ++i) fs::remove(pictures[i].path(), ec);
}

std::optional<fs::path> ScreenshotService::ExportToFiles() {
    if (!last_) {
        Log::Error("Nothing captured to export");
        return std::nullopt;
    }
    auto file = WriteInto(last_, FolderPath());
    if (file) lastFile_ = file;
    return file;
}

bool ScreenshotService::Share() {
    if (!last_) {
        Log::Error("Nothing captured to share");
        return false;
    }
    const fs::path folder = Paths::PersistentData() / "Share";
    auto file = WriteInto(last_, folder);
    if (!file) return false;
    // Pruned after the write, so the new picture counts among the newest. It has to stay on disk,
    // as the program that opens the link may read it after this call.
    KeepNewest(folder, kSharedKept);
    if (SDL_OpenURL(("file://" + file->string()).c_str()) != 0) {
        Log::Error(std::string("Cannot share the picture: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace app
