#include "HeadlessLayout.h"

namespace bix::e2e {

GameControl* HeadlessLayoutTest::OpenScene(int index, Point& entry, Point& descriptionOk) {
    LoadScene("scenes/MainScene.scene.json");
    Step(5);
    GameControl* gc = GameControl::Instance.Get();
    EXPECT_NE(gc, nullptr);
    if (!gc || gc->chooseSceneItemRoot->ChildCount() <= static_cast<size_t>(index)) return nullptr;
    entry = CentreOf(gc->chooseSceneItemRoot->Child(static_cast<size_t>(index)));
    gc->curSceneIndex = index;
    gc->LoadCurScene();
    Step(5);
    if (Node* ok = gc->sceneDesPanel ? gc->sceneDesPanel->Find("Card/Ok") : nullptr)
        descriptionOk = CentreOf(ok);
    return gc;
}

}  // namespace bix::e2e
