// What the video-ad service reports when initialising, loading or showing goes wrong,
// and how a show ended. Names are what the logs print.
#pragma once

#include <string_view>

namespace tl {

// Lists the ways initialising, loading and showing a video can fail and how a show can end, with
// constexpr NameOf overloads that turn the three error enums into text.
enum class VideoInitError { Internal, InvalidArgument };
enum class VideoLoadError { NotInitialized, Internal, InvalidArgument, NoFill };
enum class VideoShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    AlreadyShowing
};
enum class VideoShowCompletion { Skipped, Completed };

constexpr std::string_view NameOf(VideoInitError e) {
    // A two-way test: a value added to the enum would read as InvalidArgument until it gets its
    // own case.
    return e == VideoInitError::Internal ? "Internal" : "InvalidArgument";
}

constexpr std::string_view NameOf(VideoLoadError e) {
    switch (e) {
        case VideoLoadError::NotInitialized:
            return "NotInitialized";
        case VideoLoadError::Internal:
            return "Internal";
        case VideoLoadError::InvalidArgument:
            return "InvalidArgument";
        case VideoLoadError::NoFill:
            return "NoFill";
    }
    return "Internal";
}

constexpr std::string_view NameOf(VideoShowError e) {
    switch (e) {
        case VideoShowError::NotInitialized:
            return "NotInitialized";
        case VideoShowError::NotReady:
            return "NotReady";
        case VideoShowError::VideoPlayerError:
            return "VideoPlayerError";
        case VideoShowError::InvalidArgument:
            return "InvalidArgument";
        case VideoShowError::AlreadyShowing:
            return "AlreadyShowing";
    }
    // The switch covers each enumerator, so only a value cast from outside the enum gets here;
    // VideoShowError itself has no Internal.
    return "Internal";
}

}  // namespace tl
