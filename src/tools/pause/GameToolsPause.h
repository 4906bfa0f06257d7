#pragma once
// GameTools helpers: the pause registry (game time stands still while any caller holds a
// pause id), guarded activation, clearing children, delayed destruction and release, interface
// event callbacks, blocking loads from the asset catalogue and the translation hook.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetCatalogue.h"
#include "platform/scene/Pointer.h"

namespace app {

class Component;
class Node;
enum class EventTriggerType;

struct GameToolsPause {
    /// One entry per pause request not yet resumed; duplicates allowed.
    static inline std::vector<std::string> PauseId;

    /// Holds `pauseId` and stops game time.
    static void GamePause(const std::string& pauseId);
    /// Gives up one hold of `pauseId`; game time runs again once no id is held.
    static void GameResume(const std::string& pauseId);
    static bool IsPause() { return !PauseId.empty(); }

    /// Sets the node's own active flag when it differs; a null node is ignored.
    static void SetObjActive(Node* obj, bool active);
    /// The same for the component's node; a null component logs "Obj is null".
    static void SetObjActive(Component* com, bool active);
    /// Destroys every child of `root` but `except` (which may be null).
    static void ClearChildren(Node* root, Node* except = nullptr);
    /// Destroys the node once `delayTime` seconds of game time have passed, then calls `onDone`.
    static void DestroyDelay(Node* obj, float delayTime, std::function<void()> onDone = nullptr);
    /// Releases the handle in the asset catalogue once `delayTime` seconds of game time have
    /// passed.
    static void ReleaseHandleDelay(AssetHandle handle, float delayTime);

    /// Makes `callback` the single handler of that event kind on the node (adding the node's
    /// event trigger when it has none); entries of other kinds keep their order.
    static void AddTrigger(Node* target, EventTriggerType eventTriggerType,
                           std::function<void(const PointerEvent&)> callback);

    /// Loads the asset at the address and waits for it; the asset stays loaded for the run.
    template <class T>
    static std::shared_ptr<T> LoadCatalogueAsset(const std::string& name) {
        return AssetCatalogue::LoadAssetAsync<T>(name).Result();
    }
    /// As above, and hands back the load handle for a later release.
    template <class T>
    static AssetHandle LoadCatalogueAsset(const std::string& name, std::shared_ptr<T>& asset) {
        auto op = AssetCatalogue::LoadAssetAsync<T>(name);
        asset = op.Result();
        return op.Handle();
    }
    /// Loads every asset under the label and waits; `callBack` sees each one as it loads.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadCatalogueAssets(
        const std::string& lable, const std::function<void(const std::shared_ptr<T>&)>& callBack) {
        auto op = AssetCatalogue::LoadAssetsAsync<T>(lable);
        auto all = op.WaitForCompletion();
        if (callBack)
            for (const auto& a : all) callBack(a);
        return all;
    }
    template <class T>
    static AssetHandle LoadCatalogueAssets(
        const std::string& lable, const std::function<void(const std::shared_ptr<T>&)>& callBack,
        std::vector<std::shared_ptr<T>>& assets) {
        auto op = AssetCatalogue::LoadAssetsAsync<T>(lable);
        assets = op.WaitForCompletion();
        if (callBack)
            for (const auto& a : assets) callBack(a);
        return op.Handle();
    }

    /// The translation hook: the text as it is.
    static std::string GetTranslation(const std::string& text) { return text; }
};

}  // namespace app
