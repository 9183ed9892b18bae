#include "game/autoplay/autoplay_session.h"

#include <chrono>
#include <cstdio>

#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ad_overlay_view.h"
#include "platform/ui/button.h"

namespace {
constexpr int kTimedMode = 6;
constexpr int kStreamMode = 2;
constexpr int kClickFrames = 12;  // a player's pause between two presses
constexpr double kSceneSeconds = 60;
// A level lasts its clock plus 40 seconds a catch at most; far past that the bot
// is stuck, and the run ends rather than the soak.
constexpr double kLevelGameSeconds = 1800;
}  // namespace

std::string RunRecord::line() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "mode %d level %d: %s, %d fish (%d / %d), %.1f game s, %lld frames, %.2f s wall, "
                  "%d casts",
                  mode, level, outcome.c_str(), landed, counted, target, gameSeconds, frames,
                  wallSeconds, casts);
    return note.empty() ? std::string(buf) : buf + (" (" + note + ")");
}

AutoplaySession::AutoplaySession(tl::Engine& engine, FrameFn frame)
    : engine_(engine), frame_(std::move(frame)) {}

bool AutoplaySession::sceneReady(const char* name) const {
    tl::Scene* s = engine_.scenes.activeScene();
    return s && s->name() == name && s->framesRun() >= 1 && !engine_.scenes.loadPending();
}

std::string AutoplaySession::where() const {
    tl::Scene* s = engine_.scenes.activeScene();
    std::string at = s ? "scene " + s->name() : "no scene";
    if (engine_.scenes.loadPending()) at += ", loading";
    if (engine_.applicationPaused()) at += ", paused";
    return at;
}

// An interstitial is closed as soon as it lets the player close it (in a window it
// waits for that tap); a rewarded advert is watched to its end.
void AutoplaySession::closeAdvert() {
    tl::AdOverlay* ads = engine_.findService<tl::AdOverlay>();
    if (!ads || !ads->showing() || ads->kind() != tl::AdOverlay::Kind::Interstitial) return;
    if (!ads->closable() || !ads->view()) return;
    if (tl::Button* close = ads->view()->closeButton()) close->click();
}

float AutoplaySession::frame() {
    closeAdvert();
    return frame_();
}

bool AutoplaySession::runUntil(const std::function<bool()>& done, double seconds) {
    double spent = 0;
    while (!done()) {
        if (spent > seconds || engine_.quitRequested()) {
            failedAt_ = "waited " + std::to_string(static_cast<int>(seconds)) + " s in " + where();
            return false;
        }
        spent += frame();
    }
    return true;
}

void AutoplaySession::frames(int n) {
    for (int i = 0; i < n && !engine_.quitRequested(); ++i) frame();
}

// Presses a button's operation on the first live instance of the class, as the
// button's own click would.
bool AutoplaySession::callOp(const char* className, const char* op, int arg) {
    tl::Component* c = engine_.findComponent(className);
    const tl::OpInfo* info = c && c->classInfo() ? c->classInfo()->op(op) : nullptr;
    if (!info) {
        failedAt_ = std::string("no ") + className + "." + op + " in " + where();
        return false;
    }
    info->call(c->classInfo()->self(c), arg);
    return true;
}

RunRecord AutoplaySession::play(int mode, int level) {
    if (mode == kTimedMode) level = 0;
    bool again = sceneReady("GameOverScene") && mode == lastMode_ && level == lastLevel_;
    bool ready = again ? callOp("GameOverControl", "Restart") &&
                             runUntil([&] { return sceneReady("GamePlay"); }, kSceneSeconds)
                       : toMenu(lastWon_) && chooseLevel(mode, level);
    RunRecord r;
    if (!ready) {
        r.mode = mode;
        r.level = level;
        r.outcome = "no level";
        r.note = failedAt_;
        return r;
    }
    r = playLevel(mode, level);
    lastWon_ = r.won();
    lastMode_ = mode;
    lastLevel_ = level;
    // The results screen pays a win when it starts: it runs its first frame here, so
    // that the save matches the report even when this was the last run.
    runUntil(
        [&] {
            tl::Scene* s = engine_.scenes.activeScene();
            return s && s->name() != "GamePlay" && s->framesRun() >= 1 &&
                   !engine_.scenes.loadPending();
        },
        kSceneSeconds);
    return r;
}

// From the splash, the results or a level to the menu, as a player leaves each.
bool AutoplaySession::toMenu(bool won) {
    auto settled = [&] {
        tl::Scene* s = engine_.scenes.activeScene();
        return s && s->framesRun() >= 1 && !engine_.scenes.loadPending();
    };
    if (!runUntil(settled, kSceneSeconds)) return false;
    if (sceneReady("GameOverScene")) {
        frames(kClickFrames);
        callOp("GameOverControl", won ? "OnNext" : "OnMenu");
    } else if (sceneReady("GamePlay")) {
        callOp("GameManager", "HomeButton");
    }
    return runUntil([&] { return sceneReady("Menu"); }, kSceneSeconds);
}

// The menu's buttons in a player's order: play, the rod, the mode, the level.
bool AutoplaySession::chooseLevel(int mode, int level) {
    frames(kClickFrames);
    const std::pair<const char*, int> presses[] = {{"Play", 0}, {"RodNext", 0}, {"ModeBtns", mode}};
    for (const auto& [op, arg] : presses) {
        if (!callOp("MenuManager", op, arg)) return false;
        frames(kClickFrames);
    }
    if (mode != kTimedMode && !callOp("MenuManager", "levelBtns", level)) return false;
    return runUntil([&] { return sceneReady("GamePlay"); }, kSceneSeconds);
}

RunRecord AutoplaySession::playLevel(int mode, int level) {
    RunRecord r;
    r.mode = mode;
    r.level = level;
    AnglerBot::Options options;
    options.walkAlongX = mode == kStreamMode;
    AnglerBot bot(engine_, options);
    const double startTime = engine_.time.time;
    const auto wallStart = std::chrono::steady_clock::now();
    auto inLevel = [&] {
        tl::Scene* s = engine_.scenes.activeScene();
        return s && s->name() == "GamePlay";
    };
    while (inLevel()) {
        if (engine_.quitRequested()) break;
        if (engine_.time.time - startTime > kLevelGameSeconds) {
            r.outcome = "stuck";
            break;
        }
        bot.step();
        frame();
        ++r.frames;
        r.counted = GameConstants::EnemyCount;
        r.target = GameConstants::TotalEnemy;
        if (GameConstants::Iswin || GameConstants::Isfail || GameConstants::Iswater) break;
        if (engine_.scenes.loadPending()) break;
    }
    bot.finish(GameConstants::Iswin);
    r.gameSeconds = engine_.time.time - startTime;
    r.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    r.landed = bot.fishLanded();
    r.casts = bot.casts();
    if (r.outcome.empty()) {
        if (GameConstants::Iswin)
            r.outcome = "win";
        else if (GameConstants::Iswater)
            r.outcome = "fell in";
        else if (bot.timedOut())
            // A level without a fish target cannot be won; it is not lost either.
            r.outcome = r.target == 0 ? "no target" : "time up";
        else if (GameConstants::Isfail)
            r.outcome = "wrong fish";
        else
            r.outcome = "left";
    }
    return r;
}
