// Plays whole runs with the autoplay angler: from wherever the game is (splash,
// menu, results) through the menu's own buttons to the chosen level, the level
// itself, and the results screen. The frame function runs one frame of the game
// (window or headless) and returns the seconds it stood for.
#pragma once

#include <functional>
#include <string>

#include "game/autoplay/angler_bot.h"

namespace tl {
class Engine;
}

struct RunRecord {
    int mode = 0;
    int level = 0;
    // "win", "time up", "no target" (time up in a level whose fish target is 0),
    // "wrong fish", "fell in", "no level", "stuck"
    std::string outcome;
    int landed = 0;   // fish brought in, bonus fish too
    int counted = 0;  // the catch counter at the end
    int target = 0;
    double gameSeconds = 0;  // scaled game time spent in the level
    long long frames = 0;
    double wallSeconds = 0;
    int casts = 0;
    std::string note;  // why a level could not be reached

    bool won() const { return outcome == "win"; }
    bool hadNoTarget() const { return outcome == "no target"; }
    // "mode 1 level 3: win, 3 fish (3 / 3), 41.2 game s, 2473 frames, 0.41 s wall, 4 casts"
    std::string line() const;
};

class AutoplaySession {
public:
    using FrameFn = std::function<float()>;

    AutoplaySession(tl::Engine& engine, FrameFn frame);

    // One run of a level (mode 6 has a single one; its level is ignored).
    RunRecord play(int mode, int level);

private:
    bool toMenu(bool won);
    bool chooseLevel(int mode, int level);
    RunRecord playLevel(int mode, int level);
    bool callOp(const char* className, const char* op, int arg = 0);
    std::string where() const;
    bool sceneReady(const char* name) const;
    // Runs frames until done() or `seconds` of frame time; false on time-out.
    bool runUntil(const std::function<bool()>& done, double seconds);
    void frames(int n);
    float frame();
    void closeAdvert();

    tl::Engine& engine_;
    FrameFn frame_;
    bool lastWon_ = false;
    int lastMode_ = 0, lastLevel_ = 0;
    std::string failedAt_;
};
