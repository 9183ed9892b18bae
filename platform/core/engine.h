// The engine of one run: time, input, saves, settings, scenes and the frame loop
// that calls every component in the order the game relies on. Nothing here is
// global; tests make as many engines as they like.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component_list.h"
#include "platform/core/engine_system.h"
#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene_manager.h"
#include "platform/core/settings.h"
#include "platform/core/template_library.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs_store.h"

namespace tl {

class Component;
class GameObject;
class Scene;
class Transform;
struct TemplateRef;

// The active scene (when there is one) and the persistent one, walked every frame:
// kept in place rather than in a vector made for each walk.
struct LoadedScenes {
    Scene* scenes[2] = {};
    size_t count = 0;
    Scene* const* begin() const { return scenes; }
    Scene* const* end() const { return scenes + count; }
};

struct EngineConfig {
    float frameDt = 1.0f / 60.0f;  // headless frame time
    uint64_t seed = 1;
    std::filesystem::path dataDir;  // empty: an in-memory store, no log file
    std::filesystem::path assetsDir = TL_ASSETS_DIR;
    bool headless = true;
    std::vector<std::string> settingArgs;  // "KEY=VALUE"
    bool readUserSettings = false;
};

class Engine {
    EngineConfig config_;  // first: the members below are made from it

public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Time time;
    Random random;
    Input input;
    Settings settings;
    PrefsStore prefs;
    Device device;
    AssetLibrary assets;
    TemplateLibrary templates;
    SceneManager scenes;
    Log& log() const { return Log::main(); }

    template <class S>
    S& service() {
        if (S* found = findService<S>()) return *found;
        auto s = std::make_unique<S>(*this);
        S* raw = s.get();
        services_.push_back({&typeid(S), raw});
        serviceOrder_.push_back(std::move(s));
        return *raw;
    }
    template <class S>
    S* findService() const {
        // A handful of entries, looked through twice: by the address of the type's
        // std::type_info first (one record per type in a program, so this finds it
        // without a string compare), then by std::type_info's own equality, which a
        // second record of the same type from another shared library meets by name.
        const std::type_info& type = typeid(S);
        for (const auto& [t, s] : services_)
            if (t == &type) return static_cast<S*>(s);
        for (const auto& [t, s] : services_)
            if (*t == type) return static_cast<S*>(s);
        return nullptr;
    }

    // One frame of the loop with this much real time passed (capped at 1/3 s).
    void frame(float realDt);
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame(config_.frameDt);
    }
    int64_t loopIterations() const { return loopIterations_; }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Placed at the template's own placement, or as a child of parent.
    GameObject* Instantiate(const TemplateRef& t, Transform* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& t, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    LoadedScenes loadedScenes() const;
    // The n-th live, active and enabled instance of a class, in creation order.
    Component* findComponent(std::string_view className, int index = 0) const;
    /// Every one of them, in creation order: one walk, where asking for each by its
    /// index walks the list again per instance.
    std::vector<Component*> findComponents(std::string_view className) const;
    size_t liveObjectCount() const;

    // Application state as a phone reports it.
    enum PauseReason : unsigned { PauseAdvert = 1, PauseFocus = 2 };
    void setPaused(PauseReason reason, bool on);
    bool applicationPaused() const { return pauseReasons_ != 0; }
    void setFocus(bool focused);
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Component bookkeeping (called by GameObject).
    void registerComponent(Component* c);
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner, bool destroyNow);
    // Forgets destroyed components and frees destroyed objects' memory.
    void purgeDestroyed();
    // Something was destroyed: the end of the frame purges.
    void notePurgeDue() { purgeDue_ = true; }
    // The component may be ready to start: it was made, switched on, or its object
    // went active. Only such components are looked at for Start, so hidden panels
    // cost nothing while they wait.
    void noteStartable(Component* c);
    // A component started or was switched on or off: its entries in the callback lists.
    void noteCallable(const Component* c);
    // Destroyed: the next purge forgets it (by pointer, without reading it).
    void noteDestroyed(Component* c) {
        destroyedComponents_.push_back(c);
        purgeDue_ = true;
    }
    void notifySceneUnloaded(Scene& s) {
        forEachService([&](EngineSystem& sys) { sys.onSceneUnloaded(s); });
    }

private:
    static bool LiveInstanceOf(const Component* c, std::string_view className);
    // By index: a service may create another service while it is being called.
    template <class F>
    void forEachService(F f) {
        for (size_t i = 0; i < serviceOrder_.size(); ++i) f(*serviceOrder_[i]);
    }
    struct RoutineEntry;
    struct DelayedDestroy;
    void runStarts();
    void fixedSteps();
    template <void (Component::*Call)()>
    void runCallbacks(ComponentList& list);
    void removeFromClassLists(const std::vector<Component*>& dead);
    const ComponentList* instancesOf(std::string_view className) const;
    ComponentList* classList(const ClassInfo* cls) const;  // null: not kept
    void runRoutines();
    void endOfFrame();
    void stampWait(RoutineEntry& r);
    void broadcastPause(bool paused);

    std::vector<std::pair<const std::type_info*, EngineSystem*>> services_;
    std::vector<std::unique_ptr<EngineSystem>> serviceOrder_;
    ComponentList components_;
    // Components that may have become ready to start since the last look, any order,
    // possibly twice; runStarts takes them in the order they were made.
    std::vector<Component*> startCandidates_, startBatch_;
    std::vector<Component*> destroyedComponents_;  // since the last purge
    uint64_t nextComponentOrder_ = 0;
    // The ones whose class overrides each callback, subsets of components_ in its
    // order: a walk costs only the components that have the callback.
    ComponentList fixedUpdaters_, updaters_, lateUpdaters_;
    // Every component of a class that has been asked after, in the order they were
    // made, at the class's index: its instances are found without walking every
    // component (the autoplay angler looks over the fish at every frame it spends
    // choosing). Made when first asked for, hence mutable.
    mutable std::vector<std::unique_ptr<ComponentList>> byClass_;
    bool purgeDue_ = false;  // something was destroyed since the last purge
    std::vector<RoutineEntry> routines_;
    std::vector<DelayedDestroy> destroys_;
    double fixedAccumulator_ = 0;
    double fixedTime_ = 0;
    RoutineId nextRoutine_ = 1;
    unsigned pauseReasons_ = 0;
    bool quitRequested_ = false;
    int64_t loopIterations_ = 0;
};

}  // namespace tl
