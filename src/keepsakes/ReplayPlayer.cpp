/*
 * Shows a scene's time-lapse on a panel and can write it out as an animation. StartReplay leaves
 * the painting screen, makes the panel and opens it; the Play task then advances the replay by
 * real time. Export stops Play, builds the replay afresh and advances it by frame number instead,
 * because both tasks work on the same replay_. While exporting_ is set, taps and further save
 * commands are ignored. End stops either task and returns to the chooser.
 */
#include "keepsakes/ReplayPlayer.h"

#include <memory>

#include "keepsakes/KeepsakeFile.h"
#include "keepsakes/SceneReplay.h"
#include "keepsakes/WebPAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/runtime/BackCommand.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Translation.h"
#include "platform/time/Clock.h"
#include "platform/ui/PushButton.h"
#include "session/GameControl.h"
#include "sound/SoundManager.h"
#include "tools/GameTools.h"
#include "ui/ParentGate.h"
#include "ui/UiManager.h"

namespace app {
namespace {

constexpr const char* kPanelTemplate = "templates/ReplayPanel.json";
constexpr const char* kReplaySavedTip = N_("动画已存储到相册");
constexpr const char* kReplayNotSavedTip = N_("动画没有存储成功，请再试一次");
constexpr float kTipTime = 1.25f;

void ShowNote(const char* tip) {
    if (UiManager::Instance) UiManager::Instance->ShowAutoHitTips(tip, kTipTime);
}

}  // namespace

RUNTIME_COMPONENT(ReplayPlayer) {}

void ReplayPlayer::Awake() {
    Instance = this;
}

void ReplayPlayer::OnDestroy() {
    // A newer player may have taken Instance by the time an older one goes; only the current
    // holder clears it.
    if (Instance == this) Instance.Reset();
    SetMusicPaused(false);
}

void ReplayPlayer::StartReplay(int index) {
    GameControl* gc = GameControl::Instance.Get();
    // Valid indexes run from 0 to the list's size less one; the log counts scenes from 1.
    if (!gc || index < 0 || index >= static_cast<int>(gc->sceneDataList.size())) {
        Log::Error("No Scene " + std::to_string(index + 1) + " to replay");
        return;
    }
    gc->LeaveScene([index] {
        GameControl* gc = GameControl::Instance.Get();
        if (!gc) return;
        if (Instance) Destroy(Instance->GetNode());
        Node* canvas = gc->canvasRoot ? gc->canvasRoot->GetNode() : nullptr;
        Node* panel = Instantiate(Template::Load(kPanelTemplate), canvas);
        ReplayPlayer* player = panel ? panel->GetComponent<ReplayPlayer>() : nullptr;
        if (!player) {
            Log::Error(std::string("No replay panel in ") + kPanelTemplate);
            return;
        }
        // The callbacks hold a handle and test it before use, because the player may be gone when
        // one of them fires.
        Handle<ReplayPlayer> self(player);
        if (auto* tap = panel->GetComponent<PushButton>())
            tap->onClick.AddListener([self] {
                if (self) self->TogglePause();
            });
        if (Node* back = panel->Find("Back"))
            Wire(Handle<PushButton>(back->GetComponent<PushButton>()), [self] {
                if (self) self->End();
            });
        if (Node* save = panel->Find("Save"))
            Wire(Handle<PushButton>(save->GetComponent<PushButton>()), [self] {
                if (self) self->SaveCommand();
            });
        BackCommand::Set(*panel, [self] {
            if (self) self->End();
        });
        player->Open(index);
    });
}

void ReplayPlayer::Open(int index) {
    index_ = index;
    Log::Info("Replay of scene " + std::to_string(index + 1));
    Rebuild();
    if (UiManager* ui = UiManager::Instance.Get())
        GameTools::SetObjActive(ui->gamePanel.Get(), false);
    StartTask("Play", Play());
}

// The scene without its stickers, as the replay starts from it.
void ReplayPlayer::Rebuild() {
    GameControl* gc = GameControl::Instance.Get();
    if (!gc) return;
    // SceneReplay returns a replay already begun, so the clock and the pause state have to start
    // over with it.
    replay_ = SceneReplay(*gc, index_);
    time_ = 0;
    paused_ = false;
    SetMusicPaused(false);
}

void ReplayPlayer::TogglePause() {
    if (exporting_) return;
    // Play ends with the last step, so pausing would do nothing here; the scene is built again and
    // a new task started.
    if (replay_.Done()) {
        Rebuild();
        StartTask("Play", Play());
        return;
    }
    paused_ = !paused_;
    SetMusicPaused(paused_);
    if (Node* mark = GetNode()->Find("Paused")) GameTools::SetObjActive(mark, paused_);
}

// Pauses only music that plays and resumes only music that is paused, so repeated calls do no harm
// and music that was stopped is not started.
void ReplayPlayer::SetMusicPaused(bool paused) {
    SoundManager* sound = SoundManager::Instance.Get();
    AudioPlayer* music = sound ? sound->bgmAudio.Get() : nullptr;
    if (!music) return;
    if (paused && music->IsPlaying()) music->Pause();
    if (!paused && music->IsPaused()) music->Resume();
}

void ReplayPlayer::End() {
    // Both tasks are stopped before the scene is left, so neither goes on changing it.
    StopTask("Play");
    StopTask("Export");
    exporting_ = false;
    SetMusicPaused(false);
    if (GameControl* gc = GameControl::Instance.Get()) {
        // The picture on the screen is the replay's, not a change to keep.
        gc->hasSave = true;
        gc->LeaveToChooser();
    }
    Destroy(GetNode());
}

Task ReplayPlayer::Play() {
    for (;;) {
        co_await NextFrame();
        GameControl* gc = GameControl::Instance.Get();
        if (!gc) co_return;
        // Paused time is not added, so the replay goes on from the moment where it stopped.
        if (!paused_) time_ += Clock::Main().RealDeltaTime();
        if (replay_.AdvanceTo(*gc, time_)) co_return;
    }
}

// Saving writes into the pictures folder: an adult says yes first.
void ReplayPlayer::SaveCommand() {
    if (exporting_) return;
    Handle<ReplayPlayer> self(this);
    // The file name is chosen only after the yes, and the panel may have closed by then, hence the
    // handle.
    ParentGate::Ask([self] {
        if (!self) return;
        const auto file = UniqueKeepsakeName(Paths::Pictures(), "replay", ".webp");
        // The closing callback keeps its own copy of the path and does not use the player.
        self->Export(self->index_, file, nullptr, [file](const std::string& error) {
            if (error.empty()) {
                Log::Info("Replay saved: " + file.string());
                ShowNote(kReplaySavedTip);
            } else {
                Log::Error("The replay was not saved to " + file.string() + ": " + error);
                ShowNote(kReplayNotSavedTip);
            }
        });
    });
}

void ReplayPlayer::Export(int index, std::filesystem::path file, Progress progress, Done done) {
    StopTask("Play");
    index_ = index;
    Rebuild();
    exporting_ = true;
    StartTask("Export", ExportFrames(std::move(file), std::move(progress), std::move(done)));
}

// The parameters are taken by value because the coroutine still needs them after Export has
// returned.
Task ReplayPlayer::ExportFrames(std::filesystem::path file, Progress progress, Done done) {
    // The stickers of the scene built before go at the end of this frame.
    co_await NextFrame();
    std::unique_ptr<WebPAnimation> animation;
    std::string error;
    // There are 300 frames: frame 0 is at 0 seconds and frame 299 at 20, so the last one has every
    // step done. The first error ends the loop.
    for (int k = 0; k < Replay::kFrames && error.empty(); ++k) {
        GameControl* gc = GameControl::Instance.Get();
        if (!gc) {
            error = "the game closed";
            break;
        }
        replay_.AdvanceTo(*gc, Replay::FrameTime(k));
        // New stickers start, and take their draw order, in the next frame.
        co_await NextFrame();
        const SurfacePtr frame =
            OffscreenFrame::FitWidth(OffscreenFrame::World(Runtime::Get().Renderer()), kMaxWidth);
        if (!frame) {
            error = "a frame cannot be drawn off the screen";
            break;
        }
        // The encoder is made here because the scaled size is known only once a frame exists.
        // Later frames must keep that size, or Add refuses them.
        if (!animation)
            animation =
                std::make_unique<WebPAnimation>(frame->w, frame->h, Replay::kFramesPerSecond);
        if (!animation->Add(frame.get())) error = animation->Error();
        if (progress) progress(k + 1, Replay::kFrames);
    }
    // No error means that at least one frame was added, so animation is set here.
    if (error.empty()) {
        if (const auto bytes = animation->Finish())
            error = WriteKeepsake(file, *bytes);
        else
            error = animation->Error();
    }
    // Cleared before done is called, so the callback finds the player free again.
    exporting_ = false;
    if (done) done(error);
}

}  // namespace app
