/*
 * Loads scenes by name, at once or in the background, and swaps the active one. Load calls only
 * record a request or start a parse; advanceBackgroundLoad builds a few roots per call, and
 * applyPendingLoad makes the switch. Both routes end in activate, which tears down the old scene
 * before waking the new one. A second, persistent scene is kept beside the active one and is
 * emptied only by unloadAll.
 */
#include "platform/core/scene_manager.h"

#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/json_error.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_plan.h"
#include "platform/core/worker_threads.h"

namespace tl {

using nlohmann::json;

// Members are destroyed in reverse order, so the builder goes before the scene, plan and document
// it refers to.
struct SceneManager::Async {
    std::string name;
    int buildIndex;
    std::shared_ptr<AsyncOperation> op;
    std::future<std::shared_ptr<const SceneDocument>> parsed;
    std::shared_ptr<const SceneDocument> doc;
    // The plan the builder walks, kept by the load itself: the document's own may
    // be read again meanwhile, should a template change.
    std::shared_ptr<const ScenePlan> plan;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SceneBuilder> builder;
    bool ready = false;  // built; activates at the end of the frame
};

static json ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw LoadError(file.string() + ": cannot open scene file");
    std::stringstream ss;
    ss << in.rdbuf();
    // The text is kept beside the parse because DescribeJsonError needs it along with the
    // exception.
    std::string text = ss.str();
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw LoadError(file.string() + ": " + DescribeJsonError(e, text));
    }
}

// A cached document with the write time and size its file had when it was read.
struct SceneManager::Parsed {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::shared_ptr<const SceneDocument> doc;
};

static std::shared_ptr<const SceneDocument> ReadDocument(const std::filesystem::path& file,
                                                         bool kept) {
    auto doc = std::make_shared<SceneDocument>();
    doc->root = std::make_shared<const json>(ParseFile(file));
    doc->kept = kept;
    return doc;
}

// A headless run keeps the documents it parsed and their plans: the bot and the
// driver load the same few scenes hundreds of times. A window does not, for the
// memory; a file written since is parsed again.
std::shared_ptr<const SceneDocument> SceneManager::document(const std::filesystem::path& file) {
    if (!engine_.config().headless) return ReadDocument(file, false);
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    if (ec) return ReadDocument(file, false);  // for its error
    Parsed& p = parsed_[file.string()];
    // Either difference causes a new parse, so an edit within the clock's resolution is still
    // noticed if it changes the length.
    if (!p.doc || p.written != written || p.size != size)
        p = {written, size, ReadDocument(file, true)};
    return p.doc;
}

// After a build from the description without a fault; a plan read before the
// templates changed is read again.
void SceneManager::plan(const SceneDocument& doc, const std::string& file) {
    // A document that is not kept serves one load, so a plan for it would never be used again.
    if (doc.kept && (!doc.plan || !doc.plan->current(engine_)))
        doc.plan = ScenePlan::Make(engine_, doc.root, file);
}

