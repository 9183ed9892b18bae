/*
 * Picks between the shared mesh and the object's own copy. instanceOf_ records which shared mesh
 * was set when the copy was made; the copy counts only while sharedMesh still points there.
 */
#include "platform/render/mesh_filter.h"

#include "platform/core/registry.h"

namespace tl {

Mesh& MeshFilter::mesh() {
    if (!hasInstance()) {
        instance_ = sharedMesh ? std::make_shared<Mesh>(*sharedMesh.ptr) : std::make_shared<Mesh>();
        instance_->name = (sharedMesh ? sharedMesh->name : std::string("mesh")) + " (instance)";
        instanceOf_ = sharedMesh.ptr.get();
    }
    return *instance_;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> m) {
    instance_ = std::move(m);
    // Ties the mesh to the current sharedMesh, so assigning another one drops it.
    instanceOf_ = sharedMesh.ptr.get();
}

const Mesh* MeshFilter::renderMesh() const {
    if (instance_ && instanceOf_ == sharedMesh.ptr.get()) return instance_.get();
    return sharedMesh.get();
}

TL_REGISTER_AS(MeshFilter, "MeshFilter") {
    c.field("mesh", &MeshFilter::sharedMesh);
}

}  // namespace tl
