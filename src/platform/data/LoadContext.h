#pragma once
// What building nodes from a file needs beside the JSON: where paths start, and the reference
// fields to fill in once every node of the file exists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Node;
class Scene;

class LoadContext {
  public:
    /// `base`: the template root that relative paths start from; null for a scene file.
    LoadContext(Scene* scene, Node* base, std::string file)
        : scene_(scene), base_(base), file_(std::move(file)) {}

    Scene* GetScene() const { return scene_; }
    Node* Base() const { return base_; }
    void SetBase(Node* base) { base_ = base; }
    const std::string& File() const { return file_; }
    /// Where in the file the builder is, for error messages ("nodes[2].components[0]").
    std::string where;

    void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
    /// Runs the deferred resolutions, in the order they were asked.
    void ResolveAll();
    Node* FindNode(std::string_view path) const;

  private:
    Scene* scene_;
    Node* base_;
    std::string file_;
    std::vector<std::function<void()>> deferred_;
};

/// Writing fields out: paths are written relative to `base` when the node lies below it.
class WriteContext {
  public:
    explicit WriteContext(const Node* base = nullptr) : base_(base) {}
    std::string PathOf(const Node* node) const;

  private:
    const Node* base_;
};

}  // namespace app
