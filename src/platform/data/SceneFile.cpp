/*
 * Turns JSON node objects into live nodes and back. Scene files, templates and clones of live
 * nodes all go through the recursive BuildNode; a clone is first written out by NodeToJson. A
 * LoadContext travels along with the current place for error messages, and its references are
 * resolved only when the nodes built with it exist. The build scope around that work must outlast
 * ResolveAll, because it delivers the callbacks of the new components when it ends.
 */
#include "platform/data/SceneFile.h"

#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace app {
namespace {

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

struct KeyEntry {
    NodeKeys::Handler read;
    NodeKeys::Writer write;
};

// A local static is built on first use, so a module may register keys from its own static
// initialisers, whatever the order in which files are initialised.
std::map<std::string, KeyEntry>& KeyTable() {
    static std::map<std::string, KeyEntry> table;
    return table;
}

// The keys BuildNode reads itself. It never passes them to a registered handler, so a key added to
// the node format must be listed here too.
const std::set<std::string>& OwnKeys() {
    static const std::set<std::string> keys{"name",      "tag",        "layer",    "active",
                                            "transform", "components", "children", "template"};
    return keys;
}

// Sets just the parts that are present, so a template instance that gives a position keeps the
// template's rotation and scale.
void ApplyTransform(Node* node, const Json& t, LoadContext& ctx) {
    if (t.contains("position")) {
        Vec3 p;
        FieldIO<Vec3>::Read(t["position"], p, ctx);
        node->SetLocalPosition(p);
    }
    if (t.contains("rotation")) node->SetLocalRotation(t["rotation"].get<float>());
    if (t.contains("scale")) {
        Vec3 s;
        FieldIO<Vec3>::Read(t["scale"], s, ctx);
        node->SetLocalScale(s);
    }
}

// Unknown fields are logged and skipped, while a value that cannot be read throws and ends the
// build, with the file, place and field put in front of the reason. "type" and "enabled" are not
// registered fields: the first has already chosen the component, the second is applied after the
// loop.
void ApplyFields(Component* c, const TypeInfo& info, const Json& j, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        const FieldInfo* f = info.FindField(it.key());
        if (!f) {
            Log::Error(ctx.File() + ": " + ctx.where + ": " + info.name + " has no field \"" +
                       it.key() + "\"");
            continue;
        }
        try {
            f->read(c, it.value(), ctx);
        } catch (const std::exception& e) {
            throw ContentError(ctx.File() + ": " + ctx.where + ": field \"" + it.key() + "\" of " +
                               info.name + ": " + e.what());
        }
    }
    if (j.contains("enabled")) c->SetEnabled(j["enabled"].get<bool>());
}

// With `patchExisting` an entry writes into the node's component of that type, and one is created
// only if there is none. Without it each entry adds a component, so a type may appear twice.
// Patching with the list A, A, B changes A once, skips the second A, and changes or adds B.
void AddComponents(Node* node, const Json& list, LoadContext& ctx, bool patchExisting) {
    // Kept so that each entry can extend it, as in "root.components[2]", and the caller's later
    // messages get their own place back.
    const std::string where = ctx.where;
    std::set<std::string> patched;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        ctx.where = where + ".components[" + std::to_string(i) + "]";
        const std::string type = cj.value("type", std::string());
        const TypeInfo* info = ComponentRegistry::Get().Find(type);
        if (!info) {
            Log::Error(ctx.File() + ": " + ctx.where + ": unknown component type \"" + type + "\"");
            continue;
        }
        // A second patch of one component would read its fields again while references
        // into the first reading (vector elements) wait to be resolved.
        if (patchExisting && !patched.insert(type).second) {
            Log::Error(ctx.File() + ": " + ctx.where + ": component type \"" + type +
                       "\" is patched twice; the second entry is skipped");
            continue;
        }
        Component* c = patchExisting ? GetComponentByType(*node, type) : nullptr;
        if (!c) c = node->AddComponent(info->create());
        ApplyFields(c, *info, cj, ctx);
    }
    ctx.where = where;
}

}  // namespace

Json ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path.string() + ": cannot be opened");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser's text opens with a bracketed exception id; cutting at "parse error" drops
        // it.
        std::string msg = e.what();
        if (auto p = msg.find("parse error"); p != std::string::npos) msg = msg.substr(p);
        // The parser counts bytes from 1 and LineAndColumn from 0. The test for 0 keeps the
        // unsigned subtraction from wrapping round.
        throw ContentError(path.string() + ": " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) +
                           ": " + msg);
    }
}

// Registering a key again replaces both its reader and its writer. A key without a writer is read
// from files but left out by WriteAll, so clones lose it.
void NodeKeys::Register(std::string key, Handler read, Writer write) {
    KeyTable()[std::move(key)] = {std::move(read), std::move(write)};
}

const NodeKeys::Handler* NodeKeys::Find(const std::string& key) {
    auto it = KeyTable().find(key);
    return it == KeyTable().end() ? nullptr : &it->second.read;
}

void NodeKeys::WriteAll(const Node* node, Json& out, WriteContext& ctx) {
    for (auto& [key, entry] : KeyTable())
        if (entry.write) entry.write(node, out, ctx);
}

// The lock is held while the file is read, so two threads asking for one path cause a single read.
// If the read throws, the slot stays empty and the next call tries again. Once loaded, a document
// stays cached, and later changes to the file are not seen.
Template Template::Load(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Json>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[path];
    if (!slot) slot = std::make_shared<const Json>(ReadJsonFile(Paths::Asset(path)));
    return {path, slot};
}

