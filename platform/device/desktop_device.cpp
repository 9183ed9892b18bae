// The desktop's side of Device: the machine's network interfaces and the opener
// program for web pages.
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/device/device.h"

extern char** environ;

namespace tl {

Device::Reachability Device::machineReachability() {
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
