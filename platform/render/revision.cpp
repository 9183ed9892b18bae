#include "platform/render/revision.h"

#include <atomic>

namespace tl {

uint64_t NextRevision() {
    // The one shared counter: stamps must be unique across engines and threads.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

}  // namespace tl
