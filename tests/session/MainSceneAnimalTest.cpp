#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

class MainSceneAnimalTest : public test::TestRuntime {};

// The main scene's hop curve is a rate of climb that rises and falls by as much: an animal
// goes up and comes back down within each hop instead of climbing off the screen.
TEST_F(MainSceneAnimalTest, AnimalsOfTheMainSceneComeBackDownAfterEachHop) {
    LoadScene("scenes/MainScene.scene.json");
    Step(3);
    GameControl* gc = GameControl::Instance.Get();
    ASSERT_NE(gc, nullptr);
    int animalScene = -1;
    const SpriteData* animal = nullptr;
    PaintItemButton* button = nullptr;
    for (size_t s = 0; s < gc->sceneDataList.size() && !animal; ++s)
        for (const PaintItemData& family : gc->sceneDataList[s]->paintItemDatas)
            for (const SpriteData& v : family.spriteDatas)
                if (v.isAnimal && !animal) {
                    animal = &v;
                    animalScene = static_cast<int>(s);
                }
    ASSERT_NE(animal, nullptr) << "the catalogue has no animal";
    gc->curSceneIndex = animalScene;
    gc->LoadCurScene();
    Step(2);
    for (auto& [id, b] : gc->buttons)
        if (b->spriteDic.count(animal->spriteId)) button = b.Get();
    ASSERT_NE(button, nullptr);
    Random::Seed(5);
    PaintItem* p = button->SetPaintItem(animal->spriteId, {0, -1, 0}, 0, {});
    ASSERT_NE(p, nullptr);
    Step();
    float highest = -1, lowest = -1;
    for (int i = 0; i < 60 * 20; ++i) {
        Step();
        highest = std::max(highest, p->GetNode()->Position().y);
        lowest = std::min(lowest, p->GetNode()->Position().y);
    }
    EXPECT_GT(highest, -0.9f);  // it did hop
    EXPECT_GT(lowest, -1.1f);
    EXPECT_NEAR(p->GetNode()->Position().y, -1.0f, 0.1f);
}

}  // namespace
}  // namespace app
