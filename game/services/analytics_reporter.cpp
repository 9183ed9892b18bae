#include "game/services/analytics_reporter.h"

#include "game/services/service_platform.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/services/analytics_service.h"

tl::Ref<AnalyticsReporter> AnalyticsReporter::instance;

void AnalyticsReporter::Awake() {
    if (!instance) instance = this;
    engine().DontDestroyOnLoad(&gameObject());
    engine().service<tl::AnalyticsService>();  // made here, while no service is being ticked
}

void AnalyticsReporter::Start() {
    if (engine().device.platform() != ServicePlatform::kIPhone) {
        initialiseService();
        return;
    }
    // On the iPhone the service waits for the player's tracking answer; every
    // answer starts it the same way.
    tl::Ref<AnalyticsReporter> self(this);
    engine().service<tl::AnalyticsService>().requestTrackingConsent(
        [self](tl::AnalyticsService::TrackingConsent) {
            if (AnalyticsReporter* r = self.get()) r->initialiseService();
        });
}

void AnalyticsReporter::initialiseService() {
    if (initialised_) return;
    initialised_ = true;
    engine().service<tl::AnalyticsService>().initialize();
}

std::string AnalyticsReporter::Form(int mode, int level, const std::string& outcome) {
    return "mode_" + std::to_string(mode) + ":level_" + std::to_string(level) + ":" + outcome;
}

void AnalyticsReporter::LogLevelStarted(int mode, int level) {
    engine().service<tl::AnalyticsService>().designEvent(Form(mode, level, "started"));
}

void AnalyticsReporter::LogLevelCompleted(int mode, int level) {
    engine().service<tl::AnalyticsService>().designEvent(Form(mode, level, "cleared"));
}

void AnalyticsReporter::LogLevelFailed(int mode, int level) {
    engine().service<tl::AnalyticsService>().designEvent(Form(mode, level, "failed"));
}

void AnalyticsReporter::SendProgressionEvent(ProgressionEventType kind,
                                             const std::string& identifier) {
    using Status = tl::AnalyticsService::ProgressionStatus;
    Status status = kind == ProgressionEventType::Start      ? Status::Start
                    : kind == ProgressionEventType::Complete ? Status::Complete
                                                             : Status::Fail;
    engine().service<tl::AnalyticsService>().progressionEvent(status, identifier);
}

// Its operations take two numbers, so no button calls them; the class is still
// registered so scenes can carry it.
TL_REGISTER_COMPONENT(AnalyticsReporter) {}
