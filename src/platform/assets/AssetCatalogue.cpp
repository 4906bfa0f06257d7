/*
 * Reads a JSON list of assets, loads the matching ones on worker threads and counts how many loads
 * hold each result. Start copies the matching entries and the loader under the mutex, so the
 * worker runs without touching shared state. The worker only collects keys, assets and error
 * texts; the first Wait, on the main thread, logs the errors and enters the assets in the held
 * map. Release takes those counts down again, and Clear empties the map when the runtime shuts
 * down.
 */
#include "platform/assets/AssetCatalogue.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"

namespace app {
namespace {

// One loaded asset and the number of finished loads that hold it; the entry is erased when that
// number reaches zero.
struct Held {
    std::shared_ptr<void> asset;
    int refs = 0;
};

struct State {
    std::mutex mutex;  // entries and loaders are read by loading threads
    std::filesystem::path file;
    std::vector<CatalogueEntry> entries;
    std::map<std::type_index, AssetCatalogue::RawLoader> loaders;
    std::map<std::string, Held> held;  // main thread only; key: type + address
};

// Never destroyed: handles in static objects may be released during exit.
State& S() {
    static State* s = new State;
    return *s;
}

// The type is part of the key, so one address loaded as two types gives two separate held assets.
// Addresses() cuts the text at the first '|' to get the address back.
std::string Key(std::type_index type, const std::string& address) {
    return std::string(type.name()) + "|" + address;
}

// The caller must already hold the mutex, which is not recursive, so this function must not lock
// it. The list is read again only when the resolved path differs from the remembered one.
const std::vector<CatalogueEntry>& EntriesLocked(State& s) {
    const std::filesystem::path file = Paths::Asset("catalogue.json");
    if (s.file == file) return s.entries;
    // Remembered before the file is read, so a missing or malformed file leaves an empty list and
    // is reported once, not at each lookup.
    s.file = file;
    s.entries.clear();
    if (!std::filesystem::exists(file)) return s.entries;
    Json doc;
    try {
        doc = ReadJsonFile(file);
        if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array())
            throw ContentError(file.string() + ": expected {\"assets\": [...]}");
    } catch (const std::exception& e) {
        Log::Error(std::string("AssetCatalogue: ") + e.what());
        return s.entries;
    }
    // A bad entry is skipped alone: the assets after it stay reachable.
    const Json& assets = doc["assets"];
    for (size_t i = 0; i < assets.size(); ++i) {
        const Json& a = assets[i];
        try {
            CatalogueEntry e;
            e.address = a.at("address").get<std::string>();
            e.path = a.at("path").get<std::string>();
            if (a.contains("labels")) e.labels = a["labels"].get<std::vector<std::string>>();
            // Reached only when address, path and labels have all been read, so no half-filled
            // entry gets into the list.
            s.entries.push_back(std::move(e));
        } catch (const std::exception& e) {
            Log::Error("AssetCatalogue: " + file.string() + ": assets[" + std::to_string(i) +
                       "] skipped: " + e.what());
        }
    }
    return s.entries;
}

// Runs during static initialisation. S() builds its state on first use, so this works whichever
// source file is initialised first.
const bool builtInLoaders = [] {
    AssetCatalogue::RegisterLoader<Template>(
        [](const std::string& path) { return std::make_shared<Template>(Template::Load(path)); });
    return true;
}();

}  // namespace

std::vector<std::string> AssetHandle::Addresses() const {
    std::vector<std::string> out;
    if (!state_) return out;
    for (const auto& k : state_->keys) out.push_back(k.substr(k.find('|') + 1));
    return out;
}

// A wait of zero seconds only polls. An operation that was never started has no valid future and
// reports false.
bool RawLoad::IsDone() const {
    return future_.valid() &&
           future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<std::shared_ptr<void>>& RawLoad::Wait() {
    static const std::vector<std::shared_ptr<void>> none;
    if (!future_.valid()) return none;
    const Result& r = future_.get();
    // Copies of an operation share this record, so a second Wait on any of them returns the same
    // list without counting the assets again.
    if (done_->taken) return done_->assets;
    // First wait (on the main thread): report, and hold what loaded.
    done_->taken = true;
    for (const auto& e : r.errors) Log::Error(e);
    State& s = S();
    for (size_t i = 0; i < r.keys.size(); ++i) {
        Held& h = s.held[r.keys[i]];
        // If another load already holds this key, its asset is kept and the new copy dropped, so
        // callers share one object. Two loads of "Sound/Pop" leave refs at 2, and both must be
        // released before the entry goes.
        if (!h.asset) h.asset = r.assets[i];
        ++h.refs;
        handle_.state_->keys.push_back(r.keys[i]);
        done_->assets.push_back(h.asset);
    }
    return done_->assets;
}

void AssetCatalogue::AddLoader(std::type_index type, RawLoader load) {
    std::lock_guard lock(S().mutex);
    S().loaders[type] = std::move(load);
}

const std::vector<CatalogueEntry>& AssetCatalogue::Entries() {
    std::lock_guard lock(S().mutex);
    return EntriesLocked(S());
}

std::vector<CatalogueEntry> AssetCatalogue::WithLabel(const std::string& label) {
    std::lock_guard lock(S().mutex);
    std::vector<CatalogueEntry> out;
    for (const auto& e : EntriesLocked(S()))
        if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) out.push_back(e);
    return out;
}

