// Any text as a scene file or a template file, built into nodes with components of every kind
// of field (references resolved after the whole file is built included): either nodes or an
// exception that the loader reports, never a crash. Scene files may
// place and patch the template "templates/T.json".
#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Scene.h"

namespace app {
namespace {

class Fields : public Component {
  public:
    int count = 0;
    float speed = 0;
    std::string title;
    bool flag = false;
    Vec3 offset;
    Color tint;
    Rect area;
    std::vector<bool> flags;
    std::vector<int> numbers;
    std::vector<Handle<Node>> targets;
    std::vector<Handle<Fields>> peers;
    std::map<std::string, Handle<Node>> named;
    Handle<Node> target;
    Handle<Fields> peer;
};

RUNTIME_COMPONENT(Fields) {
    t.Field("count", &Fields::count);
    t.Field("speed", &Fields::speed);
    t.Field("title", &Fields::title);
    t.Field("flag", &Fields::flag);
    t.Field("offset", &Fields::offset);
    t.Field("tint", &Fields::tint);
    t.Field("area", &Fields::area);
    t.Field("flags", &Fields::flags);
    t.Field("numbers", &Fields::numbers);
    t.Field("targets", &Fields::targets);
    t.Field("peers", &Fields::peers);
    t.Field("named", &Fields::named);
    t.Field("target", &Fields::target);
    t.Field("peer", &Fields::peer);
}

class Other : public Fields {};
RUNTIME_COMPONENT(Other) {
    t.Inherit<Fields>();
}

const bool templateFile = [] {
    fuzz::WriteFile(fuzz::Folder() / "templates" / "T.json", R"({"format": 1, "root": {
        "name": "T", "components": [{"type": "Fields", "targets": [{"node": "."}, {"node": "A"}]},
                                    {"type": "Other", "peer": {"node": "A"}}],
        "children": [{"name": "A", "components": [{"type": "Fields"}]}]}})");
    return true;
}();

}  // namespace
}  // namespace app

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)app::fuzz::Folder();
    const auto in = app::fuzz::Split(data, size);
    const app::Json doc = app::Json::parse(in.rest, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    try {
        if (in.mode & 1) {
            auto holder = std::make_unique<app::Scene>("Fuzz");
            app::Scene* scene = app::Scene::SetActive(std::move(holder));
            const app::Template t{"fuzz.json", std::make_shared<const app::Json>(doc)};
            (void)app::Instantiate(t, nullptr);
            (void)scene;
        } else {
            auto scene = app::BuildScene(doc, "Fuzz", "fuzz.scene.json");
            app::WriteContext ctx;
            for (size_t i = 0; i < scene->RootCount(); ++i)
                (void)app::NodeToJson(scene->Root(i), ctx);
        }
    } catch (const std::exception&) {
        // The scene loader reports every exception of a build as the scene's load error.
    }
    return 0;
}
