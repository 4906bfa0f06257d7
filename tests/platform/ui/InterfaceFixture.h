#pragma once
// A headless runtime (1280x720) with a main camera and an overlay canvas scaled from 1920x1080
// (scale 2/3: one canvas unit is 2/3 of a pixel), and helpers to build interface nodes.
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"

namespace app::test {

constexpr Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

class InterfaceFixture : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        Node* cam = EmptyScene().CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        canvas = EmptyScene().CreateNode("Canvas")->AddComponent<Canvas>();
    }

    /// A node under `parent` with a layout rectangle.
    LayoutRect* Rect(const std::string& name, Node* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                     Vec2 size) {
        Node* n = EmptyScene().CreateNode(name, parent);
        auto* r = n->AddComponent<LayoutRect>();
        r->anchorMin = r->anchorMax = anchor;
        r->pivot = pivot;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        r->Apply();
        return r;
    }

    /// A plain coloured image (no sprite) centred at `pos` from the canvas centre.
    ImageWidget* Box(const std::string& name, Node* parent, Vec2 pos, Vec2 size, Color c) {
        LayoutRect* r = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        auto* img = r->GetNode()->AddComponent<ImageWidget>();
        img->SetColor(c);
        return img;
    }

    Node* Root() const { return canvas->GetNode(); }
    Canvas* canvas = nullptr;
    PointerDriver pointer;
};

}  // namespace app::test
