#include "platform/core/asset_ref.h"

#include "platform/core/worker_threads.h"

namespace tl {

std::map<std::type_index, std::vector<AssetLibrary::Factory>>& AssetLibrary::factories() {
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
    auto key = std::make_pair(type, name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (auto it = making_.find(key); it != making_.end()) {
        auto asset = it->second.get();
        making_.erase(it);
        if (asset) cache_[key] = asset;
        return asset;
    }
    auto f = factories().find(type);
    if (f == factories().end()) return nullptr;
    auto asset = make(f->second, engine_, name);
    if (asset) cache_[key] = asset;
    return asset;
}

void AssetLibrary::prefetchRaw(std::type_index type, const std::string& name) {
    Key key(type, name);
    if (cache_.count(key) || making_.count(key)) return;
    auto f = factories().find(type);
    if (f == factories().end()) return;
    making_[key] = std::async(kWorkerLaunch, [kind = f->second, &engine = engine_, name] {
        return make(kind, engine, name);
    });
}

}  // namespace tl
