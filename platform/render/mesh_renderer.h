// Draws the object's mesh (its MeshFilter's, else its own `mesh`) with a material.
// `sharedMaterial` is the shared asset; material() gives this renderer its own copy
// on first access, so a fade or tint touches one object only.
#pragma once

#include <memory>

#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tl {

class MeshRenderer : public Component {
public:
    AssetRef<Mesh> mesh;  ///< used when the object has no MeshFilter
    AssetRef<Material> sharedMaterial;
    /// With a size, what this draws is seen only through an opening inside this box in
    /// the world (the lake bed under ice, through the hole): it is drawn only inside
    /// the box's rectangle on the screen, and not at all when that is out of view.
    /// Software GL shades every pixel a draw covers, even those that end up hidden.
    Vec3 openingCenter{0.0f};
    Vec3 openingSize{0.0f};

    /// This renderer's own material, copied from the shared one on first access (a
    /// default white material when there is none). Assigning another sharedMaterial
    /// later drops the copy.
    Material& material();
    /// What is drawn: the own copy while it belongs to the current shared material, else
    /// the shared one; null when there is neither (drawn plain white).
    const Material* renderMaterial() const;
    /// The mesh of the object's MeshFilter when it has one, else `mesh`.
    const Mesh* renderMesh() const;
    bool hasInstance() const { return instance_ && instanceOf_ == sharedMaterial.ptr.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> instance_;
    const Material* instanceOf_ = nullptr;
};

}  // namespace tl