// A template instance is built from the template's root first, then changed by the node's own
// keys; a plain node is created directly in the scene. Both then share the code below for name,
// tag, layer, transform and children.
Node* BuildNode(const Json& j, Node* parent, LoadContext& ctx) {
    Scene* scene = parent ? parent->GetScene() : ctx.GetScene();
    Node* node = nullptr;
    if (j.contains("template")) {
        const Template t = Template::Load(j["template"].get<std::string>());
        // A context of its own makes errors name the template's file, and resolves the template's
        // references against the new root before the instance's fields are applied.
        LoadContext inner(scene, nullptr, t.path);
        inner.where = "root";
        node = BuildNode(t.doc->at("root"), parent, inner);
        inner.SetBase(node);
        inner.ResolveAll();
        if (j.contains("components")) AddComponents(node, j["components"], ctx, true);
    } else {
        node = scene->CreateNode(j.value("name", std::string("Node")), parent);
        if (j.contains("components")) {
            // Keys of other modules first: they may add components the list relies on.
            for (auto it = j.begin(); it != j.end(); ++it)
                if (!OwnKeys().contains(it.key()))
                    if (const auto* h = NodeKeys::Find(it.key())) (*h)(node, it.value(), ctx);
            AddComponents(node, j["components"], ctx, false);
        } else {
            for (auto it = j.begin(); it != j.end(); ++it)
                if (!OwnKeys().contains(it.key()))
                    if (const auto* h = NodeKeys::Find(it.key())) (*h)(node, it.value(), ctx);
        }
    }
    // Runs after the template's root is built, so the instance's values win over the template's.
    if (j.contains("name")) node->SetName(j["name"].get<std::string>());
    if (j.contains("tag")) node->SetTag(j["tag"].get<std::string>());
    if (j.contains("layer")) node->SetLayer(j["layer"].get<int>());
    if (j.contains("transform")) ApplyTransform(node, j["transform"], ctx);
    // On a template instance these are added to the children the template already has.
    if (j.contains("children")) {
        const std::string where = ctx.where;
        const Json& children = j["children"];
        for (size_t i = 0; i < children.size(); ++i) {
            ctx.where = where + ".children[" + std::to_string(i) + "]";
            BuildNode(children[i], node, ctx);
        }
        ctx.where = where;
    }
    // The own flag is set last and quietly: the build scope delivers OnEnable afterwards.
    if (j.contains("active") && !j["active"].get<bool>()) node->SetActive(false);
    return node;
}

// A name in the document wins over the `name` argument. If building throws, the unique_ptr frees
// the partly built scene.
std::unique_ptr<Scene> BuildScene(const Json& doc, const std::string& name,
                                  const std::string& file) {
    auto scene = std::make_unique<Scene>(doc.value("name", name));
    LoadContext ctx(scene.get(), nullptr, file);
    {
        BuildScope scope;
        const Json& nodes = doc.at("nodes");
        for (size_t i = 0; i < nodes.size(); ++i) {
            ctx.where = "nodes[" + std::to_string(i) + "]";
            BuildNode(nodes[i], nullptr, ctx);
        }
        // Waits until all top-level nodes exist, so a reference may point to a node further down
        // the file, and still comes before the scope's callbacks.
        ctx.ResolveAll();
    }
    return scene;
}

Scene* LoadSceneFile(const std::filesystem::path& path) {
    Json doc = ReadJsonFile(path);
    // Two stems strip the double extension: "Main.scene.json" becomes "Main.scene", then "Main".
    // The build finishes before SetActive is called, so a file that fails leaves the active scene
    // as it was.
    return Scene::SetActive(BuildScene(doc, path.stem().stem().string(), path.string()));
}

Node* Instantiate(const Template& tmpl, Node* parent) {
    if (!tmpl) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    Scene* scene = parent ? parent->GetScene() : Scene::Active();
    LoadContext ctx(scene, nullptr, tmpl.path);
    ctx.where = "root";
    // Declared after `ctx`, so it ends first, once the references are resolved.
    BuildScope scope;
    Node* node = BuildNode(tmpl.doc->at("root"), parent, ctx);
    ctx.SetBase(node);
    ctx.ResolveAll();
    return node;
}

Json NodeToJson(const Node* node, WriteContext& ctx) {
    Json j{{"name", node->Name()}, {"tag", node->Tag()}, {"layer", node->Layer()}};
    // The active and enabled flags are written only when false, since a missing key leaves a new
    // node or component as it was created.
    if (!node->ActiveSelf()) j["active"] = false;
    const Vec3 p = node->LocalPosition(), s = node->LocalScale();
    j["transform"] = {{"position", {p.x, p.y, p.z}},
                      {"rotation", node->LocalRotation()},
                      {"scale", {s.x, s.y, s.z}}};
    NodeKeys::WriteAll(node, j, ctx);
    Json comps = Json::array();
    for (const auto& c : node->Components()) {
        const TypeInfo* info = ComponentRegistry::Get().Find(c->TypeName());
        // A component whose type is not registered could not be created again on reading, so it is
        // left out of the JSON and of clones.
        if (!info) continue;
        Json cj{{"type", info->name}};
        if (!c->Enabled()) cj["enabled"] = false;
        for (const FieldInfo* f : info->AllFields()) cj[f->name] = f->write(c.get(), ctx);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    Json children = Json::array();
    for (size_t i = 0; i < node->ChildCount(); ++i)
        children.push_back(NodeToJson(node->Child(i), ctx));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

Node* Instantiate(const Node* original, Node* parent) {
    WriteContext wctx(original);
    const Json j = NodeToJson(original, wctx);
    Scene* scene = parent ? parent->GetScene() : original->GetScene();
    // The label takes the place of a file name in error messages.
    LoadContext ctx(scene, nullptr, "clone of " + original->Name());
    BuildScope scope;
    Node* node = BuildNode(j, parent, ctx);
    ctx.SetBase(node);
    ctx.ResolveAll();
    return node;
}

}  // namespace app
