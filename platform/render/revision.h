// Revision stamps for data a renderer keeps a GPU copy of (meshes, textures). Every
// change takes a fresh stamp from one process-wide counter, so a (pointer, revision)
// pair never repeats even when freed memory is reused for new data.
#pragma once

#include <cstdint>

namespace tl {

/// A stamp never handed out before in this process (never 0).
uint64_t NextRevision();

}  // namespace tl
