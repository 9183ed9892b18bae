/*
 * Simulates a rewarded-video service whose outcomes come from settings. initialize and load post
 * their answers to a queue with a delay, and show hands a full-screen video to AdOverlay.
 * tickAlways advances that queue, which delivers the answers. A placement must be configured, and
 * loaded after initialisation has completed, before it can show, and each show uses up the load.
 */
#include "platform/services/video_ad_service.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/services/ad_overlay.h"

namespace tl {

VideoAdService::VideoAdService(Engine& engine)
    : engine_(engine),
      behaviour_(ServiceSettings::Read(engine.settings, "video")),
      fill_(behaviour_.fill) {
    videoSeconds_ = std::max(0.0f, engine.settings.getFloat("video.seconds", videoSeconds_));
    // A missing or non-array list leaves no known placements, so an initialised service answers
    // each load and show with InvalidArgument.
    if (const auto* list = engine.settings.find("video.placements"); list && list->is_array())
        for (const auto& p : *list)
            if (p.is_string()) known_.push_back(p.get<std::string>());
    engine.service<AdOverlay>();  // before the frame loop walks the services
}

void VideoAdService::tickAlways(float realDt) {
    events_.advance(realDt);
}

bool VideoAdService::knowsPlacement(const std::string& placement) const {
    return std::find(known_.begin(), known_.end(), placement) != known_.end();
}

bool VideoAdService::isReady(const std::string& placement) const {
    // Uses find rather than operator[], so asking about a placement does not create an entry for
    // it.
    auto it = placements_.find(placement);
    return it != placements_.end() && it->second.ready;
}

void VideoAdService::initialize(std::string gameId, bool testMode, VideoAdListener listener) {
    // A call made while one is pending, or after success, is dropped without a callback. A failure
    // clears initializing_, so the caller may try again.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    events_.post(behaviour_.initLatency, [this, listener = std::move(listener)] {
        initializing_ = false;
        VideoInitError error = VideoInitError::Internal;
        std::string message;
        if (gameId_.empty()) {
            error = VideoInitError::InvalidArgument;
            message = "Game id is empty.";
        } else if (behaviour_.failInit) {
            message = "Initialization failed (video.failInit).";
        } else {
            initialized_ = true;
            if (listener.onInitializationComplete) listener.onInitializationComplete();
            return;
        }
        if (listener.onInitializationFailed) listener.onInitializationFailed(error, message);
    });
}

void VideoAdService::load(const std::string& placement, VideoAdListener listener) {
    Placement& p = placements_[placement];
    // Cleared at once, so a placement being reloaded cannot show until the new answer arrives.
    p.ready = false;
    // Each load takes a new number and its answer counts only while that number is current. Two
    // quick loads take 1 and 2; when the first answer falls due it finds 2 and returns without
    // calling its listener.
    const uint64_t generation = ++p.generation;
    VideoLoadError error = VideoLoadError::Internal;
    std::string message;
    bool ok = false;
    // The outcome is settled here and only reported after the latency, so a load made before
    // initialisation completes fails even if it completes meanwhile. The fill gate comes last
    // because next() spends credit: loads refused earlier leave the pattern alone. With a fill of
    // 0.5, loads that reach it go filled, empty, filled.
    if (!initialized_) {
        error = VideoLoadError::NotInitialized;
        message = "The service is not initialised.";
    } else if (!knowsPlacement(placement)) {
        error = VideoLoadError::InvalidArgument;
        message = "Placement " + placement + " is not configured.";
    } else if (behaviour_.failLoad) {
        message = "Internal error (video.failLoad).";
    } else if (!fill_.next()) {
        error = VideoLoadError::NoFill;
        message = "No fill for this placement.";
    } else {
        ok = true;
    }
    events_.post(behaviour_.latency,
                 [this, placement, generation, ok, error, message, listener = std::move(listener)] {
                     Placement& now = placements_[placement];
                     if (now.generation != generation) return;  // a newer load answers instead
                     now.ready = ok;
                     if (ok) {
                         if (listener.onLoaded) listener.onLoaded(placement);
                     } else if (listener.onFailedToLoad) {
                         listener.onFailedToLoad(placement, error, message);
                     }
                 });
}

void VideoAdService::show(const std::string& placement, VideoAdListener listener) {
    // Failures are queued even though they are known now, so onShowFailure does not run inside
    // show. The queued lambda copies what it needs, as these locals are gone by then.
    auto fail = [&](VideoShowError e, std::string message) {
        events_.post(0, [placement, e, message, listener] {
            if (listener.onShowFailure) listener.onShowFailure(placement, e, message);
        });
    };
    if (!initialized_)
        return fail(VideoShowError::NotInitialized, "The service is not initialised.");
    if (!knowsPlacement(placement))
        return fail(VideoShowError::InvalidArgument,
                    "Placement " + placement + " is not configured.");
    if (!isReady(placement)) return fail(VideoShowError::NotReady, "Placement is not ready.");
    if (behaviour_.failShow)
        return fail(VideoShowError::VideoPlayerError, "Video player error (video.failShow).");
    AdOverlay::FullScreen screen;
    screen.kind = AdOverlay::Kind::Rewarded;
    screen.caption = (testMode_ ? "Test video  " : "Video  ") + placement;
    screen.seconds = videoSeconds_;
    screen.skipAfter = behaviour_.skip ? AdOverlay::kAutoSkipSeconds : -1.0f;
    // An end other than Completed is reported as Skipped.
    screen.onEnd = [placement, listener](AdOverlay::End end) {
        if (!listener.onShowComplete) return;
        listener.onShowComplete(placement, end == AdOverlay::End::Completed
                                               ? VideoShowCompletion::Completed
                                               : VideoShowCompletion::Skipped);
    };
    screen.onClick = [this, placement, listener] {
        events_.post(0, [placement, listener] {
            if (listener.onShowClick) listener.onShowClick(placement);
        });
    };
    // On refusal the placement stays ready, so it can be shown later without another load.
    if (!engine_.service<AdOverlay>().show(std::move(screen)))
        return fail(VideoShowError::AlreadyShowing, "Another ad is showing.");
    // The load is spent when the video starts, not when it ends, so a skipped video needs a new
    // load too.
    placements_[placement].ready = false;
    events_.post(0, [placement, listener] {
        if (listener.onShowStart) listener.onShowStart(placement);
    });
}

}  // namespace tl
