#pragma once
// The story: the task scenes as one journey, in the order of the "story" list of
// assets/catalogue.json (scene indices; a scene's index stays its identity in saved progress,
// so the story reorders the journey without renumbering anything). A scene's card opens when
// the scene before it in the story is done, or always in free mode.
#include <functional>
#include <string>
#include <vector>

namespace app {

/// The "story" list of the assets folder's catalogue.json; indices that name no scene of
/// `sceneCount`, or come twice, are left out with an error line. No list, no story.
std::vector<int> LoadStoryOrder(int sceneCount);

/// The chooser's order: the story's scenes of `sceneCount` in story order, then every other
/// scene by index.
std::vector<int> ChooserOrder(const std::vector<int>& story, int sceneCount);

/// Whether the card of `sceneIndex` opens: in free mode, for a scene outside the story, for the
/// story's first scene, and for one whose story predecessor `done` reports done.
bool StoryCardOpen(const std::vector<int>& story, int sceneIndex, bool freeMode,
                   const std::function<bool(int)>& done);

}  // namespace app
