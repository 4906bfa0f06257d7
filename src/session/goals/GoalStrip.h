#pragma once
// The row of goal chips over the picture of a task scene, for players who cannot read the
// description: each goal as the picture of the stickers it wants, how many of them it has
// ("4/11") and a tick once met. A goal that becomes met bounces and plays a short sound.
#include <string>
#include <vector>

#include "catalogue/SceneData.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "session/goals/GoalCheck.h"

namespace app {

class TextLabel;

class GoalStrip : public Component {
  public:
    ClipRef metSound;  ///< played when a goal becomes met
    float chipSize = 132;
    float gap = 14;

    /// One chip per goal of the scene; none for a free scene or a scene without goals.
    void Build(const SceneData& scene);
    /// Shows where each goal stands (in the order of Build); goals newly met since the last
    /// call bounce and sound, except on the first call after Build.
    void Show(const std::vector<goals::GoalProgress>& progress);

    size_t ChipCount() const { return chips_.size(); }
    Node* Chip(size_t i) const { return chips_.at(i).node.Get(); }
    std::string ChipText(size_t i) const;
    bool ChipMet(size_t i) const { return chips_.at(i).met; }

  private:
    struct ChipParts {
        Handle<Node> node;
        Handle<TextLabel> label;
        Handle<Node> tick;
        bool met = false;
    };
    std::vector<ChipParts> chips_;
    std::vector<SceneGoal> goals_;
    bool shownSinceBuild_ = false;
};

/// The picture of the stickers (or decorations) that carry `tag` in a scene: the first variant
/// with the tag, else the first such decoration; empty when none carries it.
SpriteRef PictureOfTag(const SceneData& scene, const std::string& tag);

/// The chip's count text: "have/need" while a number is asked for, else empty.
std::string GoalCountText(const SceneGoal& goal, const goals::GoalProgress& progress);

}  // namespace app
