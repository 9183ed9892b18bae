// What the game asks of the machine it runs on: network reachability, opening a
// web page, quitting, and the screen sleep timeout.
// Web pages are opened without a shell, and only http(s) addresses.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "platform/base/log.h"

struct ifaddrs;

namespace tl {

class Device {
public:
    enum class Reachability { None, Carrier, Lan };
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;  // the desktop's own screen saver rules

    /// `network` is the "network" setting: "auto", "none", "carrier" or "lan".
    explicit Device(Log& log, std::string_view network = "auto");

    /// Unknown words are logged and read as "auto".
    bool setNetwork(std::string_view network);
    /// Forced by the setting, or from the machine's interfaces under "auto".
    Reachability reachability() const;
    /// Lan when the list holds an interface that is up, running, not loopback and
    /// has an IPv4 or IPv6 address; else None. The desktop's rule.
    static Reachability reachabilityOf(const ifaddrs* interfaces);

    std::string platform() const { return "Linux"; }

    /// Only http:// and https:// addresses without control characters. Headless,
    /// it only logs "open url: <url>"; otherwise it starts the opener with the
    /// address as its one argument.
    bool openUrl(std::string_view url);
    static bool isOpenableUrl(std::string_view url);
    void setHeadless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }
    /// The program that opens addresses, looked up on PATH (default "xdg-open").
    void setUrlOpener(std::string program) { opener_ = std::move(program); }

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    /// Recorded for the window layer: seconds, NeverSleep or SystemSetting (the start value).
    void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
    int sleepTimeout() const { return sleepTimeout_; }

private:
    enum class NetworkMode { Auto, None, Carrier, Lan };

    // The backend's part (desktop_device.cpp, node_device.cpp, web_device.cpp).
    static Reachability machineReachability();
    bool launchOpener(const std::string& url);

    Log* log_;
    NetworkMode network_ = NetworkMode::Auto;
    bool headless_ = false;
    std::string opener_ = "xdg-open";
    std::atomic<bool> quit_ = false;
    int sleepTimeout_ = SystemSetting;
};

}  // namespace tl
