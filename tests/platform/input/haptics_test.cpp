// Rumble pulses: what reaches the controller, what the setting and a paused game stop.
#include "platform/input/haptics.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

namespace {

// Each argument is a name=value pair that overrides the default setting of the engine built from
// the result.
tl::EngineConfig WithSettings(std::vector<std::string> args) {
    tl::EngineConfig c;
    c.settingArgs = std::move(args);
    return c;
}

TEST(HapticsTest, PulsesReachTheDeviceClampedAndAreRecorded) {
    tl::Engine engine;
    auto& h = engine.service<tl::Haptics>();
    std::vector<tl::Haptics::Pulse> sent;
    h.setDevice([&](const tl::Haptics::Pulse& p) {
        sent.push_back(p);
        return true;
    });
    EXPECT_TRUE(h.enabled()) << "rumble is on unless the settings say otherwise";
    EXPECT_TRUE(h.rumble(0.3f, 0.1f, 80));
    // Each value is out of range: strengths are limited to 0 to 1 and the length to 5000 ms. One
    // motor still runs, so the pulse counts.
    EXPECT_TRUE(h.rumble(2.0f, -1.0f, 99999));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FLOAT_EQ(sent[1].low, 1.0f);
    EXPECT_FLOAT_EQ(sent[1].high, 0.0f);
    EXPECT_EQ(sent[1].ms, 5000);
    ASSERT_EQ(h.pulses().size(), 2u);
    EXPECT_FLOAT_EQ(h.pulses()[0].low, 0.3f);
    EXPECT_EQ(h.pulses()[0].ms, 80);

    // Nothing to feel: no pulse at all.
    EXPECT_FALSE(h.rumble(0.0f, 0.0f, 100));
    // Strength alone is not enough; a pulse without length is refused and not recorded.
    EXPECT_FALSE(h.rumble(0.5f, 0.5f, 0));
    EXPECT_EQ(h.pulses().size(), 2u);
}

TEST(HapticsTest, WithoutAControllerPulsesAreStillRecorded) {
    tl::Engine engine;
    auto& h = engine.service<tl::Haptics>();
    EXPECT_FALSE(h.hasDevice());
    // True means that the pulse was allowed, not that a motor turned.
    EXPECT_TRUE(h.rumble(0.5f, 0.5f, 100));
    EXPECT_EQ(h.pulses().size(), 1u);
}

TEST(HapticsTest, TheRecordKeepsOnlyTheLatestPulses) {
    tl::Engine engine;
    tl::Haptics& h = engine.service<tl::Haptics>();
    const int kept = static_cast<int>(tl::Haptics::kKeptPulses);
    // The length serves as a serial number. With three pulses too many, 1, 2 and 3 drop out and 4
    // is the oldest left. This works only while kept + 3 stays within the 5000 ms limit.
    for (int i = 1; i <= kept + 3; ++i) EXPECT_TRUE(h.rumble(0.5f, 0.5f, i));
    ASSERT_EQ(h.pulses().size(), tl::Haptics::kKeptPulses);
    EXPECT_EQ(h.pulses().front().ms, 4) << "the oldest went first";
    EXPECT_EQ(h.pulses().back().ms, kept + 3);
}

TEST(HapticsTest, TheSettingTurnsRumbleOff) {
    tl::Engine engine(WithSettings({"input.rumble=false"}));
    auto& h = engine.service<tl::Haptics>();
    int calls = 0;
    // The comma expression counts the call and then reports success.
    h.setDevice([&](const tl::Haptics::Pulse&) { return ++calls, true; });
    EXPECT_FALSE(h.enabled());
    EXPECT_FALSE(h.rumble(0.8f, 0.8f, 200));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h.pulses().empty());
}

TEST(HapticsTest, LeavingTheGameStopsTheMotorsAndSendsNothing) {
    tl::Engine engine;
    auto& h = engine.service<tl::Haptics>();
    std::vector<tl::Haptics::Pulse> sent;
    h.setDevice([&](const tl::Haptics::Pulse& p) { return sent.push_back(p), true; });
    // The stop goes straight to the device as a pulse of 0 ms, a length that rumble() itself
    // refuses.
    engine.setFocus(false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ms, 0) << "a stop, not a pulse";
    EXPECT_FALSE(h.rumble(0.5f, 0.5f, 100));
    engine.setFocus(true);
    EXPECT_TRUE(h.rumble(0.5f, 0.5f, 100));
    // One stop and one pulse: neither the refused rumble nor the return of focus sent anything.
    EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
