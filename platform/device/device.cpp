/*
 * Answers reachability from the configured mode, asking the machine just under auto, and checks an
 * address before it reaches the platform's opener. Text that was refused is logged through
 * printable, while an accepted address is already free of control characters.
 */
#include "platform/device/device.h"

#include <cstdio>

namespace tl {

namespace {

// The prefix must be given in lower case, as the text alone is folded. Folding covers ASCII
// letters and so does not depend on the locale.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Takes an unsigned char so that UTF-8 bytes from 0x80 up do not turn negative and count as
// control characters.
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

// log_ is set first because setNetwork writes to it when the word is unknown.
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
    // The match is exact, so "LAN" is refused and the mode falls back to auto, whatever it was
    // before.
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
    return machineReachability();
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
    // A headless run reports success without starting anything.
    return headless_ || launchOpener(address);
}

}  // namespace tl
