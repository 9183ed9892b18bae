// What there is to draw, kept up to date by the render components themselves: each
// registers here while it is active and enabled. Headless-safe (no GL); both the GL
// and the null renderer read it, and the interface fills its overlay draw list.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ordered_set.h"
#include "platform/render/ui_draw_list.h"

namespace tl {

class Camera;
class Engine;
class Light;
class LineRenderer;
class MeshRenderer;
class RenderSettings;
class TextMesh;

class RenderWorld : public EngineSystem {
public:
    explicit RenderWorld(Engine& engine) : engine_(engine) {}

    void add(MeshRenderer* r) { meshes_.add(r); }
    void remove(MeshRenderer* r) { meshes_.remove(r); }
    void add(LineRenderer* r) { lines_.add(r); }
    void remove(LineRenderer* r) { lines_.remove(r); }
    void add(TextMesh* t) { texts_.add(t); }
    void remove(TextMesh* t) { texts_.remove(t); }
    void add(Camera* c) { cameras_.add(c); }
    void remove(Camera* c) { cameras_.remove(c); }
    void add(Light* l) { lights_.add(l); }
    void remove(Light* l) { lights_.remove(l); }
    void add(RenderSettings* s) { settings_.add(s); }
    void remove(RenderSettings* s) { settings_.remove(s); }

    /// Enabled renderers, in the order they were enabled.
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_.items(); }
    const std::vector<LineRenderer*>& lineRenderers() const { return lines_.items(); }
    const std::vector<TextMesh*>& textMeshes() const { return texts_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }

    /// The camera that draws: the first enabled camera of the active scene, else the
    /// first enabled one anywhere (one kept across loads); null when there is none.
    Camera* mainCamera() const;
    /// The first enabled light, or null (then only ambient light).
    Light* mainLight() const;
    /// The active scene's render settings, else any enabled ones, else null.
    RenderSettings* settings() const;

    /// The interface's overlay for this frame, drawn over the 3D view. The interface
    /// marks it out of date at the end of every frame and it is drawn again the first
    /// time it is asked for after that: a run that never draws (headless) never lays
    /// out its interface, and one that presents sees this frame's.
    UiDrawList& ui() {
        refreshUi();
        return ui_;
    }
    const UiDrawList& ui() const {
        refreshUi();
        return ui_;
    }
    /// Who fills the overlay when it is out of date.
    void setUiPainter(std::function<void(UiDrawList&)> paint) { uiPainter_ = std::move(paint); }
    void invalidateUi() { uiStale_ = true; }

private:
    void refreshUi() const {
        if (!uiStale_ || !uiPainter_) return;
        uiStale_ = false;  // first: the painter may read the list itself
        uiPainter_(ui_);
    }

    template <class T>
    T* firstInActiveScene(const std::vector<T*>& list) const;

    Engine& engine_;
    OrderedSet<MeshRenderer> meshes_;
    OrderedSet<LineRenderer> lines_;
    OrderedSet<TextMesh> texts_;
    OrderedSet<Camera> cameras_;
    OrderedSet<Light> lights_;
    OrderedSet<RenderSettings> settings_;
    mutable UiDrawList ui_;
    mutable bool uiStale_ = false;
    std::function<void(UiDrawList&)> uiPainter_;
};

}  // namespace tl
