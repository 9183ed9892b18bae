/*
 * Checks how the settings of a service are read from the engine under a prefix, and how a fill
 * rate turns into a pattern of filled and empty loads.
 */
#include "platform/services/service_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "services_fixture.h"

namespace {

struct FillCase {
    float fill;
    std::string pattern;  // one letter per load: F filled, - empty
};

TEST(FillGate, FillsAsEvenlyAsTheRateAllows) {
    // In each row with a positive rate the first load fills; 0.75 fills six of eight. The negative
    // rate behaves like zero.
    const FillCase cases[] = {
        {1.0f, "FFFFFFFF"},  {0.0f, "--------"},  {0.5f, "F-F-F-F-"},
        {0.25f, "F---F---"}, {0.75f, "F-FFF-FF"}, {-1.0f, "--------"},
    };
    for (const auto& c : cases) {
        tl::FillGate gate(c.fill);
        std::string got;
        for (size_t i = 0; i < c.pattern.size(); ++i) got += gate.next() ? 'F' : '-';
        EXPECT_EQ(got, c.pattern) << "fill " << c.fill;
    }
}

TEST(ServiceSettings, ReadsEachServiceUnderItsOwnPrefix) {
    servicestest::QuietLog quiet;
    tl::Engine engine(servicestest::Config(
        {"ads.fill=0.5", "ads.latency=2", "ads.failLoad=true", "video.skip=true", "video.fill=3"}));
    auto ads = tl::ServiceSettings::Read(engine.settings, "ads");
    auto video = tl::ServiceSettings::Read(engine.settings, "video");
    EXPECT_FLOAT_EQ(ads.fill, 0.5f);
    EXPECT_FLOAT_EQ(ads.latency, 2.0f);
    EXPECT_TRUE(ads.failLoad);
    // Only video.skip is set, so a value under one prefix doesn't leak to the other.
    EXPECT_FALSE(ads.skip);
    EXPECT_TRUE(video.skip);
    EXPECT_FALSE(video.failLoad);
    EXPECT_FLOAT_EQ(video.fill, 1.0f) << "a fill above 1 is held at 1";
}

TEST(ServiceSettings, DefaultsFromTheGamesSettingsFile) {
    servicestest::QuietLog quiet;
    tl::Engine engine(servicestest::Config());
    for (const char* prefix : {"ads", "video"}) {
        auto s = tl::ServiceSettings::Read(engine.settings, prefix);
        EXPECT_FLOAT_EQ(s.fill, 1.0f) << prefix;
        EXPECT_FALSE(s.failInit || s.failLoad || s.failShow || s.skip) << prefix;
        // The latency is only required to be positive, so its default can be retuned without
        // touching this test.
        EXPECT_GT(s.latency, 0.0f) << prefix;
    }
}

}  // namespace
