/*
 * Shows one picture across the panel and turns buttons, swipes, back and paging keys into the
 * commands given to Build. It knows neither the list nor the index: the owner answers a command by
 * calling ShowPicture with the next texture. Build has to run first, because AddAction and
 * ShowPicture work on the nodes it makes.
 */
#include "session/gallery/GalleryViewer.h"

#include <cmath>

#include "platform/runtime/BackCommand.h"
#include "platform/runtime/PagingKeys.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/text/Translation.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextureWidget.h"
#include "session/gallery/GalleryWidgets.h"

namespace app::gallery {
namespace {

constexpr float kButton = 150, kMargin = 30;
const Color kBackdrop{0.04f, 0.05f, 0.08f, 1};

void OnPointer(EventTrigger* trigger, EventTriggerType kind,
               std::function<void(const PointerEvent&)> call) {
    EventTriggerEntry entry;
    entry.eventID = kind;
    entry.callback.AddListener(std::move(call));
    trigger->triggers.push_back(std::move(entry));
}

}  // namespace

void GalleryViewer::Build(Node* panel, Command back, Command previous, Command next) {
    panel_ = panel;
    // Kept as members because the arrow buttons, the paging keys and Swipe share them.
    previous_ = std::move(previous);
    next_ = std::move(next);
    panel->AddComponent<ImageWidget>()->SetColor(kBackdrop);
    auto* swipes = panel->AddComponent<EventTrigger>();
    OnPointer(swipes, EventTriggerType::PointerDown,
              [this](const PointerEvent& e) { pressAt_ = e.screenPosition; });
    // A swipe is judged on release alone, from where the press began to where it ended.
    OnPointer(swipes, EventTriggerType::PointerUp,
              [this](const PointerEvent& e) { Swipe(pressAt_, e.screenPosition); });

    Node* picture = Fill(panel->CreateChild("Picture"));
    picture_ = picture->AddComponent<TextureWidget>();
    // Presses pass through the picture to the panel, whose trigger watches for swipes.
    picture_->raycastTarget = false;
    broken_ = Fill(panel->CreateChild("Broken"));
    Caption(broken_, Translation::Of(kBrokenPictureText), 60);
    broken_->SetActive(false);

    Wire(Handle<PushButton>(IconButton(
             Anchored(panel->CreateChild("Back"), {0, 1}, {kMargin, -kMargin}, {kButton, kButton}),
             "back")),
         back);
    Wire(Handle<PushButton>(IconButton(
             Anchored(panel->CreateChild("Previous"), {0, 0.5f}, {kMargin, 0}, {kButton, kButton}),
             "previous")),
         [this] { previous_(); });
    Wire(Handle<PushButton>(IconButton(
             Anchored(panel->CreateChild("Next"), {1, 0.5f}, {-kMargin, 0}, {kButton, kButton}),
             "forward")),
         [this] { next_(); });
    actions_ = Anchored(panel->CreateChild("Actions"), {0.5f, 0}, {0, kMargin}, {0, kButton});
    // Moved only here, at its last use: the Back button above needs the command as well.
    BackCommand::Set(*panel, std::move(back));
    PagingKeys::Set(
        *panel, [this] { previous_(); }, [this] { next_(); });
}

PushButton* GalleryViewer::AddAction(const std::string& name, const std::string& icon,
                                     Command command) {
    // Taken before the new child is made, so it is also that child's place in the row.
    const size_t count = actions_->ChildCount();
    Node* node = Anchored(actions_->CreateChild(name), {0.5f, 0.5f}, {0, 0}, {kButton, kButton});
    PushButton* button = IconButton(node, icon);
    Wire(Handle<PushButton>(button), std::move(command));
    // The row grows from the middle: every button keeps the same spacing.
    const float width = static_cast<float>(count + 1) * (kButton + kMargin) - kMargin;
    actions_->GetComponent<LayoutRect>()->SetSizeDelta({width, kButton});
    // Places all buttons again, since a wider row shifts the earlier ones. Three buttons make a
    // row of 3 * 180 - 30 = 510 and stand at -180, 0 and 180; two make 330 and stand at -90 and
    // 90.
    for (size_t i = 0; i <= count; ++i)
        actions_->Child(i)->GetComponent<LayoutRect>()->SetAnchoredPosition(
            {static_cast<float>(i) * (kButton + kMargin) - (width - kButton) / 2, 0});
    return button;
}

void GalleryViewer::ShowPicture(const Texture& picture, bool broken) {
    picture_->SetTexture(picture);
    broken_->SetActive(broken);
    auto* rect = picture_->GetComponent<LayoutRect>();
    auto* room = panel_->GetComponent<LayoutRect>();
    // The texture and the broken notice are already set, so a picture without a size still shows
    // its notice. Leaving here also avoids dividing by a zero height.
    if (!rect || !room || picture.Width() <= 0 || picture.Height() <= 0) return;
    // The whole picture, as large as the screen allows, in its own shape.
    const Vec2 space = room->Size();
    const float aspect = static_cast<float>(picture.Width()) / static_cast<float>(picture.Height());
    // A picture wider in shape than the screen fills the width, any other the height. On 1600 by
    // 900, a 2000 by 1000 picture becomes 1600 by 800 and a square one 900 by 900.
    const Vec2 size = aspect > space.x / space.y ? Vec2(space.x, space.x / aspect)
                                                 : Vec2(space.y * aspect, space.y);
    // Build stretched the picture over the panel; with both anchors in the middle, the size delta
    // becomes its actual size.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(size);
}

void GalleryViewer::Swipe(Vec2 from, Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float needed = kSwipeShare * static_cast<float>(Runtime::Get().ScreenWidth());
    // The threshold grows with the screen's width, so a tap or a small slip does nothing. A mostly
    // vertical drag is dropped too, while an exact diagonal still counts.
    if (std::fabs(dx) < needed || std::fabs(dx) < std::fabs(dy)) return;
    // Dragging to the left pulls the next picture in, so from x 900 to x 300 dx is -600 and next_
    // runs.
    dx < 0 ? next_() : previous_();
}

}  // namespace app::gallery
