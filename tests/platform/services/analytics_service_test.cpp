/*
 * Checks how analytics events travel from a call to a file with one JSON object per line. Events
 * sent before initialisation wait, up to a limit, and are written in order once it succeeds; later
 * ones are in the file as soon as the call returns. The fixture gives each test a temporary folder
 * and can reopen the engine on it, which stands in for a second run of the game. Without a data
 * folder the events can still be read from the service.
 */
#include "platform/services/analytics_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "services_fixture.h"

namespace {

namespace fs = std::filesystem;
using Status = tl::AnalyticsService::ProgressionStatus;

// A missing file gives an empty list, because getline fails at once; a line that isn't valid JSON
// throws from parse and fails the test.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

struct AnalyticsTest : ::testing::Test {
    servicestest::QuietLog quiet;
    fs::path dir;
    std::optional<tl::Engine> engine;

    void SetUp() override {
        // Named after the running test, so these tests don't share a folder; leftovers of an
        // aborted run are removed before the start.
        dir = fs::temp_directory_path() /
              ("tl_analytics_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        // The engine goes first, so that the service is destroyed before its folder is deleted.
        engine.reset();
        fs::remove_all(dir);
    }
    // Ends the previous engine before starting the next on the same folder. The returned reference
    // belongs to the new engine and dangles after the next open.
    tl::AnalyticsService& open(std::vector<std::string> settings = {}, bool withDir = true) {
        engine.reset();
        tl::EngineConfig c = servicestest::Config();
        c.settingArgs = std::move(settings);
        if (withDir) c.dataDir = dir;
        engine.emplace(c);
        return engine->service<tl::AnalyticsService>();
    }
    fs::path file() const { return dir / tl::AnalyticsService::kFileName; }
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDataFolder) {
    auto& a = open();
    a.initialize();
    a.designEvent("mode_1:level_3:started");
    a.progressionEvent(Status::Complete, "mode_1:level_3");
    a.designEvent("mode_1:level_3:cleared");
    auto lines = ReadLines(file());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "design");
    EXPECT_EQ(lines[0]["eventId"], "mode_1:level_3:started");
    EXPECT_EQ(lines[1]["type"], "progression");
    EXPECT_EQ(lines[1]["status"], "Complete");
    EXPECT_EQ(lines[1]["progression"], "mode_1:level_3");
    EXPECT_EQ(lines[2]["eventId"], "mode_1:level_3:cleared");
    EXPECT_LT(lines[0]["seq"].get<int>(), lines[2]["seq"].get<int>());
}

TEST_F(AnalyticsTest, EventsBeforeInitialisationWaitAndKeepTheirOrder) {
    auto& a = open();
    a.designEvent("first");
    a.designEvent("second");
    EXPECT_TRUE(ReadLines(file()).empty());
    a.initialize();
    a.designEvent("third");
    auto lines = ReadLines(file());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["eventId"], "first");
    EXPECT_EQ(lines[1]["eventId"], "second");
    EXPECT_EQ(lines[2]["eventId"], "third");
}

TEST_F(AnalyticsTest, ALaterRunAppendsToTheSameFile) {
    open().initialize();
    engine->service<tl::AnalyticsService>().designEvent("run 1");
    open().initialize();
    engine->service<tl::AnalyticsService>().designEvent("run 2");
    auto lines = ReadLines(file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["eventId"], "run 2");
}

TEST_F(AnalyticsTest, WithoutADataFolderEventsStayInMemory) {
    auto& a = open({}, false);
    a.initialize();
    a.designEvent("mode_2:level_1:failed");
    EXPECT_TRUE(a.file().empty());
    EXPECT_FALSE(fs::exists(file()));
    ASSERT_EQ(a.sent().size(), 1u);
    EXPECT_EQ(a.sent()[0]["eventId"], "mode_2:level_1:failed");
}

TEST_F(AnalyticsTest, EventsWaitingForInitialisationKeepOnlyTheLatest) {
    auto& a = open();
    const size_t limit = tl::AnalyticsService::kMemoryLimit;
    auto id = [](size_t i) {
        std::string s = "e";
        return s += std::to_string(i);
    };
    // Sends e0 to e(limit + 4), five more than are kept, so e0 to e4 fall out and e5 becomes the
    // first line.
    for (size_t i = 0; i < limit + 5; ++i) a.designEvent(id(i));
    EXPECT_TRUE(engine->log().capturedContains("oldest waiting events are dropped"));
    a.initialize();
    auto lines = ReadLines(file());
    ASSERT_EQ(lines.size(), limit);
    EXPECT_EQ(lines.front()["eventId"], "e5");
    EXPECT_EQ(lines.back()["eventId"], id(limit + 4));
}

TEST_F(AnalyticsTest, AFailedInitialisationSendsNothing) {
    auto& a = open({"analytics.failInit=true"});
    a.initialize();
    a.designEvent("lost");
    EXPECT_FALSE(a.initialized());
    EXPECT_TRUE(a.sent().empty());
    // The file may be absent or merely empty; ReadLines treats both alike.
    EXPECT_TRUE(ReadLines(file()).empty());
}

TEST_F(AnalyticsTest, TheTrackingAnswerArrivesOnTheMainLoop) {
    using Consent = tl::AnalyticsService::TrackingConsent;
    const std::pair<const char*, Consent> cases[] = {
        {"NotDetermined", Consent::NotDetermined},
        {"Restricted", Consent::Restricted},
        {"Denied", Consent::Denied},
        {"Authorized", Consent::Authorized},
    };
    for (const auto& [word, expected] : cases) {
        auto& a = open({std::string("analytics.consent=") + word}, false);
        std::optional<Consent> got;
        a.requestTrackingConsent([&](Consent c) { got = c; });
        // The answer isn't given inside the request; one frame delivers it.
        EXPECT_FALSE(got.has_value());
        engine->frames(1);
        // An answer that never came leaves got empty, which also differs from the expected value.
        EXPECT_EQ(got, expected) << word;
    }
}

}  // namespace
