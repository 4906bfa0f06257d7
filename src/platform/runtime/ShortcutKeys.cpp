// The desktop keys of the game window: F11 switches between full-screen and a window, Escape
// (and the back key of a phone) runs the back command of the screen that is shown, Ctrl+Z
// undoes and Ctrl+Shift+Z or Ctrl+Y redoes.
#include "platform/runtime/BackCommand.h"
#include "platform/runtime/HistoryKeys.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeSystem.h"

namespace app {
namespace {

class ShortcutKeys : public RuntimeSystem {
  public:
    void OnEvent(const SDL_Event& e) override {
        if (e.type != SDL_KEYDOWN || e.key.repeat) return;
        switch (e.key.keysym.sym) {
            case SDLK_F11: {
                Runtime& runtime = Runtime::Get();
                runtime.SetFullscreen(!runtime.Fullscreen());
                break;
            }
            case SDLK_z:
                if (e.key.keysym.mod & KMOD_CTRL)
                    (e.key.keysym.mod & KMOD_SHIFT) ? HistoryKeys::Redo() : HistoryKeys::Undo();
                break;
            case SDLK_y:
                if (e.key.keysym.mod & KMOD_CTRL) HistoryKeys::Redo();
                break;
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                BackCommand::Invoke();
                break;
            default:
                break;
        }
    }
    void OnShutdown() override {
        BackCommand::ClearAll();
        HistoryKeys::Clear();
    }
};

const bool registered = RuntimeSystems::Register<ShortcutKeys>();

}  // namespace
}  // namespace app
