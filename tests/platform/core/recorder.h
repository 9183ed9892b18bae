// A probe component that writes down every callback it receives, so a test can
// read the engine's call order off a list.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

struct CallLog {
    std::vector<std::string> entries;
    // Joined with a colon, so a recorder labelled "alpha" leaves "alpha:awake" from its Awake.
    void add(const std::string& who, const std::string& what) { entries.push_back(who + ":" + what); }
    // Counts whole entries only: "alpha:ping" does not match "alpha:ping4".
    int count(const std::string& entry) const {
        int n = 0;
        for (auto& e : entries) n += e == entry;
        return n;
    }
};

class Recorder : public tl::Component {
public:
    // One log for all recorders, owned by the test. The test must set this back to null before its
    // log goes away, since recorders may still get callbacks while the engine is torn down.
    static CallLog* log;
    std::string label = "r";
    int fixedSteps = 0;
    int updates = 0;
    void Awake() override { add("awake"); }
    void OnEnable() override { add("enable"); }
    void Start() override { add("start"); }
    void FixedUpdate() override {
        ++fixedSteps;
        add("fixed");
    }
    void Update() override {
        ++updates;
        add("update");
    }
    void LateUpdate() override { add("late"); }
    void OnDisable() override { add("disable"); }
    void OnDestroy() override { add("destroy"); }
    void OnApplicationPause(bool p) override { add(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { add("quit"); }
    void Ping() { add("ping"); }
    void PingWith(int n) { add("ping" + std::to_string(n)); }

private:
    // Without a log nothing is written, but fixedSteps and updates still count.
    void add(const std::string& what) {
        if (log) log->add(label, what);
    }
};

// A scene-only single instance: a later copy removes its own object.
class Keeper : public tl::Component {
public:
    static tl::Ref<Keeper> instance;
    int value = 0;
    void Awake() override {
        // Returning here leaves instance on the first copy, and the later one is never marked to
        // be kept across loads.
        if (instance) {
            engine().Destroy(&gameObject());
            return;
        }
        instance = this;
        engine().DontDestroyOnLoad(&gameObject());
    }
};
