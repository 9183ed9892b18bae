// A loaded scene: the objects it owns and its root order. The engine keeps the
// active scene and one scene of objects that survive loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ordered_set.h"

namespace tl {

class Engine;
class GameObject;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex)
        : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // True once the scene has been made active; its objects only then wake up.
    bool live() const { return live_; }
    int64_t framesRun() const { return framesRun_; }

    GameObject* createObject(std::string name);
    const std::vector<GameObject*>& roots() const { return roots_.items(); }
    GameObject* findRoot(std::string_view name) const;
    // "Canvas/PausePanel/Resume", from the roots.
    GameObject* find(std::string_view path) const;
    size_t objectCount() const { return objects_.size(); }
    // Destroyed: the next freeDestroyed lets it go.
    void noteDestroyed(GameObject* go) { destroyed_.push_back(go); }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    void addRoot(GameObject* go);
    void removeRoot(GameObject* go);
    void adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> release(GameObject* go);
    std::unique_ptr<GameObject> takeSlot(GameObject* go);
    void freeDestroyed();

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    int64_t framesRun_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    OrderedSet<GameObject> roots_;
    std::vector<GameObject*> destroyed_;  // since the last freeDestroyed
};

}  // namespace tl
