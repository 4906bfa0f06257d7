/*
 * Resolves node paths while loading, runs the postponed reference lookups, and writes paths back
 * in a form FindNode can read.
 */
#include "platform/data/LoadContext.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace app {

void LoadContext::ResolveAll() {
    // Resolutions may add more (nested lists); index so that additions are seen.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out first, because a resolution that defers another may reallocate the vector
        // while it runs.
        auto fn = std::move(deferred_[i]);
        fn();
    }
    deferred_.clear();
}

Node* LoadContext::FindNode(std::string_view path) const {
    Node* n = nullptr;
    if (path.starts_with('/')) {
        path.remove_prefix(1);
        if (scene_) n = scene_->Find(path);
        if (!n && Scene::Active()) n = Scene::Active()->Find(path);
    } else if (base_) {
        // With a base set, a relative path is searched only below it, never in the scenes.
        n = path == "." || path.empty() ? base_ : base_->Find(path);
    } else if (scene_) {
        n = scene_->Find(path);
        if (!n && Scene::Active() && Scene::Active() != scene_) n = Scene::Active()->Find(path);
    }
    if (!n) Log::Error(file_ + ": no node at path \"" + std::string(path) + "\"");
    return n;
}

std::string WriteContext::PathOf(const Node* node) const {
    if (!node) return {};
    if (base_) {
        if (node == base_) return ".";
        std::string path;
        for (const Node* n = node; n; n = n->Parent()) {
            if (n == base_) return path;
            path = path.empty() ? n->Name() : n->Name() + "/" + path;
        }
        // The node is not below the base, so the leading slash makes FindNode start from the
        // scene's roots.
        return "/" + node->Path();
    }
    return node->Path();
}

}  // namespace app
