// A small picture of a mesh in its material, drawn on the CPU into a texture: for an
// interface that shows a thing (a landed fish, say) without a second camera. The mesh
// is turned by `turn` (its result's x to the picture's right, y up, z towards the
// viewer), seen without perspective, fitted inside the picture with a margin, lit from
// the upper front and left see-through around it. Two samples a side per pixel.
#pragma once

#include "platform/core/math.h"
#include "platform/core/texture_data.h"

namespace tl {

class Mesh;
class Material;

struct PictureView {
    int width = 128;
    int height = 64;
    Quat turn{1, 0, 0, 0};
    float margin = 0.08f;  ///< of the picture's smaller side, on every edge
};

TextureData MeshPicture(const Mesh& mesh, const Material* material, const PictureView& view);

}  // namespace tl
