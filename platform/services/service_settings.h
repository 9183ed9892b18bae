// How one of the local outside services behaves, read from the settings under its
// prefix ("ads." or "video."), so tests and players can make a load fail, a fill run
// dry or a video be skipped without touching code.
#pragma once

#include <string>
#include <string_view>

namespace tl {

class Settings;

struct ServiceSettings {
    float fill = 1.0f;          ///< share of loads that find an advert, 0 to 1
    float latency = 1.0f;       ///< seconds a load takes
    float initLatency = 0.25f;  ///< seconds initialisation takes
    bool failInit = false;      ///< initialisation reports a failure
    bool failLoad = false;      ///< every load reports a failure
    bool failShow = false;      ///< every show reports a failure
    bool skip = false;          ///< rewarded adverts are skipped instead of watched

    /// "<prefix>.fill", "<prefix>.latency", "<prefix>.initLatency", "<prefix>.failInit",
    /// "<prefix>.failLoad", "<prefix>.failShow", "<prefix>.skip"; defaults when missing.
    static ServiceSettings Read(const Settings& settings, std::string_view prefix);
};

/// Decides which loads are filled: deterministic, so a fill of 0.5 fills every other
/// load starting with the first, and a run with the same settings gets the same adverts.
class FillGate {
public:
    explicit FillGate(float fill = 1.0f);
    bool next();

private:
    float fill_;
    float credit_;
};

}  // namespace tl
