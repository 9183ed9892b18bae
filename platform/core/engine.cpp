/*
 * Runs the frame loop and keeps the books it needs. A component enters through registerComponent,
 * waits in startCandidates_ until runStarts calls its Start, and is then called through the
 * callback lists. frame() goes through starts, fixed steps, Update, routines, LateUpdate and the
 * services' end of frame, then carries out due destroys. A destroyed component is marked and
 * queued; purgeDestroyed takes it out of the lists before the scenes free what was destroyed.
 * Starts and purges both sort by order_, the number given at registration.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/base/assert.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

namespace tl {

// Owns the coroutine frame behind handle: whoever destroys that frame early must null the handle,
// or the sweep in runRoutines would destroy it twice. Entries with dead set stay in the vector
// until that sweep.
struct Engine::RoutineEntry {
    RoutineId id;
    Component* owner;
    // Tells whether the owner still lives, so runRoutines need not read through owner, which may
    // point at freed memory by then.
    std::weak_ptr<char> ownerToken;
    Routine::Handle handle;
    double resumeAt = 0;
    double resumeAtReal = 0;
    int64_t minFrame = 0;
    bool dead = false;
};

struct Engine::DelayedDestroy {
    Ref<GameObject> object;
    double due;
};

static std::filesystem::path TemplatesDir(const EngineConfig& c) {
    return c.assetsDir / "templates";
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random(config_.seed),
      device(Log::main()),
      assets(*this),
      templates(TemplatesDir(config_)),
      scenes(*this) {
    Log& log = Log::main();
    // Applied in turn: the shipped defaults, the user's file if asked for, then the arguments.
    // setNetwork reads the outcome, so it has to come after all three.
    settings.loadDefaults(config_.assetsDir / "settings.json", log);
    if (config_.readUserSettings) settings.loadOverrides(Settings::userConfigPath(), log);
    for (const auto& a : config_.settingArgs) settings.applyArg(a, log);
    device.setNetwork(settings.getString("network", "auto"));
    device.setHeadless(config_.headless);
    if (!config_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(config_.dataDir, ec);
        prefs.open(config_.dataDir / "prefs.db", log);
    } else {
        prefs.open({}, log);
    }
}

Engine::~Engine() {
    // Scenes go while routines, prefs and services still exist, so teardown can use them. The
    // flush comes later, to take in what was stored meanwhile.
    scenes.unloadAll();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    prefs.flush();
    // Services go last-made first: the renderer may refer to the collision world.
    // A service going is no longer found by the ones still there.
    while (!serviceOrder_.empty()) {
        EngineSystem& last = *serviceOrder_.back();
        std::erase_if(services_, [&](const auto& entry) { return entry.second == &last; });
        serviceOrder_.pop_back();
    }
}

// Gives the component its place in creation order and files it in the lists its class needs. Its
// callbacks are held back until runStarts has set started_.
void Engine::registerComponent(Component* c) {
    c->order_ = nextComponentOrder_++;
    components_.add(c);
    if (ComponentList* list = classList(c->class_)) list->add(c);
    if (c->callbacks_ & kFixedUpdate) fixedUpdaters_.add(c);
    if (c->callbacks_ & kUpdate) updaters_.add(c);
    if (c->callbacks_ & kLateUpdate) lateUpdaters_.add(c);
    noteStartable(c);
}

void Engine::noteCallable(const Component* c) {
    if (c->callbacks_ & kFixedUpdate) fixedUpdaters_.noteCallable(c);
    if (c->callbacks_ & kUpdate) updaters_.noteCallable(c);
    if (c->callbacks_ & kLateUpdate) lateUpdaters_.noteCallable(c);
}

// One at a time, each from its class's list: a purge is most often a ring or two,
// and a whole scene's costs a search apiece.
void Engine::removeFromClassLists(const std::vector<Component*>& dead) {
    for (const Component* c : dead)
        if (ComponentList* list = classList(c->class_)) list->removeOne(c);
}

ComponentList* Engine::classList(const ClassInfo* cls) const {
    if (!cls || cls->index >= byClass_.size() || !byClass_[cls->index]) return nullptr;
    return byClass_[cls->index].get();
}

// Kept only for the classes asked after (the fish, the lure, what scripts name), made
// at the first asking from the walk it saves from then on: the rings and renderers
// made and dropped by the dozen a second are in no such list.
const ComponentList* Engine::instancesOf(std::string_view className) const {
    const ClassInfo* cls = Registry::instance().find(className);
    if (!cls) return nullptr;
    if (const ComponentList* list = classList(cls)) return list;
    // Makes room up to this index: if class 5 is the first asked after, six slots appear and the
    // other five stay null, which classList reads as not kept.
    if (cls->index >= byClass_.size()) byClass_.resize(cls->index + 1);
    auto list = std::make_unique<ComponentList>();
    for (size_t i = 0; i < components_.slots(); ++i)
        if (Component* c = components_.at(i); c && c->class_ == cls) list->add(c);
    byClass_[cls->index] = std::move(list);
    return byClass_[cls->index].get();
}

void Engine::noteStartable(Component* c) {
    if (!c->started_) startCandidates_.push_back(c);
}

// By index, and only the ones there when the pass began: a callback may add
// components, which wait for the next pass as they always have.
template <void (Component::*Call)()>
void Engine::runCallbacks(ComponentList& list) {
    const size_t n = list.slots();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.callableAt(i);
        if (!c) continue;
        // OnEnable has run and OnDisable not since: the same as isActiveAndEnabled
        // between callbacks, read from the component alone instead of its object too.
        TL_ASSERT(!c->started_ || c->enabledCalled_ == c->isActiveAndEnabled(),
                  "a started component's enable calls follow its object");
        if (c->started_ && c->enabledCalled_) (c->*Call)();
    }
}

void Engine::frame(float realDt) {
    ++loopIterations_;
    realDt = std::clamp(realDt, 0.0f, 1.0f / 3.0f);
    forEachService([&](EngineSystem& s) { s.tickAlways(realDt); });
    // Tested after tickAlways, so a service that pauses or resumes the application there takes
    // effect in this same pass. While paused, frameCount, the clocks, routines and delayed
    // destroys stand still; the loop count and tickAlways go on.
    if (quitRequested_ || applicationPaused()) return;

    time.frameCount++;
    time.unscaledDeltaTime = realDt;
    time.unscaledTime += realDt;
    time.deltaTime = realDt * time.timeScale;
    // Worked out now because fixedSteps overwrites time.time and time.deltaTime with its own
    // clock; the frame's values are put back after it.
    double frameTime = time.time + time.deltaTime;

    scenes.advanceBackgroundLoad();
    runStarts();
    fixedSteps();
    time.time = frameTime;
    time.deltaTime = realDt * time.timeScale;

    // A second pass, so components made or switched on during the fixed steps get Start before
    // this frame's Update.
    runStarts();
    runCallbacks<&Component::Update>(updaters_);
    runRoutines();
    runCallbacks<&Component::LateUpdate>(lateUpdaters_);
    // Before the engine's own endOfFrame, so objects due for destruction now are still there for
    // the services.
    forEachService([&](EngineSystem& s) { s.endOfFrame(); });
    input.endFrame();
    endOfFrame();
    prefs.tick(realDt);
    log().flushIfDue();
}

// Only components made or switched on since the last look are candidates, taken in
// the order they were made. One not ready yet (its object still inactive) is let go:
// it comes back when it is switched on.
void Engine::runStarts() {
    if (startCandidates_.empty()) return;
    // Taken first: a Start that switches objects on leaves them to the next call.
    startBatch_.swap(startCandidates_);
    std::sort(startBatch_.begin(), startBatch_.end(),
              [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    startBatch_.erase(std::unique(startBatch_.begin(), startBatch_.end()), startBatch_.end());
    for (Component* c : startBatch_) {
        if (!c->started_ && c->isActiveAndEnabled()) {
            // Set before Start, so noteStartable turns the component away if Start switches it off
            // and on.
            c->started_ = true;
            noteCallable(c);
            c->Start();
        }
    }
    startBatch_.clear();
}

// Runs as many whole steps as the scaled time saved up allows and carries the rest over. With a
// step of 0.02 and 0.05 s passed, two steps run and 0.01 stays in fixedAccumulator_.
void Engine::fixedSteps() {
    if (time.timeScale <= 0) return;
    fixedAccumulator_ += time.deltaTime;
    const double dt = time.fixedDeltaTime;
    int steps = 0;
    // The 1e-6 lets a step run when rounding has left the sum a hair below dt.
    while (fixedAccumulator_ + 1e-6 >= dt && steps < time.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= dt;
        fixedTime_ += dt;
        time.time = fixedTime_;
        time.deltaTime = time.fixedDeltaTime;
        time.inFixedStep = true;
        runCallbacks<&Component::FixedUpdate>(fixedUpdaters_);
        forEachService([&](EngineSystem& s) { s.afterFixedStep(); });
        time.inFixedStep = false;
        ++steps;
    }
    // A slow frame drops the time it cannot catch up instead of spiralling.
    if (steps == time.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, dt);
}

// Takes the coroutine over. An id comes back even when nothing is queued, and stopping such an id
// does nothing. A finished routine or a dead owner means no entry will own the frame, so it is
// destroyed here.
RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    RoutineId id = nextRoutine_++;
    if (!h) return id;
    if (h.done() || !owner.alive()) {
        h.destroy();
        return id;
    }
    RoutineEntry e{id, &owner, owner.token(), h};
    stampWait(e);
    routines_.push_back(std::move(e));
    return id;
}

// Turns a newly asked wait into deadlines; clearing fresh keeps a later call from pushing them
// back. With time.time at 10, a wait of 2 seconds sets resumeAt to 12, while other kinds of wait
// set it to 10.
void Engine::stampWait(RoutineEntry& r) {
    auto& p = r.handle.promise();
    if (!p.fresh) return;
    p.fresh = false;
    // The next frame at the earliest: a routine started by Update in frame 7 gets 8, so that
    // frame's runRoutines passes it by.
    r.minFrame = time.frameCount + 1;
    r.resumeAt = time.time + (p.wait.kind == RoutineWait::Kind::Seconds ? p.wait.seconds : 0);
    r.resumeAtReal =
        time.unscaledTime + (p.wait.kind == RoutineWait::Kind::RealSeconds ? p.wait.seconds : 0);
}

void Engine::stopRoutine(RoutineId id) {
    // Marked, not destroyed: a routine may stop itself, and destroying a coroutine while it runs
    // is undefined. The sweep frees it.
    for (auto& r : routines_)
        if (r.id == id) r.dead = true;
}

// destroyNow frees the coroutine frames at once, so the caller must not be running inside one of
// them. Otherwise the entries are marked for the sweep.
void Engine::stopRoutines(const Component& owner, bool destroyNow) {
    for (auto& r : routines_) {
        if (r.owner != &owner || r.dead) continue;
        r.dead = true;
        if (destroyNow && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

// Resumes each routine whose wait is over, once a frame at most. Entries are marked dead during
// the walk and erased after it, so an index keeps meaning the same entry.
void Engine::runRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* r = &routines_[i];
        if (r->dead || r->ownerToken.expired()) {
            r->dead = true;
            continue;
        }
        if (time.frameCount < r->minFrame) continue;
        const RoutineWait& w = r->handle.promise().wait;
        bool ready = true;
        if (w.kind == RoutineWait::Kind::Seconds) ready = time.time + 1e-6 >= r->resumeAt;
        if (w.kind == RoutineWait::Kind::RealSeconds)
            ready = time.unscaledTime + 1e-6 >= r->resumeAtReal;
        if (w.kind == RoutineWait::Kind::Until) ready = !w.until || w.until();
        if (!ready) continue;
        // Copied out, because r dangles if the routine starts another and routines_ has to grow.
        Routine::Handle h = r->handle;
        h.resume();
        r = &routines_[i];  // the routine may have started others
        if (h.done())
            r->dead = true;
        else
            stampWait(*r);
    }
    for (auto& r : routines_)
        if (r.dead && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& r) { return r.dead; }),
                    routines_.end());
}

void Engine::endOfFrame() {
    for (Scene* s : loadedScenes()) s->framesRun_++;
    bool any = false;
    for (auto& d : destroys_) {
        if (time.time + 1e-6 >= d.due) {
            if (GameObject* go = d.object.get()) go->destroyNow();
            d.object.reset();
            any = true;
        }
    }
    if (any)
        destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(),
                                       [](const DelayedDestroy& d) { return !d.object; }),
                        destroys_.end());
    // After the due destroys, so their components are forgotten in this frame, and before a
    // pending scene load changes what is loaded.
    if (purgeDue_) purgeDestroyed();
    scenes.applyPendingLoad();
}

void Engine::purgeDestroyed() {
    purgeDue_ = false;
    if (!destroyedComponents_.empty()) {
        auto& d = destroyedComponents_;
        // In ByOrder's order, each component's order read once: a scene's teardown
        // leaves thousands, scattered in memory, that a sort would read again and
        // again.
        std::vector<std::pair<uint64_t, Component*>> keyed;
        keyed.reserve(d.size());
        // Reads order_ from components already destroyed, so their memory must last until here.
        // That is why freeDestroyed comes last, once the lists have let go.
        for (Component* c : d) keyed.emplace_back(c->order_, c);
        std::sort(keyed.begin(), keyed.end());
        keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
        d.resize(keyed.size());
        for (size_t i = 0; i < keyed.size(); ++i) d[i] = keyed[i].second;
        std::erase_if(startCandidates_, [&d](const Component* c) {
            return std::binary_search(d.begin(), d.end(), c, ComponentList::ByOrder);
        });
        for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
            list->remove(d);
        removeFromClassLists(d);
        d.clear();
    }
    for (Scene* s : loadedScenes()) s->freeDestroyed();
}

// The parent's scene is used, else the active one, else the persistent one, so objects can be made
// with no scene active. Both Instantiate forms choose alike.
GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? &parent->gameObject().scene() : scenes.activeScene();
    if (!scene) scene = &scenes.persistentScene();
    GameObject* go = scene->createObject(std::move(name));
    if (parent) go->transform().SetParent(parent, false);
    go->refreshActive();
    return go;
}

GameObject* Engine::Instantiate(const TemplateRef& t, Transform* parent) {
    if (!t) return nullptr;
    Scene* scene = parent ? &parent->gameObject().scene() : scenes.activeScene();
    if (!scene) scene = &scenes.persistentScene();
    GameObject* go = BuildTemplate(*this, *scene, *t.data, parent);
    WakeObjects(*go);
    return go;
}

GameObject* Engine::Instantiate(const TemplateRef& t, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    if (!t) return nullptr;
    Scene* scene = parent ? &parent->gameObject().scene() : scenes.activeScene();
    if (!scene) scene = &scenes.persistentScene();
    GameObject* go = BuildTemplate(*this, *scene, *t.data, parent);
    // Placed before WakeObjects, so code run by the waking finds the object already in position.
    go->transform().setPosition(position);
    go->transform().setRotation(rotation);
    WakeObjects(*go);
    return go;
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed()) return;
    // Queued even without a delay, for endOfFrame to carry out. At time 10 a delay of 1.5 is due
    // at 11.5; a negative delay counts as 0.
    destroys_.push_back({object, time.time + std::max(0.0f, delay)});
}

// Takes effect at once, unlike the object form, though the lists keep the pointer until the next
// purge. destroyed_ is set before OnDestroy, so a second Destroy from inside that callback returns
// straight away.
void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->runDisable();
    c->destroyed_ = true;
    ++c->gameObject().componentsVersion_;
    noteDestroyed(c);
    if (c->awoken_) c->OnDestroy();
    // Passes false because the call may come from one of this component's own routines, whose
    // frame must outlive it.
    stopRoutines(*c, false);
    c->invalidate();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (&root->scene() == &scenes.persistentScene()) return;
    root->moveToScene(scenes.persistentScene());
}

LoadedScenes Engine::loadedScenes() const {
    LoadedScenes out;
    if (Scene* a = scenes.activeScene()) out.scenes[out.count++] = a;
    out.scenes[out.count++] = &const_cast<SceneManager&>(scenes).persistentScene();
    return out;
}

bool Engine::LiveInstanceOf(const Component* c, std::string_view className) {
    return c && !c->destroyed_ && c->class_ && c->class_->name == className &&
           c->isActiveAndEnabled();
}

Component* Engine::findComponent(std::string_view className, int index) const {
    const ComponentList* list = instancesOf(className);
    for (size_t i = 0; list && i < list->slots(); ++i) {
        Component* c = list->at(i);
        // Short-circuiting lowers index for live matches only: with index 1, the first live one
        // brings it to 0 and the second is returned.
        if (LiveInstanceOf(c, className) && index-- == 0) return c;
    }
    return nullptr;
}

std::vector<Component*> Engine::findComponents(std::string_view className) const {
    std::vector<Component*> out;
    const ComponentList* list = instancesOf(className);
    for (size_t i = 0; list && i < list->slots(); ++i)
        if (LiveInstanceOf(list->at(i), className)) out.push_back(list->at(i));
    return out;
}

size_t Engine::liveObjectCount() const {
    size_t n = 0;
    for (Scene* s : loadedScenes()) n += s->objectCount();
    return n;
}

void Engine::broadcastPause(bool paused) {
    // A copy, so callbacks may make or destroy components during the walk; destroyed_ is tested
    // afresh for each.
    std::vector<Component*> comps = components_.live();
    for (Component* c : comps)
        if (!c->destroyed_ && c->awoken_) c->OnApplicationPause(paused);
    forEachService([&](EngineSystem& s) { s.onApplicationPause(paused); });
}

// Reasons are bits, and only a change between none and some is broadcast. With advert (1) and
// focus (2) both set the mask is 3; clearing focus leaves 1, so the application stays paused
// without a call.
void Engine::setPaused(PauseReason reason, bool on) {
    bool was = applicationPaused();
    if (on)
        pauseReasons_ |= reason;
    else
        pauseReasons_ &= ~static_cast<unsigned>(reason);
    bool now = applicationPaused();
    if (was == now) return;
    if (now) prefs.flush();
    broadcastPause(now);
}

void Engine::setFocus(bool focused) {
    std::vector<Component*> comps = components_.live();
    for (Component* c : comps)
        if (!c->destroyed_ && c->awoken_) c->OnApplicationFocus(focused);
    // Leaving the window is leaving the game, as switching apps is on a phone.
    setPaused(PauseFocus, !focused);
}

void Engine::quit() {
    if (quitRequested_) return;
    std::vector<Component*> comps = components_.live();
    for (Component* c : comps)
        if (!c->destroyed_ && c->awoken_) c->OnApplicationQuit();
    quitRequested_ = true;
    device.requestQuit();
    // Comes last, so what OnApplicationQuit stored is written too.
    prefs.flush();
}

}  // namespace tl
