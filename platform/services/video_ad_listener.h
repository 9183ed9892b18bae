// What the video-ad service tells whoever initialises it, loads a placement or shows
// one. Any callback may be left empty. They run on the main loop.
#pragma once

#include <functional>
#include <string>

#include "platform/services/video_ad_errors.h"

namespace tl {

struct VideoAdListener {
    std::function<void()> onInitializationComplete;
    std::function<void(VideoInitError, const std::string& message)> onInitializationFailed;

    std::function<void(const std::string& placement)> onLoaded;
    std::function<void(const std::string& placement, VideoLoadError, const std::string& message)>
        onFailedToLoad;

    std::function<void(const std::string& placement, VideoShowError, const std::string& message)>
        onShowFailure;
    std::function<void(const std::string& placement)> onShowStart;
    std::function<void(const std::string& placement)> onShowClick;
    std::function<void(const std::string& placement, VideoShowCompletion)> onShowComplete;
};

}  // namespace tl
