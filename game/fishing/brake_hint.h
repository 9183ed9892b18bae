// Teaches braking a cast: while a cast is flying to land beyond the water (where
// it would come down if nothing slowed it) and no reel button is held, the hint
// shows. Once the player has braked such a cast the lesson is kept in the save and
// the hint shows no more.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class FisherScript;

class BrakeHint : public tl::Component {
public:
    static constexpr const char* kLearntKey = "hint.brake";

    tl::Ref<tl::GameObject> hint;

    void Update() override;

    // Where a lure at `at` moving at `velocity` meets the water plane when nothing but
    // gravity acts on it; `at` itself when it is not above the water.
    static tl::Vec3 Landing(const tl::Vec3& at, const tl::Vec3& velocity);

private:
    bool flyingPastWater(const FisherScript& angler);
    void show(bool on);

    bool warned_ = false;  // the hint showed during this cast
};
