// An engine for the local services with chosen settings, and a component that
// records which game frames ran and which pause callbacks it heard.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace servicestest {

// 1/64 s frames: sums of frame times stay exact.
inline tl::EngineConfig Config(std::initializer_list<std::string> settings = {},
                               bool headless = true) {
    tl::EngineConfig c;
    c.frameDt = 1.0f / 64.0f;
    c.headless = headless;
    c.settingArgs.assign(settings.begin(), settings.end());
    return c;
}

class FrameProbe : public tl::Component {
public:
    int updates = 0;
    std::vector<bool> pauses;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

inline FrameProbe* AddProbe(tl::Engine& e) {
    return e.CreateObject("Probe")->AddComponent<FrameProbe>();
}

// Frames of 1/64 s covering this many seconds.
inline void RunSeconds(tl::Engine& e, float seconds) {
    e.frames(static_cast<int>(seconds * 64.0f + 0.5f));
}

struct QuietLog {
    QuietLog() {
        tl::Log::main().setStderr(false);
        tl::Log::main().clearCaptured();
    }
    ~QuietLog() { tl::Log::main().setStderr(true); }
};

}  // namespace servicestest
