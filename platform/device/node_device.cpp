// Device in the Node build: Node's own list of the machine's interfaces (the same
// rule as the desktop's: one that is not internal and has an address), and no
// program to open pages with (that build is headless only).
#include <emscripten/emscripten.h>

#include "platform/device/device.h"

EM_JS(int, tl_node_has_lan, (), {
    var all = require('os').networkInterfaces();
    for (var name in all) {
        for (var i = 0; i < all[name].length; i++) {
            if (!all[name][i].internal && all[name][i].address) return 1;
        }
    }
    return 0;
});

namespace tl {

Device::Reachability Device::machineReachability() {
    return tl_node_has_lan() ? Reachability::Lan : Reachability::None;
}

bool Device::launchOpener(const std::string& url) {
    log_->error("open url: this build cannot open " + url);
    return false;
}

}  // namespace tl
