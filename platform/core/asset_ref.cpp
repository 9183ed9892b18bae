#include "platform/core/asset_ref.h"

namespace tl {

std::map<std::type_index, AssetLibrary::Factory>& AssetLibrary::factories() {
    static std::map<std::type_index, Factory> f;
    return f;
}

std::shared_ptr<void> AssetLibrary::getRaw(std::type_index type, const std::string& name) {
    auto key = std::make_pair(type, name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto f = factories().find(type);
    if (f == factories().end()) return nullptr;
    auto asset = f->second(engine_, name);
    if (asset) cache_[key] = asset;
    return asset;
}

}  // namespace tl
