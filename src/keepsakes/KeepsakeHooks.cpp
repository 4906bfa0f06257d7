// The keepsakes offered to the chooser and the picture preview, filled in whenever this folder
// is part of the program.
#include "keepsakes/ColouringPage.h"
#include "keepsakes/KeepsakeFile.h"
#include "keepsakes/ReplayPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/text/Translation.h"
#include "session/GameControl.h"
#include "session/KeepsakeActions.h"
#include "ui/UiManager.h"

namespace app {
namespace {

constexpr const char* kPageSavedTip = N_("涂色画已存储到相册");
constexpr const char* kPageNotSavedTip = N_("涂色画没有存储成功，请再试一次");

// The file name is settled before the page is made, so both log lines can give it.
void SaveColouringPage() {
    GameControl* gc = GameControl::Instance.Get();
    if (!gc) return;
    std::string error;
    const auto file = UniqueKeepsakeName(Paths::Pictures(), "colouring", ".pdf");
    // error carries the result of both stages: ColouringPageOf receives it to fill, and
    // WriteKeepsake's answer replaces it when there is a page. Empty afterwards is what counts as
    // saved.
    if (const auto pdf = ColouringPageOf(*gc, error)) error = WriteKeepsake(file, *pdf);
    if (error.empty())
        Log::Info("Colouring page saved: " + file.string());
    else
        Log::Error("The colouring page was not saved to " + file.string() + ": " + error);
    if (UiManager::Instance)
        UiManager::Instance->ShowAutoHitTips(error.empty() ? kPageSavedTip : kPageNotSavedTip,
                                             1.25f);
}

// The value is not read: the initialiser runs during static initialisation and puts both hooks in
// place, so no other code has to call into this one.
[[maybe_unused]] const bool installed = [] {
    Keepsakes().replay = [](int index) { ReplayPlayer::StartReplay(index); };
    Keepsakes().colouringPage = SaveColouringPage;
    return true;
}();

}  // namespace
}  // namespace app
