// Soft access to the scene objects and lists a component holds: an object or entry
// that is missing or gone is skipped, never indexed past.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace SceneObjects {

using ObjectRef = tl::Ref<tl::GameObject>;
using ObjectList = std::vector<ObjectRef>;

inline tl::GameObject* Entry(const ObjectList& list, int i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

inline bool HasEntry(const ObjectList& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size();
}

inline void SetActive(const ObjectRef& object, bool on) {
    if (object) object->SetActive(on);
}

inline void SetActive(const ObjectList& list, int i, bool on) {
    if (tl::GameObject* o = Entry(list, i)) o->SetActive(on);
}

}  // namespace SceneObjects
