// Shared assets named in data (materials, meshes, textures, clips, sprites). Each
// asset kind has factories that make an asset from its name (the engine's own, and
// any a game adds for its art); the engine keeps one copy per name.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tl {

class Engine;

template <class T>
struct AssetRef {
    std::string name;
    std::shared_ptr<T> ptr;
    T* get() const { return ptr.get(); }
    T* operator->() const { return ptr.get(); }
    explicit operator bool() const { return ptr != nullptr; }
};

class AssetLibrary {
public:
    using Factory = std::function<std::shared_ptr<void>(Engine&, const std::string& name)>;

    // Called at static initialisation of the module that makes the kind. A kind may
    // have several factories, each knowing names of its own (a factory gives null
    // for a name it does not know): the first that makes the name makes the asset.
    template <class T>
    static void registerFactory(std::function<std::shared_ptr<T>(Engine&, const std::string&)> f) {
        factories()[typeid(T)].push_back([f](Engine& e, const std::string& n) {
            return std::static_pointer_cast<void>(f(e, n));
        });
    }

    explicit AssetLibrary(Engine& engine) : engine_(engine) {}

    // Null when the kind has no factory or the factory knows no such name.
    template <class T>
    std::shared_ptr<T> get(const std::string& name) {
        return std::static_pointer_cast<T>(getRaw(typeid(T), name));
    }
    template <class T>
    void put(const std::string& name, std::shared_ptr<T> asset) {
        cache_[typeid(T)][name] = std::static_pointer_cast<void>(asset);
    }

    std::shared_ptr<void> getRaw(std::type_index type, const std::string& name);

    // Starts making an asset that takes long to make on a worker thread, so that it
    // is ready by the time a scene names it; get() waits for it if it is not. Only
    // for kinds whose factory does not touch the engine (generated sounds).
    template <class T>
    void prefetch(const std::string& name) {
        prefetchRaw(typeid(T), name);
    }
    void prefetchRaw(std::type_index type, const std::string& name);

private:
    using Key = std::pair<std::type_index, std::string>;
    // Names are looked up as they stand in the data, without a copy made to look.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view n) const { return std::hash<std::string_view>()(n); }
    };
    using Named = std::unordered_map<std::string, std::shared_ptr<void>, NameHash, std::equal_to<>>;
    static std::map<std::type_index, std::vector<Factory>>& factories();
    // Null when no factory of the kind knows the name.
    static std::shared_ptr<void> make(const std::vector<Factory>& kind, Engine& engine,
                                      const std::string& name);
    Engine& engine_;
    // Looked up for every asset field of every object a scene builds.
    std::unordered_map<std::type_index, Named> cache_;
    // Last: going, the library first waits for what is still being made.
    std::map<Key, std::future<std::shared_ptr<void>>> making_;
};

}  // namespace tl
