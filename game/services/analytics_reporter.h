// Reports the player's progress to the analytics service: one design event when a
// level starts, one when it is cleared and one when it is failed, named by mode,
// level and outcome ("mode_1:level_3:cleared"). The first reporter made is the
// instance; every reporter's object outlives scene loads.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

enum class ProgressionEventType { Start = 0, Complete = 1, Fail = 2 };

class AnalyticsReporter : public tl::Component {
public:
    static tl::Ref<AnalyticsReporter> instance;

    void Awake() override;
    void Start() override;

    void LogLevelStarted(int mode, int level);
    void LogLevelCompleted(int mode, int level);
    void LogLevelFailed(int mode, int level);
    static std::string Form(int mode, int level, const std::string& outcome);
    void SendProgressionEvent(ProgressionEventType kind, const std::string& identifier);

private:
    void initialiseService();
    bool initialised_ = false;
};
