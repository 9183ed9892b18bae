// The autoplay angler: plays a level the way a player does, through the angler's
// on-screen button operations and the look axes ("Mouse X", "Mouse Y"). It starts
// the level from its panel, picks a fish that counts, turns and tilts the view so
// the cast comes down beside it, casts, waits for the bite and winds the fish in,
// again and again until the level is over. Call step() once before every frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/cast_plan.h"
#include "platform/core/object.h"

namespace tl {
class Engine;
class GameObject;
}  // namespace tl
class FishScript;
class FisherScript;
class MouseLook;

class AnglerBot {
public:
    struct Options {
        // Walk along the bank (world x) toward fish that no cast reaches; only
        // where the bank runs along the water, as in the stream.
        bool walkAlongX = false;
        CastPlan::Limits limits{};
    };

    explicit AnglerBot(tl::Engine& engine, Options options);
    explicit AnglerBot(tl::Engine& engine) : AnglerBot(engine, Options{}) {}
    ~AnglerBot();
    AnglerBot(const AnglerBot&) = delete;
    AnglerBot& operator=(const AnglerBot&) = delete;

    // Looks at the level and holds or lets go of the buttons for the next frame.
    void step();
    // Lets go of every button and axis (the level is over or the bot stops).
    void releaseAll();
    // The level is over. A catch that wins loads the results in its own step, so
    // the fish on the hook is gone before it could be seen landed.
    void finish(bool won);

    int fishLanded() const { return landed_; }
    int casts() const { return casts_; }
    // The clock ran out before the target was met.
    bool timedOut() const { return timedOut_; }
    const char* phaseName() const;

private:
    enum class Phase { Choose, Walk, Aim, Throw, Fly, Wait, Brake, Reel };
    struct Buttons {
        bool thrown = false, forward = false, back = false, move = false;
    };

    bool pressPanels();
    static bool pressButton(tl::GameObject& panel, const char* op);
    bool bind();
    void watchHook();
    void choose();
    void walk();
    void aim();
    void throwCast();
    void fly();
    void wait();
    void brake();
    void reel();

    // Turns the view toward the plan's landing spot; true once it points there.
    bool steerTo(const tl::Vec3& landing);
    bool turnToYaw(float yawDeg);
    void hold(const Buttons& b);
    void enter(Phase p);
    double now() const;
    double phaseSeconds() const { return now() - phaseStart_; }
    std::vector<CastPlan::Fish> survey();
    bool wrongFishChasing() const;
    void giveUpOnTarget();
    // The bot's own sums, kept while what they were worked out from stays.
    float maxReach(float height);
    std::optional<float> elevationFor(float distance, float height);

    tl::Engine& engine_;
    Options options_;
    tl::Ref<FisherScript> fisher_;
    tl::Ref<MouseLook> yawLook_, pitchLook_;
    std::vector<tl::Ref<tl::GameObject>> pressed_;  // panels whose start was pressed
    std::vector<tl::Ref<FishScript>> fish_;         // as of the last survey, same order
    tl::Ref<FishScript> target_;
    tl::Ref<FishScript> hooked_;
    std::vector<std::pair<tl::Ref<FishScript>, double>> skipUntil_;
    tl::Vec3 landing_{0.0f};
    float walkGoalX_ = 0;
    double nextLook_ = 0;
    float aimDistance_ = -1, aimHeight_ = -1e9f;
    std::optional<float> aimElevation_;
    float aimDt_ = -1;
    float reachHeight_ = -1e9f, reachDt_ = -1, reach_ = 0;
    Phase phase_ = Phase::Choose;
    double phaseStart_ = 0;
    bool hadBite_ = false;
    Buttons held_;
    int landed_ = 0;
    int casts_ = 0;
    bool timedOut_ = false;
};
