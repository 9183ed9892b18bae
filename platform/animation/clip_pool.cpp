/*
 * Hands out one shared copy per distinct clip content, so players with equal clips use the same
 * object. The pool keeps weak references only: a copy lives as long as some holder keeps it, and
 * the next share call clears out expired entries.
 */
#include "platform/animation/clip_pool.h"

#include <algorithm>

namespace tl {

namespace {
bool SameKeys(const std::vector<VectorKey>& a, const std::vector<VectorKey>& b) {
    // Passing both end iterators makes lists of different length unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const VectorKey& x, const VectorKey& y) {
                          return x.time == y.time && x.value == y.value;
                      });
}

bool SameTrack(const AnimationTrack& a, const AnimationTrack& b) {
    return a.path == b.path && SameKeys(a.position, b.position) &&
           SameKeys(a.rotation, b.rotation) && SameKeys(a.scale, b.scale);
}

bool SameClip(const AnimationClip& a, const AnimationClip& b) {
    return a.name == b.name && a.length == b.length && a.wrapMode == b.wrapMode &&
           std::equal(a.tracks.begin(), a.tracks.end(), b.tracks.begin(), b.tracks.end(),
                      SameTrack);
}
}  // namespace

std::shared_ptr<const AnimationClip> ClipPool::share(const AnimationClip& clip) {
    std::erase_if(clips_, [](const auto& w) { return w.expired(); });
    for (const auto& w : clips_)
        if (auto held = w.lock(); held && SameClip(*held, clip)) return held;
    // A copy, so later edits to the caller's clip do not reach the holders of this one.
    auto made = std::make_shared<const AnimationClip>(clip);
    clips_.push_back(made);
    return made;
}

size_t ClipPool::size() const {
    return static_cast<size_t>(
        std::count_if(clips_.begin(), clips_.end(), [](const auto& w) { return !w.expired(); }));
}

}  // namespace tl
