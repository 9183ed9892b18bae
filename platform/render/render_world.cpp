/*
 * Picks the single camera, light and settings for drawing out of the lists of enabled components.
 */
#include "platform/render/render_world.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace tl {

template <class T>
T* RenderWorld::firstInActiveScene(const std::vector<T*>& list) const {
    const Scene* active = engine_.scenes.activeScene();
    for (T* item : list)
        if (&item->gameObject().scene() == active) return item;
    return list.empty() ? nullptr : list.front();
}

Camera* RenderWorld::mainCamera() const {
    return firstInActiveScene(cameras_.items());
}
Light* RenderWorld::mainLight() const {
    // The active scene plays no part here, unlike for the camera and settings: the light enabled
    // first wins, whichever scene holds it.
    return lights_.empty() ? nullptr : lights_.items().front();
}
RenderSettings* RenderWorld::settings() const {
    return firstInActiveScene(settings_.items());
}

}  // namespace tl
