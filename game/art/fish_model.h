// The fish's mesh.
#pragma once

#include "platform/core/mesh_data.h"

namespace tl {

/// A fish `length` long from nose (+z) to tail tip (-z): body, forked tail, dorsal fin,
/// two side fins and eyes. uv: u from nose (0) to tail (1), v from belly (0) to back (1),
/// the same on both sides, matching fishSkin(). Vertex colour rgb tints (fins a little
/// darker, eyes black); alpha is the bend weight for swimming: 0 over the front third,
/// rising smoothly to 1 at the tail tip.
MeshData fish(float length = 0.3f);

}  // namespace tl
