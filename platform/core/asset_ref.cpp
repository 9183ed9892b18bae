/*
 * Finds or makes shared assets by type and name. A request looks in the cache first, then among
 * running prefetches, then tries the type's factories in the order they were registered. A
 * prefetch leaves a future in making_, which the next getRaw for that name moves into cache_.
 * Failures are not cached, so a later request tries again.
 */
#include "platform/core/asset_ref.h"

#include "platform/core/worker_threads.h"

namespace tl {

std::map<std::type_index, std::vector<AssetLibrary::Factory>>& AssetLibrary::factories() {
    // Built on first use, so factories can register during static initialisation in whatever order
    // modules start.
    static std::map<std::type_index, std::vector<Factory>> f;
    return f;
}

std::shared_ptr<void> AssetLibrary::make(const std::vector<Factory>& kind, Engine& engine,
                                         const std::string& name) {
    for (const Factory& factory : kind)
        if (auto asset = factory(engine, name)) return asset;
    return nullptr;
}

std::shared_ptr<void> AssetLibrary::getRaw(std::type_index type, const std::string& name) {
    Named& named = cache_[type];
    if (auto it = named.find(std::string_view(name)); it != named.end()) return it->second;
    Key key(type, name);
    if (auto it = making_.find(key); it != making_.end()) {
        // Waits if the worker is still busy; a future yields its result once, so the entry goes.
        auto asset = it->second.get();
        making_.erase(it);
        if (asset) named[name] = asset;
        return asset;
    }
    auto f = factories().find(type);
    if (f == factories().end()) return nullptr;
    auto asset = make(f->second, engine_, name);
    if (asset) named[name] = asset;
    return asset;
}

void AssetLibrary::prefetchRaw(std::type_index type, const std::string& name) {
    Key key(type, name);
    if (auto it = cache_.find(type); it != cache_.end() && it->second.count(name)) return;
    if (making_.count(key)) return;
    auto f = factories().find(type);
    if (f == factories().end()) return;
    making_[key] = std::async(kWorkerLaunch, [kind = f->second, &engine = engine_, name] {
        return make(kind, engine, name);
    });
}

}  // namespace tl
