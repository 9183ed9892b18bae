// Our own local analytics service: design events and progression events, each
// written as one JSON object per line to analytics.jsonl in the data folder (kept in
// memory only when the run has no data folder). Events sent before initialisation
// wait and are written, in order, once it is done. "analytics.failInit" makes
// initialisation fail, so nothing is ever written.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/services/event_queue.h"

namespace tl {

class Engine;

class AnalyticsService : public EngineSystem {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    /// The four answers a tracking-consent request can get.
    enum class TrackingConsent { NotDetermined, Restricted, Denied, Authorized };
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kMemoryLimit = 1000;  ///< events kept for reading back, or waiting

    explicit AnalyticsService(Engine& engine);

    /// Idempotent; a failed initialisation is logged once.
    void initialize();
    bool initialized() const { return initialized_; }

    void designEvent(std::string_view eventId);
    void progressionEvent(ProgressionStatus status, std::string_view progression);

    /// The answer ("analytics.consent": NotDetermined, Restricted, Denied or
    /// Authorized) arrives on the main loop.
    void requestTrackingConsent(std::function<void(TrackingConsent)> onAnswer);

    /// Events written so far (the most recent kMemoryLimit).
    const std::vector<nlohmann::json>& sent() const { return sent_; }
    /// Empty when the run keeps no data folder.
    const std::filesystem::path& file() const { return path_; }

    void tickAlways(float realDt) override { answers_.advance(realDt); }

    static std::string_view NameOf(ProgressionStatus s);

private:
    void submit(nlohmann::json event);
    void write(nlohmann::json event);

    Engine& engine_;
    std::filesystem::path path_;
    std::ofstream out_;
    std::vector<nlohmann::json> waiting_;  // until initialised, the latest kMemoryLimit
    bool droppedWaiting_ = false;
    std::vector<nlohmann::json> sent_;
    EventQueue answers_;
    uint64_t sequence_ = 0;
    bool initialized_ = false;
    bool failed_ = false;
};

}  // namespace tl
