// Turns scene and template descriptions into objects.
//
// Format (one object):
//   { "name": "Angler", "tag": "Player", "layer": 0, "active": true,
//     "position": [0, 1, 0], "rotation": [pitch, yaw, roll], "scale": [1, 1, 1],
//     "template": "Ripple",                // start from a template, then apply the rest
//     "components": [ { "type": "FisherScript", "enabled": true, "gravity": 20, ... } ],
//     "override": { "Rod/Tip": { "MeshRenderer": { "material": "rod0" } } },
//     "children": [ ... ] }
// A scene file is { "objects": [ ... ] }; a template file is one object.
// References name objects by path: in a scene file from the scene root, in a
// template file from the template's root ("." is the root itself), falling back to
// the scene root.
//
// Format changes: none yet.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace tl {

class Engine;
class GameObject;
class Scene;
class Transform;
struct TemplateData;
class ScenePlan;
struct ObjectPlan;
struct FieldPlan;

// Builds objects from descriptions in two passes: objects and components first, then
// every field, so that references may point anywhere in the tree.
class SceneBuilder {
public:
    SceneBuilder(Engine& engine, Scene& scene);
    ~SceneBuilder();
    // Scene files: roots are built one call at a time, so a background load can
    // spread them over frames.
    void beginScene(const nlohmann::json& root, const std::string& file);
    // The same from the scene's plan, which the builder must keep until finish().
    void beginScene(const ScenePlan& plan, const std::string& file);
    size_t rootCount() const;
    size_t rootsBuilt() const { return nextRoot_; }
    bool buildNextRoot();  // false when none is left
    // Template instance under parent; the instance's own references resolve from it.
    GameObject* buildTemplate(const TemplateData& data, Transform* parent);
    // Sets every queued field. Throws LoadError.
    void finish();

private:
    struct Frame;
    struct Job;
    GameObject* buildObject(const nlohmann::json& d, Transform* parent, Frame* frame, bool isRoot,
                            int depth);
    GameObject* buildPlanned(const ObjectPlan& p, Transform* parent, Frame* frame, bool isRoot);
    void applyBasics(const nlohmann::json& d, GameObject& go, Frame& frame);
    void addComponents(const nlohmann::json& list, GameObject& go, Frame& frame);
    void queueOverrides(const nlohmann::json& d, GameObject& go, Frame& frame);
    GameObject* resolve(const Frame& frame, std::string_view path) const;

    Engine& engine_;
    Scene& scene_;
    std::vector<std::unique_ptr<Frame>> frames_;
    std::vector<Job> jobs_;
    std::vector<std::shared_ptr<const TemplateData>> keep_;
    const nlohmann::json* sceneRoots_ = nullptr;
    const ScenePlan* plan_ = nullptr;
    Frame* sceneFrame_ = nullptr;
    size_t nextRoot_ = 0;
};

// Builds every root object of a scene file into scene; objects stay asleep until
// the scene is activated. Throws LoadError.
void BuildSceneObjects(Engine& engine, Scene& scene, const nlohmann::json& root,
                       const std::string& file);
// The same from the scene's plan: the objects the description gives.
void BuildSceneObjects(Engine& engine, Scene& scene, const ScenePlan& plan,
                       const std::string& file);

// Builds one template into scene under parent (or as a root), asleep. Throws LoadError.
// From the second instance on, from the template's plan where it has one.
GameObject* BuildTemplate(Engine& engine, Scene& scene, const TemplateData& data,
                          Transform* parent);
// The same, always by reading the description (what the plan must match).
GameObject* BuildTemplateAsWritten(Engine& engine, Scene& scene, const TemplateData& data,
                                   Transform* parent);

// Wakes a built object tree (awake and enable, as activation does).
void WakeObjects(GameObject& root);

}  // namespace tl
