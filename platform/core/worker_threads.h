// Whether work can go to another thread. The page has none (no shared memory without
// special server headers): there the work that a worker does elsewhere (parsing a
// scene beside the game, making slow assets ahead) is done on the main thread when
// it is first needed. TL_NO_THREADS is set by that build.
#pragma once

#include <future>

namespace tl {

#if defined(TL_NO_THREADS)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

/// std::launch::async where there are threads, else deferred to the first get().
inline constexpr std::launch kWorkerLaunch =
    kWorkerThreads ? std::launch::async : std::launch::deferred;

}  // namespace tl
