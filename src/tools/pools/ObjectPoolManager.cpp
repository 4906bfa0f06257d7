/*
 * Keeps two registries in step: objectPool holds the pools, and pathTemplates records which names
 * are taken and which templates were loaded here. A given template is recorded as an empty
 * optional, a loaded one with its node and asset handle, so that removal knows what to release.
 * Adding first drops a record whose template has died, then leaves a name that is still taken
 * alone. Both registries are static and are emptied when the runtime shuts down.
 */
#include "tools/pools/ObjectPoolManager.h"

#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Node.h"
#include "tools/pause/GameToolsPause.h"
#include "tools/pools/PoolObjectControl.h"

namespace app {

void ObjectPoolManager::MakePool(const std::string& name, Node* templateNode, Node* parent,
                                 int preallocateAmount) {
    // templateNode must not be null; both callers check that. The template is switched off and
    // given its control before Add, because clones can be made from then on.
    templateNode->SetActive(false);
    auto* control = templateNode->GetComponent<PoolObjectControl>();
    if (!control) control = templateNode->AddComponent<PoolObjectControl>();
    control->origParent = Handle<Node>(parent);
    // Clones get their home parent from the template directly: a path could name another node.
    Handle<Node> home(parent);
    objectPool.Add(name, templateNode, parent, preallocateAmount, [home](Node* clone) {
        if (auto* c = clone->GetComponent<PoolObjectControl>()) c->origParent = home;
    });
}

// Frees a name whose pool is gone or has lost its template, so that the name can be registered
// again. A live pool is left untouched.
void ObjectPoolManager::ForgetIfDead(const std::string& name) {
    auto it = pathTemplates.find(name);
    if (it == pathTemplates.end()) return;
    NodePool* pool = objectPool.Find(name);
    if (pool && pool->TemplateNode()) return;
    // Its template went with its scene: the pool can make nothing any more.
    if (it->second) AssetCatalogue::Release(it->second->handle);
    objectPool.Remove(name);
    pathTemplates.erase(it);
}

void ObjectPoolManager::AddPoolObject(const std::string& pathName, Node* templateNode, Node* parent,
                                      int preallocateAmount) {
    // This has to come before the test below, or the record of a dead pool would keep its name
    // blocked.
    ForgetIfDead(pathName);
    if (pathTemplates.contains(pathName) || !templateNode) return;
    MakePool(pathName, templateNode, parent, preallocateAmount);
    // The empty optional still takes the name, but marks that there is no asset handle to release.
    pathTemplates[pathName] = std::nullopt;
}

void ObjectPoolManager::AddPoolObject(const std::string& cataloguePath, Node* parent,
                                      int preallocateAmount) {
    AddPoolObject(cataloguePath, cataloguePath, parent, preallocateAmount);
}

// The pool is stored under name and its record under cataloguePath. The one caller passes the same
// text for both, and ForgetIfDead and RemovePoolObject rely on that by using one key for the two
// registries.
void ObjectPoolManager::AddPoolObject(const std::string& name, const std::string& cataloguePath,
                                      Node* parent, int preallocateAmount) {
    ForgetIfDead(cataloguePath);
    if (pathTemplates.contains(cataloguePath)) return;
    std::shared_ptr<Template> tmpl;
    AssetHandle handle = GameToolsPause::LoadCatalogueAsset<Template>(cataloguePath, tmpl);
    // The loaded template becomes a node of its own, kept inactive, that the pool clones.
    Node* templateNode = tmpl ? Instantiate(*tmpl, parent) : nullptr;
    // The handle is given back at once, since no record is made that could release it later.
    if (!templateNode) {
        AssetCatalogue::Release(handle);
        return;
    }
    MakePool(name, templateNode, parent, preallocateAmount);
    // The handle is kept for as long as the pool is registered, and is released when the record
    // goes.
    pathTemplates[cataloguePath] = LoadedTemplate{Handle<Node>(templateNode), handle};
}

void ObjectPoolManager::RemovePoolObject(const std::string& pathName) {
    auto it = pathTemplates.find(pathName);
    if (it == pathTemplates.end()) {
        Log::Info("RemovePoolObject: " + pathName + " false");
        return;
    }
    std::string suffix = " | Not Release";
    // Only a template loaded here is released and destroyed by this step; a given one has no
    // handle and skips it.
    if (it->second) {
        AssetCatalogue::Release(it->second->handle);
        Destroy(it->second->node.Get());
        suffix = " | Release";
    }
    Log::Info("RemovePoolObject: " + pathName + suffix);
    objectPool.Remove(pathName);
    pathTemplates.erase(it);
}

void ObjectPoolManager::Reset() {
    // The handles are released before the map is cleared, as it holds the only record of them.
    for (auto& [name, loaded] : pathTemplates)
        if (loaded) AssetCatalogue::Release(loaded->handle);
    pathTemplates.clear();
    objectPool.Clear();
}

namespace {
// The toolkit's registries live for one run of the runtime.
class ToolsRunSystem : public RuntimeSystem {
  public:
    int Order() const override { return 900; }
    void OnShutdown() override {
        ObjectPoolManager::Reset();
        // PauseId is static as well, so a hold left over from one run would otherwise still count
        // in the next.
        GameToolsPause::PauseId.clear();
    }
};
// Initialising this constant registers the system at program start, without a call from elsewhere.
const bool registered = RuntimeSystems::Register<ToolsRunSystem>();
}  // namespace

}  // namespace app
