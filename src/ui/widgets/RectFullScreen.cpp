#include "ui/widgets/RectFullScreen.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/LayoutRect.h"
#include "tools/GameTools.h"
#include "ui/TagManager.h"

namespace app {

RUNTIME_COMPONENT(RectFullScreen) {}

RUNTIME_COMPONENT(FingerImage) {
    t.Field("fingerImage", &FingerImage::fingerImage);
    t.Field("isOnlyEditor", &FingerImage::isOnlyEditor);
    t.Field("canvasRoot", &FingerImage::canvasRoot);
}

void RectFullScreen::OnEnable() {
    auto* rect = GetComponent<LayoutRect>();
    if (!rect) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    const Vec3 scale = node().LossyScale();
    const Vec2 size{static_cast<float>(Screen::Width()) / scale.x,
                    static_cast<float>(Screen::Height()) / scale.y};
    rect->SetSizeDelta(size);
    if (Scene* scene = node().GetScene()) {
        const auto roots = scene->FindAllWithTag(TagManager::CanvasRoot);
        if (!roots.empty()) node().SetPosition(roots.front()->Position());
    }
    std::ostringstream line;
    line << "FullScreen: (" << size.x << ", " << size.y << ")";
    Log::Info(line.str());
}

// Added without a file's reference, it takes the image of its own node.
void FingerImage::Awake() {
    if (!fingerImage) fingerImage = GetComponent<ImageWidget>();
    if (isOnlyEditor && fingerImage) Destroy(fingerImage->GetNode());
}

void FingerImage::Update() {
    ImageWidget* image = fingerImage.Get();
    if (!image || image->GetNode()->IsDestroying()) return;
    const int mode =
        canvasRoot ? static_cast<int>(canvasRoot->GetRenderMode()) : GameTools::kOverlay;
    const Vec2 p = Input::PointerPosition();
    image->GetNode()->SetPosition(GameTools::ScreenToWorld({p.x, p.y, 0}, Camera::Main(), mode));
}

}  // namespace app