// Gives the first entry with this address. The pointer leads into the shared list, so it must not
// be kept across Clear or a change of assets folder.
const CatalogueEntry* AssetCatalogue::Find(const std::string& address) {
    for (const auto& e : Entries())
        if (e.address == address) return &e;
    return nullptr;
}

// Only the first key is used, and there must be one. Problems such as an unknown address or a type
// without a loader do not surface here: they travel in the result and are logged by Wait.
RawLoad AssetCatalogue::Start(std::type_index type, std::vector<std::string> keys, bool byLabel) {
    RawLoad op;
    op.handle_.state_ = std::make_shared<AssetHandle::State>();
    op.done_ = std::make_shared<RawLoad::Finished>();
    std::vector<CatalogueEntry> wanted;
    RawLoader loader;
    {
        std::lock_guard lock(S().mutex);
        for (const auto& e : EntriesLocked(S())) {
            const bool match = byLabel ? std::find(e.labels.begin(), e.labels.end(),
                                                   keys.front()) != e.labels.end()
                                       : e.address == keys.front();
            if (match) wanted.push_back(e);
        }
        if (auto it = S().loaders.find(type); it != S().loaders.end()) loader = it->second;
    }
    const std::string what = (byLabel ? "label \"" : "address \"") + keys.front() + "\"";
    // The async policy forces a separate thread. Dropping the last copy of such a future blocks
    // until the worker has finished, so discarding an operation early still waits for its load.
    op.future_ =
        std::async(std::launch::async, [type, wanted, loader, what] {
            RawLoad::Result r;
            if (wanted.empty()) r.errors.push_back("AssetCatalogue: nothing at " + what);
            if (!loader) {
                r.errors.push_back(std::string("AssetCatalogue: no loader for the type asked at ") +
                                   what);
                return r;
            }
            for (const auto& e : wanted) {
                std::shared_ptr<void> asset;
                try {
                    asset = loader(e.path);
                } catch (const std::exception& ex) {
                    r.errors.push_back("AssetCatalogue: " + e.address + ": " + ex.what());
                    continue;
                }
                if (!asset) {
                    r.errors.push_back("AssetCatalogue: " + e.address + " (" + e.path +
                                       ") did not load");
                    continue;
                }
                // Keys and assets are added in pairs, after the load has succeeded, because Wait
                // matches them by index.
                r.keys.push_back(Key(type, e.address));
                r.assets.push_back(std::move(asset));
            }
            return r;
        }).share();
    return op;
}

void AssetCatalogue::Release(const AssetHandle& handle) {
    if (!handle.IsValid()) return;
    // The flag is shared by all copies of the handle, so a second Release through any of them
    // returns early and cannot lower the counts twice.
    handle.state_->released = true;
    State& s = S();
    for (const auto& k : handle.state_->keys) {
        auto it = s.held.find(k);
        // A key may be gone already, since Clear empties the map without visiting handles. Erasing
        // drops only the catalogue's reference; a caller's own pointer keeps the asset alive.
        if (it != s.held.end() && --it->second.refs <= 0) s.held.erase(it);
    }
}

size_t AssetCatalogue::HeldCount() {
    return S().held.size();
}

// Forgetting the path makes the next lookup read the file again, even in the same folder.
// Registered loaders stay, so a later run can load without registering them anew.
void AssetCatalogue::Clear() {
    State& s = S();
    s.held.clear();
    std::lock_guard lock(s.mutex);
    s.file.clear();
    s.entries.clear();
}

}  // namespace app

#include "platform/runtime/RuntimeSystem.h"

namespace app {
namespace {
// Held assets belong to one run of the runtime.
class CatalogueRunSystem : public RuntimeSystem {
  public:
    int Order() const override { return 40; }
    void OnShutdown() override { AssetCatalogue::Clear(); }
};
// Initialising this constant performs the registration, in the same way as builtInLoaders above.
const bool catalogueRegistered = RuntimeSystems::Register<CatalogueRunSystem>();
}  // namespace
}  // namespace app
