/*
 * Turns the two size settings into a WindowSize, judging each side alone: a bad width falls back
 * to 1280 while a good height is kept.
 */
#include "platform/window/window_size.h"

#include <cmath>
#include <string>

namespace tl {

namespace {

int Side(const Settings& settings, const char* key, int fallback, Log& log) {
    const nlohmann::json* raw = settings.find(key);
    // A missing key is normal and logs nothing.
    if (raw == nullptr) return fallback;
    if (raw->is_number()) {
        double v = raw->get<double>();
        // The range is checked before the cast, so it cannot overflow. 1280.0 passes; 1280.5 is
        // refused.
        if (v >= WindowSize::kMin && v <= WindowSize::kMax && v == std::floor(v))
            return static_cast<int>(v);
    }
    // `replace` keeps dump() from throwing on invalid UTF-8.
    log.error("settings: " + std::string(key) + " = " +
              raw->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
              " is not a whole number of pixels from " + std::to_string(WindowSize::kMin) + " to " +
              std::to_string(WindowSize::kMax) + "; using " + std::to_string(fallback));
    return fallback;
}

}  // namespace

WindowSize WindowSize::FromSettings(const Settings& settings, Log& log) {
    WindowSize size;
    size.width = Side(settings, "window.width", kDefaultWidth, log);
    size.height = Side(settings, "window.height", kDefaultHeight, log);
    return size;
}

}  // namespace tl
