#pragma once
// Scenes and templates as JSON files.
//   scene file:    {"format": 1, "name": "MainScene", "nodes": [node, ...]}
//   template file: {"format": 1, "root": node}
//   node:          {"name", "tag", "layer", "active",
//                   "transform": {"position": [x, y, z], "rotation": deg, "scale": [x, y, z]},
//                   "components": [{"type": "TypeName", "enabled": true, field: value, ...}],
//                   "children": [node, ...]}
//   a node may instead be {"template": "templates/X.json", ...}: the template's root, with the
//   node's own name, transform and active flag, and its components' fields set over the
//   template's components of the same type.
// Further node keys (for example "rect" for interface rectangles) are handled by NodeKeys.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/data/FieldIO.h"

namespace app {

class Scene;

/// A readable error about a content file, naming the file and the place in it.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Reads and parses a JSON file; a missing or malformed file throws ContentError.
Json ReadJsonFile(const std::filesystem::path& path);

/// Extra keys of a node object; the handler runs before the node's components are added.
class NodeKeys {
  public:
    using Handler = std::function<void(Node*, const Json&, LoadContext&)>;
    using Writer = std::function<void(const Node*, Json&, WriteContext&)>;
    static void Register(std::string key, Handler read, Writer write = nullptr);
    static const Handler* Find(const std::string& key);
    static void WriteAll(const Node* node, Json& out, WriteContext& ctx);
};

/// A template loaded from its file (cached), ready to be instantiated.
struct Template {
    std::string path;  ///< relative to the assets folder
    std::shared_ptr<const Json> doc;
    explicit operator bool() const { return static_cast<bool>(doc); }
    /// Loads (once) the template at a path relative to the assets folder.
    static Template Load(const std::string& path);
};

template <>
struct FieldIO<Template> {
    static void Read(const Json& j, Template& t, LoadContext&) {
        t = j.is_null() ? Template{} : Template::Load(j.get<std::string>());
    }
    static Json Write(const Template& t, WriteContext&) { return t ? Json(t.path) : Json(); }
};

/// Builds one node (with its subtree) under `parent`, or as a root of the context's scene.
Node* BuildNode(const Json& j, Node* parent, LoadContext& ctx);
/// Builds a whole scene from a parsed scene file.
std::unique_ptr<Scene> BuildScene(const Json& doc, const std::string& name,
                                  const std::string& file);
/// Loads a scene file and makes it the active scene.
Scene* LoadSceneFile(const std::filesystem::path& path);
/// Clones a template under `parent` (null: a root of the active scene). Awake and OnEnable run
/// before this returns.
Node* Instantiate(const Template& tmpl, Node* parent);
/// Clones a live node under `parent`, its fields copied; references inside it point into the copy.
Node* Instantiate(const Node* original, Node* parent);
/// The node as a JSON node object (every registered field written).
Json NodeToJson(const Node* node, WriteContext& ctx);

}  // namespace app
