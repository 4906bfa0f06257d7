/*
 * Plays a burst of clouds on a node of its own. At builds that node and starts Play on it; Play
 * creates the clouds as children, places them afresh each frame from values kept in its own list,
 * and at the end destroys the node with them.
 */
#include "session/DeletePuff.h"

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteView.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"
#include "platform/tween/Ease.h"

namespace app {

RUNTIME_COMPONENT(DeletePuff) {}

namespace {

constexpr const char* kCloud = "sprites/ui/puff.svg";

struct Cloud {
    Handle<Node> node;
    Vec3 from, direction;
    float size;
};

}  // namespace

// Gives null when there is no parent; otherwise the puff takes the parent's layer, which Play
// hands on to the clouds.
DeletePuff* DeletePuff::At(Node* parent, Vec3 at) {
    if (!parent) return nullptr;
    Node* node = parent->CreateChild("Puff");
    node->SetLayer(parent->Layer());
    node->SetPosition(at);
    auto* puff = node->AddComponent<DeletePuff>();
    puff->StartTask("Puff", puff->Play());
    return puff;
}

size_t DeletePuff::PiecesAlive() const {
    return GetNode()->ChildCount();
}

Task DeletePuff::Play() {
    const Sprite cloud = Sprite::Load(kCloud);
    std::vector<Cloud> clouds;
    const Vec3 centre = GetNode()->Position();
    for (int i = 0; i < kPieces; ++i) {
        Node* n = GetNode()->CreateChild("Cloud");
        n->SetLayer(GetNode()->Layer());
        auto* view = n->AddComponent<SpriteView>();
        view->SetSprite(cloud);
        view->SetDrawOrder(kDrawOrder);
        // Evenly around the centre, each a little turned and sized by chance.
        const float angle = 6.2832f * (static_cast<float>(i) + Random::Range(-0.3f, 0.3f)) /
                            static_cast<float>(kPieces);
        // Without the chance shift, cloud 1 of 7 lies at 6.2832 / 7, about 0.9 radians. The shift
        // is at most 0.3 of a step either way, so neighbours cannot change places.
        const Vec3 direction(std::cos(angle), std::sin(angle), 0);
        const Vec3 from = centre + direction * 0.15f;
        n->SetPosition(from);
        clouds.push_back({n, from, direction, Random::Range(0.3f, 0.45f)});
    }
    float t = 0;
    while (t < kSeconds) {
        const float k = t / kSeconds;
        const float out = Evaluate(Ease::OutCubic, k);
        for (const Cloud& c : clouds) {
            Node* n = c.node.Get();
            if (!n) continue;
            // Measured from the stored start, not the last position, so steps do not add up; the
            // way out nears 0.15 + 0.6 = 0.75.
            n->SetPosition(c.from + c.direction * (0.6f * out));
            const float s = c.size * (1 + 0.8f * out);
            n->SetLocalScale({s, s, 1});
            if (auto* view = n->GetComponent<SpriteView>())
                view->SetColor(Color{1, 1, 1, 0.9f * (1 - k)});
        }
        co_await NextFrame();
        t += Clock::Main().DeltaTime();
    }
    Destroy(GetNode());
}

}  // namespace app
