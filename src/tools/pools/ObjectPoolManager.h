#pragma once
// The registry of named object pools: a template node (given, or loaded from the asset
// catalogue by its address) becomes a pool under a name; removing a pool releases a template
// that the registry loaded. Lives for the whole run; scene changes do not clear it.
#include <map>
#include <optional>
#include <string>

#include "platform/assets/AssetCatalogue.h"
#include "platform/core/Handle.h"
#include "platform/pool/NodePool.h"

namespace app {

class Node;

class ObjectPoolManager {
  public:
    ObjectPoolManager() = delete;

    /// Every registered pool by name.
    static inline PoolCollection objectPool;

    /// Registers a pool named `pathName` made from `templateNode`; a name already registered
    /// keeps its first pool.
    static void AddPoolObject(const std::string& pathName, Node* templateNode, Node* parent,
                              int preallocateAmount);
    /// Loads the template from the asset catalogue by address and registers a pool under it.
    static void AddPoolObject(const std::string& cataloguePath, Node* parent,
                              int preallocateAmount);
    /// Removes the pool and its nodes, releasing a template that was loaded for it.
    static void RemovePoolObject(const std::string& pathName);

    /// Forgets every pool and releases every loaded template (the runtime shuts down).
    static void Reset();

  private:
    struct LoadedTemplate {
        Handle<Node> node;
        AssetHandle handle;
    };
    static void AddPoolObject(const std::string& name, const std::string& cataloguePath,
                              Node* parent, int preallocateAmount);
    static void ForgetIfDead(const std::string& name);
    static void MakePool(const std::string& name, Node* templateNode, Node* parent,
                         int preallocateAmount);
    static inline std::map<std::string, std::optional<LoadedTemplate>> pathTemplates;
};

}  // namespace app
