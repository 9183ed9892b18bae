// One copy of each distinct clip an engine plays. A template's instances wake with
// equal clips of their own (every fish of a lake swims the same), and sampling dozens
// of copies every frame kept dozens of key lists in the cache where one does; the
// players sample the copy shared here and leave their own list unread until it is
// replaced.
#pragma once

#include <memory>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/engine_system.h"

namespace tl {

class Engine;

class ClipPool : public EngineSystem {
public:
    explicit ClipPool(Engine&) {}

    /// The shared copy of a clip equal to this one (name, length, wrap mode and every
    /// key), made now if no player holds one. It lives while a player holds it.
    std::shared_ptr<const AnimationClip> share(const AnimationClip& clip);
    /// How many distinct clips are held by some player now.
    size_t size() const;

private:
    std::vector<std::weak_ptr<const AnimationClip>> clips_;
};

}  // namespace tl
