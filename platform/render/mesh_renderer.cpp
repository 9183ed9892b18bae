/*
 * Resolves which mesh and material an object is drawn with, and registers the renderer with
 * RenderWorld while enabled. As with the mesh copy in MeshFilter, the own material counts only
 * while instanceOf_ matches the current sharedMaterial.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_world.h"

namespace tl {

Material& MeshRenderer::material() {
    if (!hasInstance()) {
        // The copy still points to the same mainTexture, so editing that texture's content reaches
        // the other users too.
        instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial.ptr)
                                   : std::make_shared<Material>();
        instance_->name =
            (sharedMaterial ? sharedMaterial->name : std::string("material")) + " (instance)";
        instanceOf_ = sharedMaterial.ptr.get();
    }
    return *instance_;
}

const Material* MeshRenderer::renderMaterial() const {
    if (instance_ && instanceOf_ == sharedMaterial.ptr.get()) return instance_.get();
    return sharedMaterial.get();
}

const Mesh* MeshRenderer::renderMesh() const {
    // A filter with nothing to draw falls through to this renderer's own mesh.
    if (auto* filter = gameObject().GetComponent<MeshFilter>())
        if (const Mesh* m = filter->renderMesh()) return m;
    return mesh.get();
}

void MeshRenderer::OnEnable() {
    engine().service<RenderWorld>().add(this);
}

void MeshRenderer::OnDisable() {
    // No world is created just to leave it.
    if (auto* world = engine().findService<RenderWorld>()) world->remove(this);
}

TL_REGISTER_AS(MeshRenderer, "MeshRenderer") {
    c.field("mesh", &MeshRenderer::mesh);
    c.field("material", &MeshRenderer::sharedMaterial);
    c.field("openingCenter", &MeshRenderer::openingCenter);
    c.field("openingSize", &MeshRenderer::openingSize);
}

}  // namespace tl
