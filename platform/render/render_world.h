// What there is to draw, kept up to date by the render components themselves: each
// registers here while it is active and enabled. Headless-safe (no GL); both the GL
// and the null renderer read it, and the interface fills its overlay draw list.
#pragma once

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/core/engine_system.h"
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

    void add(MeshRenderer* r) { addTo(meshes_, r); }
    void remove(MeshRenderer* r) { removeFrom(meshes_, r); }
    void add(LineRenderer* r) { addTo(lines_, r); }
    void remove(LineRenderer* r) { removeFrom(lines_, r); }
    void add(TextMesh* t) { addTo(texts_, t); }
    void remove(TextMesh* t) { removeFrom(texts_, t); }
    void add(Camera* c) { addTo(cameras_, c); }
    void remove(Camera* c) { removeFrom(cameras_, c); }
    void add(Light* l) { addTo(lights_, l); }
    void remove(Light* l) { removeFrom(lights_, l); }
    void add(RenderSettings* s) { addTo(settings_, s); }
    void remove(RenderSettings* s) { removeFrom(settings_, s); }

    /// Enabled renderers, in the order they were enabled.
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_.list; }
    const std::vector<LineRenderer*>& lineRenderers() const { return lines_.list; }
    const std::vector<TextMesh*>& textMeshes() const { return texts_.list; }
    const std::vector<Light*>& lights() const { return lights_.list; }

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

    // In enabling order, with a set to tell members quickly: ripples and splashes
    // come and go by the dozen a second among hundreds of renderers.
    template <class T>
    struct Registered {
        std::vector<T*> list;
        std::unordered_set<const T*> members;
    };
    template <class T>
    static void addTo(Registered<T>& r, T* item) {
        if (r.members.insert(item).second) r.list.push_back(item);
    }
    template <class T>
    static void removeFrom(Registered<T>& r, T* item) {
        if (r.members.erase(item) == 0) return;
        // The newest are at the back, and they are the ones that go soonest.
        auto it = std::find(r.list.rbegin(), r.list.rend(), item);
        r.list.erase(std::next(it).base());
    }
    template <class T>
    T* firstInActiveScene(const std::vector<T*>& list) const;

    Engine& engine_;
    Registered<MeshRenderer> meshes_;
    Registered<LineRenderer> lines_;
    Registered<TextMesh> texts_;
    Registered<Camera> cameras_;
    Registered<Light> lights_;
    Registered<RenderSettings> settings_;
    mutable UiDrawList ui_;
    mutable bool uiStale_ = false;
    std::function<void(UiDrawList&)> uiPainter_;
};

}  // namespace tl
