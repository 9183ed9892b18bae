/*
 * Turns analytics calls into JSON events and keeps them in order. Both event methods go through
 * submit, which numbers and times the event, then parks it until initialize has run or passes it
 * to write. write appends it to the file, if one is open, and to a bounded list in memory. Consent
 * answers take a separate path, through a queue that tickAlways advances.
 */
#include "platform/services/analytics_service.h"

#include "platform/core/engine.h"

namespace tl {

AnalyticsService::AnalyticsService(Engine& engine) : engine_(engine) {
    if (!engine.config().dataDir.empty()) path_ = engine.config().dataDir / kFileName;
}

std::string_view AnalyticsService::NameOf(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Start";
}

void AnalyticsService::initialize() {
    // Either outcome is final: after a success or a failure, later calls return here.
    if (initialized_ || failed_) return;
    if (engine_.settings.getBool("analytics.failInit", false)) {
        failed_ = true;
        engine_.log().error("analytics service: initialisation failed (analytics.failInit)");
        return;
    }
    if (!path_.empty()) {
        out_.open(path_, std::ios::app);
        // A file that cannot be opened does not fail initialisation; write then skips it and
        // events go to memory alone.
        if (!out_) engine_.log().error("analytics service: cannot write " + path_.string());
    }
    initialized_ = true;
    std::vector<nlohmann::json> waiting = std::move(waiting_);
    waiting_.clear();
    // Waiting events already carry their number and time, so they skip submit, which would stamp
    // them again.
    for (auto& e : waiting) write(std::move(e));
}

void AnalyticsService::designEvent(std::string_view eventId) {
    submit({{"type", "design"}, {"eventId", std::string(eventId)}});
}

void AnalyticsService::progressionEvent(ProgressionStatus status, std::string_view progression) {
    submit({{"type", "progression"},
            {"status", std::string(NameOf(status))},
            {"progression", std::string(progression)}});
}

void AnalyticsService::requestTrackingConsent(std::function<void(TrackingConsent)> onAnswer) {
    if (!onAnswer) return;
    std::string word = engine_.settings.getString("analytics.consent", "NotDetermined");
    TrackingConsent answer = word == "Authorized"   ? TrackingConsent::Authorized
                             : word == "Denied"     ? TrackingConsent::Denied
                             : word == "Restricted" ? TrackingConsent::Restricted
                                                    : TrackingConsent::NotDetermined;
    answers_.post(0, [onAnswer = std::move(onAnswer), answer] { onAnswer(answer); });
}

void AnalyticsService::submit(nlohmann::json event) {
    // Stamped when sent, so the order and the game time are the player's.
    event["seq"] = ++sequence_;
    event["time"] = engine_.time.unscaledTime;
    if (failed_) return;
    if (!initialized_) {
        // A game that never initialises must not hold every event of its life.
        if (waiting_.size() >= kMemoryLimit) {
            if (!droppedWaiting_)
                engine_.log().error(
                    "analytics service: not initialised; the oldest waiting "
                    "events are dropped");
            droppedWaiting_ = true;
            // With 1000 events waiting, the next one pushes out the oldest, so the written numbers
            // then start at 2.
            waiting_.erase(waiting_.begin());
        }
        waiting_.push_back(std::move(event));
        return;
    }
    write(std::move(event));
}

void AnalyticsService::write(nlohmann::json event) {
    if (out_.is_open()) {
        // The replace handler substitutes invalid UTF-8, on which dump would otherwise throw.
        out_ << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out_.flush();  // one line per event survives a crash
    }
    sent_.push_back(std::move(event));
    if (sent_.size() > kMemoryLimit) sent_.erase(sent_.begin());
}

}  // namespace tl
