#pragma once
// The main scene with a picture made and saved in scene 1 over two visits, through the same
// commands the buttons run, so that its journal holds every kind of step; and what the tests
// need to read pictures and run the tools that check the files.
#include <SDL.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "keepsakes/Replay.h"
#include "keepsakes/SceneReplay.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/runtime/Runtime.h"
#include "session/DeletePuff.h"
#include "session/MainSceneFixture.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "session/edits/Edits.h"

namespace app::test {

/// What a shell command prints, and its exit status.
struct Ran {
    std::string out;
    int status = -1;
};
inline Ran Shell(const std::string& command) {
    Ran ran;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return ran;
    std::array<char, 4096> buf{};
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) ran.out.append(buf.data(), n);
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

/// The share of pixels whose colour differs by more than `tolerance` in some channel.
inline double DifferentShare(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
    if (!a || !b || a->w != b->w || a->h != b->h) return 1;
    long long different = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) +
                                                         static_cast<ptrdiff_t>(y) * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) +
                                                         static_cast<ptrdiff_t>(y) * b->pitch);
        for (int x = 0; x < a->w; ++x)
            for (int shift : {16, 8, 0})
                if (std::abs(static_cast<int>((ra[x] >> shift) & 255) -
                             static_cast<int>((rb[x] >> shift) & 255)) > tolerance) {
                    ++different;
                    break;
                }
    }
    return static_cast<double>(different) / (static_cast<double>(a->w) * a->h);
}

class KeepsakeFixture : public MainSceneFixture {
  protected:
    static constexpr int kScene = 0;

    PaintItem* Place(size_t family, size_t variant, Vec3 at) {
        const PaintItemData& f = gc_->sceneDataList[kScene]->paintItemDatas[family];
        gc_->curPaintItem.Reset();
        gc_->DoEdit(PlaceEdit(*gc_, {.buttonId = f.buttonId,
                                     .spriteId = f.spriteDatas[variant].spriteId,
                                     .itemPosition = at,
                                     .order = 0}));
        Step();
        return gc_->curPaintItem.Get();
    }
    void Drag(PaintItem* item, Vec3 to) {
        const int index = StickerIndex(item);
        const StickerPlace from{item->GetNode()->Position(), item->autoOrder};
        item->GetNode()->SetPosition(to);
        item->SetOrder();
        gc_->RecordEdit(DragEdit(index, from, {to, item->autoOrder}));
        Step();
    }

    /// Two visits to scene 1: places, a drag, a delete undone and redone, a variant flip, a
    /// copy, a move of the whole picture, a sticker made bigger, turned and mirrored; each
    /// visit saved.
    void MakePicture() {
        StartMainScene();
        Open(kScene);
        PaintItem* home = Place(0, 0, {-3, 1, 0});
        Place(1, 0, {-1, 1.2f, 0});
        PaintItem* road = Place(2, 0, {1, -1, 0});
        Drag(home, {-3.5f, 0.5f, 0});
        gc_->DeletePaintItem(road);
        Step();
        gc_->Undo();
        gc_->Redo();
        gc_->Undo();
        Step();
        // The variant flip: a fresh sticker of a button replaced by the next press.
        Place(0, 0, {2.5f, 1.5f, 0});
        const PaintItemData& f = gc_->sceneDataList[kScene]->paintItemDatas[0];
        gc_->DoEdit(PlaceEdit(*gc_, {.buttonId = f.buttonId,
                                     .spriteId = f.spriteDatas[1].spriteId,
                                     .itemPosition = {2.5f, 1.5f, 0},
                                     .order = 0}));
        Step();
        ASSERT_TRUE(gc_->SaveSceneData(false));
        Step(2);

        Open(kScene);
        gc_->SetSelectedPaintItem(PaintItem::allPaintItems[1]);
        gc_->CopyPaintItem();
        Step();
        gc_->MoveAllItemButton({0.5f, -0.5f, 0});
        Step();
        const StickerPose pose = StickerPoseOf(*PaintItem::allPaintItems[0]);
        gc_->DoEdit(TransformEdit(0, pose, {pose.place, StickerTransform{1.5f, 30, true}}));
        Step();
        Place(2, 1, {3, -2, 0});
        ASSERT_TRUE(gc_->SaveSceneData(false));
        Step(2);
        stickers_ = PaintItem::allPaintItems.size();
    }

    /// The world as the game draws it now, nothing selected.
    SurfacePtr Frame() {
        gc_->SetSelectedPaintItem(nullptr);
        // The puff of a sticker deleted on the way has blown away.
        StepSeconds(DeletePuff::kSeconds + 0.1);
        return OffscreenFrame::World(Runtime::Get().Renderer());
    }
    std::filesystem::path Journal() const {
        return gc_->picturePath + "SceneImage/" + std::to_string(kScene) + ".journal";
    }
    /// The replay of scene 1 played to its end.
    Replay PlayedToTheEnd() {
        Replay replay = SceneReplay(*gc_, kScene);
        replay.AdvanceTo(*gc_, Replay::kSeconds);
        return replay;
    }

    size_t stickers_ = 0;
};

}  // namespace app::test
