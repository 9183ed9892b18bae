// Scene loading by name, by build index and in the background. A load requested
// during a frame takes effect at the end of that frame.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/async_operation.h"

namespace tl {

class Engine;
class Scene;
class ScenePlan;
struct PendingBuild;

// A scene file as read: its description and, once it was built without a fault,
// its plan (kept only while the description is).
struct SceneDocument {
    std::shared_ptr<const nlohmann::json> root;
    bool kept = false;  // kept for later loads, so worth a plan
    mutable std::shared_ptr<const ScenePlan> plan;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Reads assets/scenes/build.json; a missing or bad file is a load error.
    void loadBuildOrder();
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    int buildIndexOf(std::string_view name) const;

    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }

    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    void ReloadActiveScene();
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    bool loadPending() const { return requested_ || async_ != nullptr; }

    // Loads and activates a scene at once, outside any frame (start-up, tests).
    void loadNow(std::string_view name);
    // Frame loop hooks.
    void advanceBackgroundLoad();
    void applyPendingLoad();
    void unloadAll();

    std::filesystem::path sceneFile(std::string_view name) const;
    // The last scene file that failed to load during a frame, for a loud exit.
    const std::string& loadError() const { return loadError_; }

private:
    void activate(std::unique_ptr<Scene> next);
    void discardAsync();
    std::unique_ptr<Scene> buildScene(const std::string& name, const SceneDocument& doc);
    std::shared_ptr<const SceneDocument> document(const std::filesystem::path& file);
    void plan(const SceneDocument& doc, const std::string& file);

    Engine& engine_;
    std::vector<std::string> buildOrder_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string loadError_;
    bool requested_ = false;
    std::string requestedName_;
    struct Async;
    std::unique_ptr<Async> async_;
    struct Parsed;
    std::map<std::string, Parsed> parsed_;
};

}  // namespace tl
