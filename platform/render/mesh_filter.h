// Holds the mesh an object draws. `sharedMesh` is the asset many objects use;
// mesh() gives this object its own copy on first access, so writing its uvs or
// vertices changes this object only.
#pragma once

#include <memory>

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace tl {

class MeshFilter : public Component {
public:
    AssetRef<Mesh> sharedMesh;

    /// This object's own mesh: a copy of the shared one made on first access (an empty
    /// mesh when there is none). Assigning another sharedMesh later drops the copy.
    Mesh& mesh();
    /// Makes `m` this object's own mesh.
    void setMesh(std::shared_ptr<Mesh> m);
    /// What is drawn: the own copy while it belongs to the current shared mesh, else the
    /// shared mesh. Null when there is neither.
    const Mesh* renderMesh() const;
    bool hasInstance() const { return instance_ && instanceOf_ == sharedMesh.ptr.get(); }

private:
    std::shared_ptr<Mesh> instance_;
    const Mesh* instanceOf_ = nullptr;
};

}  // namespace tl
