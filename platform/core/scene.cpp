/*
 * Keeps a scene's objects in one owning list and its roots in a separate set of plain pointers.
 * Each object remembers its slot in the owning list, so taking one out needs no search. Destroyed
 * objects are first queued, and freeDestroyed later takes them from their slots and frees them
 * together.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"

namespace tl {

Scene::~Scene() = default;

GameObject* Scene::createObject(std::string name) {
    auto go = std::make_unique<GameObject>(engine_, *this, std::move(name));
    GameObject* raw = go.get();
    adopt(std::move(go));
    roots_.add(raw);
    return raw;
}

GameObject* Scene::findRoot(std::string_view name) const {
    for (GameObject* r : roots_.items())
        if (r->name == name && !r->destroyed()) return r;
    return nullptr;
}

GameObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    // For "Canvas/PausePanel/Resume" the slash is at 6, so the root is "Canvas" and the rest is
    // "PausePanel/Resume". Without a slash, substr runs to the end and the whole path is the
    // root's name.
    GameObject* root = findRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

void Scene::addRoot(GameObject* go) {
    roots_.add(go);
}

void Scene::removeRoot(GameObject* go) {
    roots_.remove(go);
}

void Scene::adopt(std::unique_ptr<GameObject> go) {
    go->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(go));
}

// The last object takes the freed slot: the list only owns, its order means nothing.
std::unique_ptr<GameObject> Scene::takeSlot(GameObject* go) {
    const size_t slot = go->sceneSlot_;
    // An object already taken fails this test, since its old slot is past the end or holds another
    // object. So one queued twice in freeDestroyed is freed once.
    if (slot >= objects_.size() || objects_[slot].get() != go) return nullptr;
    std::unique_ptr<GameObject> out = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    return out;
}

std::unique_ptr<GameObject> Scene::release(GameObject* go) {
    auto out = takeSlot(go);
    if (out) removeRoot(go);
    return out;
}

void Scene::freeDestroyed() {
    if (destroyed_.empty()) return;
    // Taken out first and freed after, so no destructor runs while slots move.
    std::vector<std::unique_ptr<GameObject>> going;
    going.reserve(destroyed_.size());
    for (GameObject* go : destroyed_)
        if (auto owned = takeSlot(go)) going.push_back(std::move(owned));
    destroyed_.clear();
}

}  // namespace tl
