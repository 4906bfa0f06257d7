#pragma once
// The asset catalogue: assets by address or by label, listed in assets/catalogue.json:
//   {"format": 1, "assets": [{"address": "Sound/Pop", "path": "audio/pop.ogg",
//                              "labels": ["effects"]}, ...]}
// A load runs on a worker thread and hands back a load handle; the catalogue keeps what a
// handle loaded until every handle that holds it has been released. Each asset type has a
// loader (templates come with the catalogue; the audio system registers the sound clips'; other
// modules register theirs).
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace app {

struct CatalogueEntry {
    std::string address;
    std::string path;  ///< relative to the assets folder
    std::vector<std::string> labels;
};

/// What one load holds in the catalogue; copies share it, so releasing one releases all.
class AssetHandle {
  public:
    AssetHandle() = default;
    bool IsValid() const { return state_ && !state_->released; }
    /// The addresses this load holds, in load order.
    std::vector<std::string> Addresses() const;

  private:
    friend class AssetCatalogue;
    friend class RawLoad;
    struct State {
        std::vector<std::string> keys;
        bool released = false;
    };
    std::shared_ptr<State> state_;
};

/// An untyped load in flight.
class RawLoad {
  public:
    bool IsDone() const;
    /// Blocks until the load has finished; then the assets in catalogue order (failed ones
    /// left out, each reported in the log once).
    const std::vector<std::shared_ptr<void>>& Wait();
    const AssetHandle& Handle() const { return handle_; }

  private:
    friend class AssetCatalogue;
    struct Result {
        std::vector<std::string> keys;
        std::vector<std::shared_ptr<void>> assets;
        std::vector<std::string> errors;
    };
    struct Finished {
        bool taken = false;
        std::vector<std::shared_ptr<void>> assets;
    };
    std::shared_future<Result> future_;
    std::shared_ptr<Finished> done_;
    AssetHandle handle_;
};

template <class T>
class LoadOperation {
  public:
    explicit LoadOperation(RawLoad raw) : raw_(std::move(raw)) {}
    bool IsDone() const { return raw_.IsDone(); }
    /// Blocks until loaded; the assets, null-free.
    std::vector<std::shared_ptr<T>> WaitForCompletion() {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& a : raw_.Wait()) out.push_back(std::static_pointer_cast<T>(a));
        return out;
    }
    /// Blocks until loaded; the first asset, or null when none loaded.
    std::shared_ptr<T> Result() {
        const auto& all = raw_.Wait();
        return all.empty() ? nullptr : std::static_pointer_cast<T>(all.front());
    }
    const AssetHandle& Handle() const { return raw_.Handle(); }

  private:
    RawLoad raw_;
};

class AssetCatalogue {
  public:
    using RawLoader = std::function<std::shared_ptr<void>(const std::string& path)>;

    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> load) {
        AddLoader(std::type_index(typeid(T)),
                  [load](const std::string& p) { return std::static_pointer_cast<void>(load(p)); });
    }

    /// Starts loading the asset at `address` as a T.
    template <class T>
    static LoadOperation<T> LoadAssetAsync(const std::string& address) {
        return LoadOperation<T>(Start(std::type_index(typeid(T)), {address}, false));
    }
    /// Starts loading every asset that carries `label`, as T.
    template <class T>
    static LoadOperation<T> LoadAssetsAsync(const std::string& label) {
        return LoadOperation<T>(Start(std::type_index(typeid(T)), {label}, true));
    }
    /// Gives up what the handle holds; an asset is let go once no handle holds it.
    static void Release(const AssetHandle& handle);

    /// The catalogue's entries (read once per assets folder).
    static const std::vector<CatalogueEntry>& Entries();
    static const CatalogueEntry* Find(const std::string& address);
    /// The entries that carry `label` (a copy: safe on loading threads).
    static std::vector<CatalogueEntry> WithLabel(const std::string& label);
    /// Assets currently held by at least one handle (tests).
    static size_t HeldCount();
    /// Drops every held asset and forgets the file (runtime shut-down, tests).
    static void Clear();

  private:
    static void AddLoader(std::type_index type, RawLoader load);
    static RawLoad Start(std::type_index type, std::vector<std::string> keys, bool byLabel);
};

}  // namespace app
