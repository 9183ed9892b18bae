// Why the advertising service could not load or show an advert.
#pragma once

#include <string>

namespace tl {

struct AdError {
    enum Code { Internal = 0, InvalidRequest = 1, NoFill = 3, NotReady = 4, AlreadyShowing = 5 };
    Code code = Internal;
    std::string message;

    /// "Code: 3, Message: No ad to show., Domain: tightline.local-ads"
    std::string toString() const {
        return "Code: " + std::to_string(static_cast<int>(code)) + ", Message: " + message +
               ", Domain: tightline.local-ads";
    }
};

}  // namespace tl
