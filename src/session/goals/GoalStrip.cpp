/*
 * Builds a row of chip nodes, one for each goal of a task scene, and updates their counts and
 * ticks as progress comes in. Build makes the nodes and keeps a copy of the goals; Show then
 * matches chips, goals and progress by index, so Build has to run first and with the scene the
 * progress was measured on. The met flag stored in each chip is what lets Show tell a goal just
 * reached from one reached earlier.
 */
#include "session/goals/GoalStrip.h"

#include <algorithm>

#include "platform/audio/ClipField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/TextLabel.h"
#include "session/CatalogueSprites.h"
#include "sound/SoundManager.h"
#include "tools/GameTools.h"

namespace app {

RUNTIME_COMPONENT(GoalStrip) {
    t.Field("metSound", &GoalStrip::metSound);
    t.Field("chipSize", &GoalStrip::chipSize);
    t.Field("gap", &GoalStrip::gap);
}

namespace {

Node* Part(Node* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 at,
           Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->SetLayer(parent->Layer());
    auto* r = n->AddComponent<LayoutRect>();
    r->SetAnchors(anchorMin, anchorMax);
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    return n;
}

ImageWidget* Picture(Node* n, const Sprite& sprite) {
    auto* image = n->AddComponent<ImageWidget>();
    image->SetSprite(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace

SpriteRef PictureOfTag(const SceneData& scene, const std::string& tag) {
    for (const PaintItemData& f : scene.paintItemDatas)
        for (const SpriteData& v : f.spriteDatas)
            if (v.tag == tag) return v.sprite;
    for (const StaticSpriteData& d : scene.staticItems)
        if (d.tag == tag) return d.sprite;
    return {};
}

// The count is capped at the need, so 13 stickers for a goal of 11 read "11/11". A goal needing a
// single sticker gets no number, as its tick says enough.
std::string GoalCountText(const SceneGoal& goal, const goals::GoalProgress& progress) {
    if (goal.kind == SceneGoal::Kind::Near || progress.need <= 1) return "";
    return std::to_string(std::min(progress.have, progress.need)) + "/" +
           std::to_string(progress.need);
}

// A free scene returns with goals_ still holding the previous scene's goals. That does no harm,
// because chips_ is already empty and Show walks no further than the chips.
void GoalStrip::Build(const SceneData& scene) {
    GameTools::ClearChildren(GetNode());
    chips_.clear();
    shownSinceBuild_ = false;
    if (scene.isFreedom) return;
    const size_t n = scene.goals.size();
    float width = 0;
    std::vector<float> widths;
    for (const SceneGoal& g : scene.goals) {
        widths.push_back(g.kind == SceneGoal::Kind::Near ? chipSize * 1.6f : chipSize);
        width += widths.back();
    }
    // There is one gap fewer than chips. The test for zero matters because n is unsigned and 0 - 1
    // would wrap to a huge number.
    width += gap * static_cast<float>(n ? n - 1 : 0);
    // A strip narrower than its chips (a narrow screen) shows them smaller.
    const auto* rect = GetComponent<LayoutRect>();
    const float room = rect ? rect->Size().x : 0;
    // Shrinks the row but never enlarges it; a missing or zero width leaves full size. With the
    // default sizes a near goal and two others take 211.2 + 132 + 132 + 28 = 503.2, so a strip
    // 251.6 wide gives k = 0.5.
    const float k = room > 0 && width > room ? room / width : 1;
    // x is the left edge of the next chip, measured from the strip's middle, so starting at minus
    // half the scaled width centres the row.
    float x = -width * k / 2;
    for (size_t i = 0; i < n; ++i) {
        const SceneGoal& g = scene.goals[i];
        const float w = widths[i];
        // Only the position is multiplied by k here. The size stays unscaled because the local
        // scale set next shrinks the chip together with the fixed offsets of its icons, label and
        // tick; scaling both would shrink it twice.
        Node* chip = Part(GetNode(), "Goal" + std::to_string(i), {0.5f, 1}, {0.5f, 1},
                          {x + w * k / 2, -chipSize * k / 2}, {w, chipSize});
        chip->SetLocalScale(Vec3(k, k, 1));
        auto* back = chip->AddComponent<ImageWidget>();
        back->color = Color{1, 1, 1, 0.94f};
        back->raycastTarget = false;
        const float icon = chipSize * 0.62f;
        if (g.kind == SceneGoal::Kind::Near) {
            Picture(Part(chip, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {-w * 0.22f, 8}, {icon, icon}),
                    SpriteOf(PictureOfTag(scene, g.tag)));
            Picture(Part(chip, "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {w * 0.22f, 8}, {icon, icon}),
                    SpriteOf(PictureOfTag(scene, g.otherTag)));
        } else {
            Picture(Part(chip, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 14}, {icon, icon}),
                    SpriteOf(PictureOfTag(scene, g.tag)));
        }
        Node* labelNode = Part(chip, "Count", {0, 0}, {1, 0}, {0, 22}, {0, 40});
        auto* label = labelNode->AddComponent<TextLabel>();
        label->fontSize = 30;
        label->bold = true;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color{0.25f, 0.2f, 0.15f, 1};
        label->raycastTarget = false;
        Node* tick = Part(chip, "Tick", {1, 1}, {1, 1}, {-8, -8}, {52, 52});
        Picture(tick, SpriteOf(SpriteRef{"sprites/icons/ok.svg"}));
        tick->SetActive(false);
        chips_.push_back({chip, label, tick, false});
        x += (w + gap) * k;
    }
    goals_ = scene.goals;
}

void GoalStrip::Show(const std::vector<goals::GoalProgress>& progress) {
    // The first call after Build only records which goals are met, so a scene opened with finished
    // goals shows its ticks without bounces or sound.
    const bool first = !shownSinceBuild_;
    shownSinceBuild_ = true;
    bool anyNewlyMet = false;
    for (size_t i = 0; i < chips_.size() && i < progress.size(); ++i) {
        ChipParts& c = chips_[i];
        const bool met = progress[i].Met();
        if (c.label) c.label->SetText(GoalCountText(goals_[i], progress[i]));
        GameTools::SetObjActive(c.tick.Get(), met);
        // Needs a change from unmet to met since the last call. A goal that is lost and met again
        // therefore bounces again.
        if (met && !c.met && !first && c.node) {
            PunchScale(c.node.Get(), Vec3(0.35f, 0.35f, 0), 0.5f, 4, 0.6f);
            anyNewlyMet = true;
        }
        c.met = met;
    }
    // Played after the loop, so several goals met by the same sticker give one sound.
    if (anyNewlyMet && metSound && SoundManager::Instance)
        SoundManager::Instance->SetAndPlaySound(metSound, Vec3(), 0.15f, 0, 0);
}

std::string GoalStrip::ChipText(size_t i) const {
    const ChipParts& c = chips_.at(i);
    return c.label ? c.label->Text() : std::string();
}

}  // namespace app
