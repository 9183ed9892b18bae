#include "app/autoplay_run.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/autoplay/autoplay_session.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace {

constexpr int kModes = 6;
constexpr int kLevels = 20;
constexpr int kTimedMode = 6;  // one run, no level list

// Resident memory of this process in MB, now (VmRSS) or at its peak (VmHWM), from
// /proc; 0 where there is none.
double ResidentMb(const char* field = "VmRSS:") {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == field) {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

// Megabytes the game holds, apart from what the allocator keeps around it; freed
// pages go back first, so the figure is what is still held. 0 where the C library
// cannot tell (the web build's).
double HeapInUseMb() {
#if defined(__GLIBC__)
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
#else
    return 0;
#endif
}

// The chosen levels in play order, once.
std::vector<std::pair<int, int>> Selection(const AppOptions& o) {
    std::vector<std::pair<int, int>> one;
    for (int m = 1; m <= kModes; ++m) {
        if (o.mode != 0 && m != o.mode) continue;
        if (m == kTimedMode) {
            one.emplace_back(m, 0);
            continue;
        }
        for (int l = 1; l <= kLevels; ++l)
            if (o.level == 0 || l == o.level) one.emplace_back(m, l);
    }
    return one;
}

struct ModeTally {
    int runs = 0, wins = 0, untargeted = 0, fish = 0;
    double gameSeconds = 0, wallSeconds = 0;
};

// ", N without a fish target" for the runs that could not be won, or nothing.
std::string Untargeted(int runs) {
    return runs == 0 ? std::string() : ", " + std::to_string(runs) + " without a fish target";
}

}  // namespace

int RunAutoplay(tl::Engine& engine, const AppOptions& o, const std::function<float()>& frame) {
    if (o.mode < 0 || o.mode > kModes || o.level < 0 || o.level > kLevels) {
        std::cerr << "tightline: --mode takes 1 to " << kModes << ", --level 1 to " << kLevels
                  << "\n";
        return 2;
    }
    // The game's diagnostics go to tightline.log; the runs are what a person reads here.
    tl::Log::main().setStderr(false);
    const double rssStart = ResidentMb();
    const auto wallStart = std::chrono::steady_clock::now();
    AutoplaySession session(engine, frame);
    std::map<int, ModeTally> tally;
    int status = 0, runs = 0;
    const auto selection = Selection(o);
    for (int pass = 1; pass <= o.runs && !engine.quitRequested(); ++pass) {
        for (auto [mode, level] : selection) {
            if (engine.quitRequested()) break;
            RunRecord r = session.play(mode, level);
            ++runs;
            std::cout << "run " << runs << ": " << r.line() << std::endl;
            if (r.outcome == "no level" || r.outcome == "stuck") status = 1;
            ModeTally& t = tally[mode];
            ++t.runs;
            t.wins += r.won();
            t.untargeted += r.hadNoTarget();
            t.fish += r.landed;
            t.gameSeconds += r.gameSeconds;
            t.wallSeconds += r.wallSeconds;
        }
        // For a long soak: memory and objects after each pass over the selection.
        if (o.runs > 1) {
            const double inUse = HeapInUseMb();
            char buf[160];
            std::snprintf(buf, sizeof buf, "pass %d: rss %.1f MB, heap in use %.1f MB, %zu objects",
                          pass, ResidentMb(), inUse, engine.liveObjectCount());
            std::cout << buf << std::endl;
        }
    }
    for (const auto& [mode, t] : tally) {
        char buf[240];
        std::snprintf(buf, sizeof buf,
                      "mode %d: won %d of %d runs%s, %d fish, %.0f game s in %.1f s wall (%.0f "
                      "game s per wall s)",
                      mode, t.wins, t.runs, Untargeted(t.untargeted).c_str(), t.fish, t.gameSeconds,
                      t.wallSeconds, t.wallSeconds > 0 ? t.gameSeconds / t.wallSeconds : 0.0);
        std::cout << buf << "\n";
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "autoplay: %d runs in %.1f s, rss %.1f MB -> %.1f MB, peak %.1f MB, %zu objects",
                  runs, wall, rssStart, ResidentMb(), ResidentMb("VmHWM:"),
                  engine.liveObjectCount());
    std::cout << buf << std::endl;
    return status;
}
