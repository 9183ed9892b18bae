/*
 * Checks which addresses Device agrees to open, how it starts the opener program, how a network
 * word turns into a reachability, and how quit and sleep requests are stored. Most tests share one
 * Log per test and compare the exact lines that Device leaves in it. Tests that only judge
 * addresses make the device headless first, while the two opener tests give it a script or a
 * missing path. Automatic reachability is covered by hand-built interface lists and by a forked
 * child in its own network namespace.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/temp_dir.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Each folder is named after its test module.
class TempDir : public tl::testing::TempDir {
public:
    TempDir() : tl::testing::TempDir("tl-device") {}
};

class DeviceTest : public ::testing::Test {
protected:
    // Many tests here provoke errors on purpose, so the log stays off stderr; captured() still
    // returns the lines.
    void SetUp() override { log_.setStderr(false); }
    Log log_;
};

// The accepted flag is the expected answer of both isOpenableUrl and openUrl, so the two cannot
// drift apart.
struct UrlCase {
    const char* url;
    bool accepted;
};

TEST_F(DeviceTest, OnlyHttpAndHttpsAddressesAreOpened) {
    // The scheme matches in either case and a space inside the address is fine. A leading space, a
    // control character (0x7f included) or nothing after the slashes gets it refused.
    const UrlCase cases[] = {
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Page?x=1", true},
        {"HtTp://example.com/a b", true},
        {"ftp://example.com/file", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"http://", false},
        {"http:/example.com", false},
        {"httpx://example.com", false},
        {" https://example.com", false},
        {"https://example.com/\nsecond", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\t", false},
    };
    Device device(log_);
    device.setHeadless(true);
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        // One log serves all rows, so the count of one line below holds only if the earlier rows'
        // lines are gone.
        log_.clearCaptured();
        EXPECT_EQ(Device::isOpenableUrl(c.url), c.accepted);
        EXPECT_EQ(device.openUrl(c.url), c.accepted);
        std::vector<std::string> lines = log_.captured();
        ASSERT_EQ(lines.size(), 1u);
        if (c.accepted) {
            EXPECT_EQ(lines[0], std::string("[info] open url: ") + c.url);
        } else {
            // rfind from position 0 can match only at the start, which makes this a prefix test.
            // The rest is left out because a refused address is logged in escaped form.
            EXPECT_EQ(lines[0].rfind("[error] open url: refused '", 0), 0u);
        }
    }
}

TEST_F(DeviceTest, RefusedAddressCannotForgeLogLines) {
    Device device(log_);
    device.setHeadless(true);
    EXPECT_FALSE(device.openUrl("https://x\n[info] open url: https://forged"));
    std::vector<std::string> lines = log_.captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    // The newline must appear as the four characters \x0a, which keeps the refused address on a
    // single log line.
    EXPECT_NE(lines[0].find("https://x\\x0a[info]"), std::string::npos);
}

// The address reaches the opener as exactly one argument, with nothing in it
// interpreted by a shell.
TEST_F(DeviceTest, OpenerGetsTheAddressAsOneArgument) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    fs::path script = dir.path() / "record-args";
    fs::path record = dir.path() / "args";
    fs::path canary = dir.path() / "pwned";
    // The script writes the argument count, then one argument per line, into a .tmp file and
    // renames it. The rename makes the record appear complete, so the wait loop cannot read half
    // of it. The stream is a temporary, so the script file is closed before it is started; Linux
    // refuses to execute a file still open for writing.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; "
                             "done; } > '"
                          << record.string() << ".tmp' && mv '" << record.string() << ".tmp' '"
                          << record.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    // If a shell parsed this, the blank and the quotes would change the argument and touch would
    // create the canary. It holds no newline, since the record is read back by lines.
    const std::string url = "https://example.com/a b;touch " + canary.string() +
                            ";'single' \"double\" $(touch " + canary.string() + ") `id` &x=1|y";

    Device device(log_);
    device.setUrlOpener(script.string());
    ASSERT_TRUE(device.openUrl(url));
    // The opener is a separate process that may finish after openUrl returns, so the test polls.
    // The 20 seconds are spent in full only on failure.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(record));
    std::ifstream in(record);
    std::string count;
    std::string argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists(canary));
    EXPECT_TRUE(log_.capturedContains("[info] open url: " + url));
}

TEST_F(DeviceTest, MissingOpenerIsAnError) {
    TempDir dir;
    Device device(log_);
    fs::path missing = dir.path() / "no-such-opener";
    device.setUrlOpener(missing.string());
    // A failed start must be known by the time openUrl returns, not just logged later.
    EXPECT_FALSE(device.openUrl("https://example.com"));
    EXPECT_TRUE(log_.capturedContains("[error] open url: cannot start " + missing.string()));
}

TEST_F(DeviceTest, NetworkSettingForcesReachability) {
    struct Case {
        const char* setting;
        Device::Reachability expected;
    };
    const Case cases[] = {
        {"none", Device::Reachability::None},
        {"carrier", Device::Reachability::Carrier},
        {"lan", Device::Reachability::Lan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // A new device per row tests the word given to the constructor; setNetwork has its own
        // test.
        Device device(log_, c.setting);
        EXPECT_EQ(device.reachability(), c.expected);
    }
    EXPECT_TRUE(log_.captured().empty());
}

TEST_F(DeviceTest, UnknownNetworkWordIsAnErrorAndMeansAuto) {
    Device device(log_, "lan");
    EXPECT_FALSE(device.setNetwork("wifi"));
    EXPECT_TRUE(log_.capturedContains("[error] device: setting network is 'wifi'"));
    // Auto never reports a carrier network, which forced "carrier" would.
    device.setNetwork("carrier");
    // Words are case-sensitive, so this one is unknown. It must also replace the forced "carrier";
    // if the old value stayed, the check below would fail.
    device.setNetwork("Carrier");
    EXPECT_NE(device.reachability(), Device::Reachability::Carrier);
}

// A list of fake interfaces for reachabilityOf.
class FakeInterfaces {
public:
    FakeInterfaces& add(unsigned flags, int family) {
        nodes_.push_back({});
        addrs_.push_back({});
        families_.push_back(family);
        flags_.push_back(flags);
        return *this;
    }
    // Links are made here and not in add(), because a growing vector moves its elements. The
    // result points into this object and holds until the next add() or its destruction.
    const ifaddrs* list() {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            addrs_[i].ss_family = static_cast<sa_family_t>(families_[i]);
            nodes_[i].ifa_flags = flags_[i];
            // A negative family stands for an entry without an address, which getifaddrs can also
            // return.
            nodes_[i].ifa_addr =
                families_[i] < 0 ? nullptr : reinterpret_cast<sockaddr*>(&addrs_[i]);
            nodes_[i].ifa_next = i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr;
        }
        return nodes_.empty() ? nullptr : nodes_.data();
    }

private:
    std::vector<ifaddrs> nodes_;
    std::vector<sockaddr_storage> addrs_;
    std::vector<int> families_;
    std::vector<unsigned> flags_;
};

TEST(DeviceReachabilityTest, AutoLooksForAnUpRunningNonLoopbackAddress) {
    // Both flags are needed: the "cable out" row has IFF_UP alone and counts as no network.
    constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* name;
        std::vector<std::pair<unsigned, int>> interfaces;  // flags, address family (-1: none)
        Device::Reachability expected;
    };
    const Case cases[] = {
        {"no interfaces", {}, Device::Reachability::None},
        {"loopback only", {{kUp | IFF_LOOPBACK, AF_INET}}, Device::Reachability::None},
        {"ethernet v4", {{kUp, AF_INET}}, Device::Reachability::Lan},
        {"ethernet v6", {{kUp, AF_INET6}}, Device::Reachability::Lan},
        {"cable out", {{IFF_UP, AF_INET}}, Device::Reachability::None},
        {"down", {{0, AF_INET}}, Device::Reachability::None},
        {"link layer entry only", {{kUp, AF_PACKET}}, Device::Reachability::None},
        {"no address", {{kUp, -1}}, Device::Reachability::None},
        {"loopback then ethernet",
         {{kUp | IFF_LOOPBACK, AF_INET}, {kUp, AF_PACKET}, {kUp, AF_INET}},
         Device::Reachability::Lan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeInterfaces fake;
        for (const auto& [flags, family] : c.interfaces) fake.add(flags, family);
        EXPECT_EQ(Device::reachabilityOf(fake.list()), c.expected);
    }
}

TEST(DeviceReachabilityTest, AutoInAnEmptyNetworkNamespaceIsNone) {
    // unshare changes the calling process for good, so a child does it and answers by exit code: 0
    // for None, 1 for another answer, 2 for no rights. _Exit keeps the child from running the test
    // program's exit handlers.
    pid_t pid = fork();
    if (pid == 0) {
        if (unshare(CLONE_NEWNET) != 0) std::_Exit(2);
        Log log;
        log.setStderr(false);
        Device device(log, "auto");
        std::_Exit(device.reachability() == Device::Reachability::None ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // This must come before the last check, where a 2 would count as a failure.
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no rights to make a network namespace";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DeviceTest, QuitRequestAndSleepTimeoutAreRecorded) {
    Device device(log_);
    EXPECT_FALSE(device.quitRequested());
    device.requestQuit();
    EXPECT_TRUE(device.quitRequested());
    EXPECT_EQ(device.sleepTimeout(), Device::SystemSetting);
    device.setSleepTimeout(Device::NeverSleep);
    // Pins the number behind NeverSleep, not just the name.
    EXPECT_EQ(device.sleepTimeout(), -1);
    device.setSleepTimeout(30);
    EXPECT_EQ(device.sleepTimeout(), 30);
}

}  // namespace
}  // namespace tl
