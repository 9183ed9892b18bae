#include "platform/services/service_settings.h"

#include <algorithm>

#include "platform/core/settings.h"

namespace tl {

ServiceSettings ServiceSettings::Read(const Settings& s, std::string_view prefix) {
    const std::string p(prefix);
    ServiceSettings out;
    out.fill = std::clamp(s.getFloat(p + ".fill", out.fill), 0.0f, 1.0f);
    out.latency = std::max(0.0f, s.getFloat(p + ".latency", out.latency));
    out.initLatency = std::max(0.0f, s.getFloat(p + ".initLatency", out.initLatency));
    out.failInit = s.getBool(p + ".failInit", out.failInit);
    out.failLoad = s.getBool(p + ".failLoad", out.failLoad);
    out.failShow = s.getBool(p + ".failShow", out.failShow);
    out.skip = s.getBool(p + ".skip", out.skip);
    return out;
}

// The first load is filled whenever the fill is above 0; after that, fills come as
// evenly as the rate allows.
FillGate::FillGate(float fill) : fill_(std::clamp(fill, 0.0f, 1.0f)), credit_(1.0f - fill_) {}

bool FillGate::next() {
    if (fill_ <= 0.0f) return false;
    credit_ += fill_;
    if (credit_ + 1e-5f < 1.0f) return false;
    credit_ -= 1.0f;
    return true;
}

}  // namespace tl
