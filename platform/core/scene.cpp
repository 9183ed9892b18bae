#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace tl {

Scene::~Scene() = default;

GameObject* Scene::createObject(std::string name) {
    auto go = std::make_unique<GameObject>(engine_, *this, std::move(name));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    roots_.push_back(raw);
    return raw;
}

GameObject* Scene::findRoot(std::string_view name) const {
    for (GameObject* r : roots_)
        if (r->name == name && !r->destroyed()) return r;
    return nullptr;
}

GameObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    GameObject* root = findRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

void Scene::addRoot(GameObject* go) {
    if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void Scene::removeRoot(GameObject* go) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

void Scene::adopt(std::unique_ptr<GameObject> go) {
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::release(GameObject* go) {
    for (auto& o : objects_) {
        if (o.get() == go) {
            auto out = std::move(o);
            objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
            removeRoot(go);
            return out;
        }
    }
    return nullptr;
}

// By pointer from the list of the destroyed: reading every object to ask was
// most of the cost, as the objects lie all over the heap.
void Scene::freeDestroyed() {
    if (destroyed_.empty()) return;
    if (destroyed_.size() * 16 > objects_.size()) {  // most are going: ask each
        std::erase_if(objects_,
                      [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
        destroyed_.clear();
        return;
    }
    std::sort(destroyed_.begin(), destroyed_.end());
    std::erase_if(objects_, [this](const std::unique_ptr<GameObject>& o) {
        return std::binary_search(destroyed_.begin(), destroyed_.end(), o.get());
    });
    destroyed_.clear();
}

}  // namespace tl
