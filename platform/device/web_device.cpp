// Device in a page: the browser says whether it is online, and opens pages in a new
// tab of its own (no opener: the game's page stays out of the new one's reach).
#include <emscripten.h>

#include "platform/device/device.h"

EM_JS(int, tl_web_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format off
// A page opened without an opener gives no handle back, so there is nothing to check.
EM_JS(void, tl_web_open, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on

namespace tl {

Device::Reachability Device::machineReachability() {
    return tl_web_online() ? Reachability::Lan : Reachability::None;
}

bool Device::launchOpener(const std::string& url) {
    tl_web_open(url.c_str());
    return true;
}

}  // namespace tl
