#include "platform/device/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace tl {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// For log lines: a refused address must not be able to forge lines of its own.
std::string printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (isControl(c)) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

Device::Device(Log& log, std::string_view network) : log_(&log) {
    setNetwork(network);
}

bool Device::setNetwork(std::string_view network) {
    static constexpr std::pair<std::string_view, NetworkMode> kModes[] = {
        {"auto", NetworkMode::Auto},
        {"none", NetworkMode::None},
        {"carrier", NetworkMode::Carrier},
        {"lan", NetworkMode::Lan},
    };
    for (const auto& [word, mode] : kModes) {
        if (network == word) {
            network_ = mode;
            return true;
        }
    }
    log_->error("device: setting network is '" + printable(network) +
                "', expected auto, none, carrier or lan; using auto");
    network_ = NetworkMode::Auto;
    return false;
}

Device::Reachability Device::reachability() const {
    switch (network_) {
        case NetworkMode::None:
            return Reachability::None;
        case NetworkMode::Carrier:
            return Reachability::Carrier;
        case NetworkMode::Lan:
            return Reachability::Lan;
        case NetworkMode::Auto:
            break;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::None;
    Reachability result = reachabilityOf(list);
    freeifaddrs(list);
    return result;
}

Device::Reachability Device::reachabilityOf(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        bool up = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_RUNNING) != 0;
        bool loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        int family = i->ifa_addr != nullptr ? i->ifa_addr->sa_family : AF_UNSPEC;
        if (up && !loopback && (family == AF_INET || family == AF_INET6)) return Reachability::Lan;
    }
    return Reachability::None;
}

bool Device::isOpenableUrl(std::string_view url) {
    std::size_t scheme = startsWithNoCase(url, "https://")  ? 8
                         : startsWithNoCase(url, "http://") ? 7
                                                            : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    for (unsigned char c : url) {
        if (isControl(c)) return false;
    }
    return true;
}

bool Device::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log_->error("open url: refused '" + printable(url) + "': only http and https addresses");
        return false;
    }
    std::string address(url);
    log_->info("open url: " + address);
    return headless_ || launchOpener(address);
}

bool Device::launchOpener(const std::string& url) {
    // One argv element, no shell: nothing in the address is interpreted.
    std::string program = opener_;
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    // Its own process group, so a Ctrl+C meant for the game spares the browser.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        log_->error("open url: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    // Reaped off the main thread: an opener may wait for the browser to close.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace tl