static bool Planned(const SceneDocument& doc, const Engine& engine) {
    return doc.plan && doc.plan->current(engine);
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {
    // This scene never passes through activate, so it is marked live here.
    persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

std::filesystem::path SceneManager::sceneFile(std::string_view name) const {
    return engine_.config().assetsDir / "scenes" / (std::string(name) + ".json");
}

void SceneManager::loadBuildOrder() {
    auto file = engine_.config().assetsDir / "scenes" / "build.json";
    json j = ParseFile(file);
    // Takes {"scenes": [...]} or a bare list. A name's position is its build index: in ["Menu",
    // "Lake"], "Lake" is 1.
    const json* list = j.is_object() && j.contains("scenes") ? &j["scenes"] : &j;
    if (!list->is_array()) throw LoadError(file.string() + ": expected {\"scenes\": [names]}");
    buildOrder_.clear();
    for (auto& n : *list) {
        if (!n.is_string()) throw LoadError(file.string() + ": scene names are strings");
        buildOrder_.push_back(n.get<std::string>());
    }
}

int SceneManager::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildOrder_.size(); ++i)
        if (buildOrder_[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    // A scene missing from the build order still loads if its file exists; its build index is then
    // -1.
    if (buildIndexOf(name) < 0 && !std::filesystem::exists(sceneFile(name))) {
        engine_.log().error("scene '" + std::string(name) + "' is not in the build order");
        return;
    }
    // Only noted here, so the caller's own objects are not destroyed under it. A second call
    // before applyPendingLoad replaces the first.
    requested_ = true;
    requestedName_ = name;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) {
        engine_.log().error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(buildOrder_[buildIndex]);
}

void SceneManager::ReloadActiveScene() {
    if (active_) LoadScene(active_->name());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndexOf(name) < 0 && !std::filesystem::exists(sceneFile(name))) {
        engine_.log().error("scene '" + std::string(name) + "' is not in the build order");
        op->failed = true;
        return op;
    }
    async_ = std::make_unique<Async>();
    async_->name = name;
    async_->buildIndex = buildIndexOf(name);
    async_->op = op;
    auto file = sceneFile(name);
    // A window parses beside the game; a headless run parses at its next frame, so
    // that the frame a load lands on does not hang on how fast the machine is.
    if (engine_.config().headless || !kWorkerThreads)
        async_->parsed = std::async(std::launch::deferred, [this, file] { return document(file); });
    else
        async_->parsed =
            std::async(std::launch::async, [file] { return ReadDocument(file, false); });
    return op;
}

void SceneManager::discardAsync() {
    if (!async_) return;
    // Half-built objects are registered with the engine; take them down properly.
    if (async_->scene) {
        // The roots are copied first because destroyNow can change the list being walked.
        for (GameObject* r : std::vector<GameObject*>(async_->scene->roots())) r->destroyNow();
        engine_.purgeDestroyed();
    }
    // After get the future is no longer valid, so this waits only when the load is dropped before
    // its document was collected.
    if (async_->parsed.valid()) async_->parsed.wait();
    async_.reset();
}

void SceneManager::advanceBackgroundLoad() {
    if (!async_ || async_->ready) return;
    Async& a = *async_;
    try {
        if (!a.builder) {
            // A deferred future reports deferred, not timeout, so a headless run passes this line
            // and parses inside get.
            if (a.parsed.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
            a.doc = a.parsed.get();
            a.scene = std::make_unique<Scene>(engine_, a.name, a.buildIndex);
            a.builder = std::make_unique<SceneBuilder>(engine_, *a.scene);
            if (Planned(*a.doc, engine_)) {
                a.plan = a.doc->plan;
                a.builder->beginScene(*a.plan, sceneFile(a.name).string());
            } else {
                a.builder->beginScene(*a.doc->root, sceneFile(a.name).string());
            }
            a.op->progress = 0.1f;
            return;
        }
        // A few roots a frame keeps the loading bar moving on a slow machine.
        for (int i = 0; i < 4 && a.builder->buildNextRoot(); ++i) {
        }
        size_t total = std::max<size_t>(1, a.builder->rootCount());
        // The bar runs from 0.1 to 0.9 while roots are built. Ten roots take three calls: after 4
        // it shows 0.42, after 8 it shows 0.74, and after 10 it shows 0.9. The minimum of 1 for
        // total avoids dividing by zero in an empty scene.
        a.op->progress = 0.1f + 0.8f * static_cast<float>(a.builder->rootsBuilt()) / total;
        if (a.builder->rootsBuilt() >= a.builder->rootCount()) {
            a.builder->finish();
            if (!Planned(*a.doc, engine_)) plan(*a.doc, sceneFile(a.name).string());
            a.op->progress = 0.9f;
            a.ready = true;
        }
    } catch (const LoadError& e) {
        engine_.log().error(e.what());
        a.op->failed = true;
        a.op->isDone = true;
        loadError_ = e.what();
        // Comes last because it frees the Async that a refers to.
        discardAsync();
    }
}

std::unique_ptr<Scene> SceneManager::buildScene(const std::string& name, const SceneDocument& doc) {
    auto scene = std::make_unique<Scene>(engine_, name, buildIndexOf(name));
    const std::string file = sceneFile(name).string();
    try {
        if (Planned(doc, engine_)) {
            // Its own reference keeps the plan alive during the build, even if doc.plan is
            // replaced.
            const std::shared_ptr<const ScenePlan> kept = doc.plan;
            BuildSceneObjects(engine_, *scene, *kept, file);
        } else {
            BuildSceneObjects(engine_, *scene, *doc.root, file);
            plan(doc, file);
        }
    } catch (...) {
        // The rethrow frees the local scene, so its objects are destroyed and purged while it
        // still exists.
        for (GameObject* r : std::vector<GameObject*>(scene->roots())) r->destroyNow();
        engine_.purgeDestroyed();
        throw;
    }
    return scene;
}

void SceneManager::applyPendingLoad() {
    if (requested_) {
        // Cleared before loading, so a LoadScene call from an object waking in the new scene is
        // kept for the next pass. A direct request also drops any background load, even a finished
        // one.
        requested_ = false;
        discardAsync();
        try {
            loadNow(requestedName_);
        } catch (const LoadError& e) {
            engine_.log().error(e.what());
            loadError_ = e.what();
        }
        return;
    }
    if (async_ && async_->ready) {
        // Moved out first, so a background load started while the new scene wakes gets an empty
        // async_ to fill.
        auto a = std::move(async_);
        activate(std::move(a->scene));
        a->op->progress = 1.0f;
        a->op->isDone = true;
    }
}

void SceneManager::loadNow(std::string_view name) {
    // Copied because name views requestedName_, which a waking object may overwrite through
    // LoadScene.
    std::string n(name);
    const auto doc = document(sceneFile(n));
    // The new scene is built in full before activate touches the old one, so a failed load leaves
    // the current scene running.
    activate(buildScene(n, *doc));
}

void SceneManager::activate(std::unique_ptr<Scene> next) {
    if (active_) {
        for (GameObject* r : std::vector<GameObject*>(active_->roots())) r->destroyNow();
        engine_.purgeDestroyed();
        // Sent when the old objects are gone but the Scene itself still exists, since listeners
        // receive a reference to it.
        engine_.notifySceneUnloaded(*active_);
        active_.reset();
    }
    // Runs after the teardown, so preferences written by objects as they are destroyed are
    // included.
    engine_.prefs.flush();
    active_ = std::move(next);
    active_->live_ = true;
    // active_ and live_ are already set, so waking objects see their own scene as the active one.
    // Roots they create are not in the copy and are not woken by this loop.
    for (GameObject* r : std::vector<GameObject*>(active_->roots())) WakeObjects(*r);
}

// Destroys the active scene's objects before the persistent ones. The persistent Scene itself
// stays, empty, while the active one is released after the purge.
void SceneManager::unloadAll() {
    discardAsync();
    if (active_) {
        for (GameObject* r : std::vector<GameObject*>(active_->roots())) r->destroyNow();
    }
    for (GameObject* r : std::vector<GameObject*>(persistent_->roots())) r->destroyNow();
    engine_.purgeDestroyed();
    active_.reset();
}

}  // namespace tl
