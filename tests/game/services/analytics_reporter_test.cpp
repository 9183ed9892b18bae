/*
 * Checks the events a reporter sends, both by calling it directly and by playing from a level to
 * the results screen. ReporterTest gives each test an engine on its own directory; open() normally
 * puts a reporter in it, and events then go through the analytics service into a file. Tests read
 * them back from that file with fileIds() or from memory with service().sent(). The engine is
 * empty until open() has run, so open() comes first in each of the fixture's tests.
 */
#include "game/services/analytics_reporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/analytics_service.h"

namespace {

namespace fs = std::filesystem;

TEST(AnalyticsReporterForm, BuildsModeLevelAndOutcomeWithoutSpaces) {
    const struct {
        int mode, level;
        const char* outcome;
        const char* id;
    } cases[] = {
        {2, 10, "failed", "mode_2:level_10:failed"},
        {1, 3, "cleared", "mode_1:level_3:cleared"},
        {6, 1, "started", "mode_6:level_1:started"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyticsReporter::Form(c.mode, c.level, c.outcome), c.id);
}

struct ReporterTest : ::testing::Test {
    fs::path dir;
    std::optional<tl::Engine> engine;

    void SetUp() override {
        tl::Log::main().setStderr(false);
        GameConstants::ResetForTests();
        dir = fs::temp_directory_path() /
              ("tl_reporter_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
        GameConstants::ResetForTests();
        tl::Log::main().setStderr(true);
    }
    void open(bool withReporter = true) {
        tl::EngineConfig c;
        c.dataDir = dir;
        engine.emplace(c);
        engine->scenes.loadBuildOrder();
        engine->templates.put("Reporter", R"({"name": "Reporter",
                                             "components": [{"type": "AnalyticsReporter"}]})");
        // The reporter is the only optional part, so a test without one differs from the others in
        // nothing else.
        if (withReporter) engine->Instantiate(engine->templates.get("Reporter"));
        engine->frames(1);
    }
    tl::AnalyticsService& service() { return engine->service<tl::AnalyticsService>(); }
    // Reads one JSON object per line, in the order written. A file that does not exist gives a
    // failed stream and so an empty list, and a broken line makes the parser throw, which fails
    // the test.
    std::vector<std::string> fileIds() const {
        std::vector<std::string> out;
        std::ifstream in(dir / tl::AnalyticsService::kFileName);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // Design events carry "eventId" and progression events "progression"; an event with
            // neither gives an empty string.
            out.push_back(j.value("eventId", j.value("progression", "")));
        }
        return out;
    }
    // Plays level `level` of `mode` from the menu's choice to the results screen.
    void playTo(int mode, int level, bool& outcome) {
        engine->prefs.setInt(Keys::Mode, mode);
        // Modes count from 1 and the array from 0: mode 2 stores its level under index 1.
        engine->prefs.setInt(Keys::LevelOfMode[static_cast<size_t>(mode - 1)], level);
        engine->scenes.loadNow("GamePlay");
        engine->frames(1);
        // The argument is one of the GameConstants flags. It is raised after the level has loaded,
        // so the level reports its start first and the results scene then finds the outcome.
        outcome = true;
        engine->scenes.LoadScene("GameOverScene");
        // LoadScene only asks for the change, unlike loadNow, so frames have to run before the
        // results scene has started and reported.
        engine->frames(2);
    }
};

TEST_F(ReporterTest, TheFirstReporterIsTheInstanceAndEveryOneOutlivesSceneLoads) {
    open();
    AnalyticsReporter* first = AnalyticsReporter::instance.get();
    ASSERT_NE(first, nullptr);
    engine->Instantiate(engine->templates.get("Reporter"));
    engine->scenes.loadNow("AdsDemo");  // carries a reporter of its own
    engine->frames(1);
    EXPECT_EQ(AnalyticsReporter::instance.get(), first);
    // Index 2 is the third reporter: the first, the copy made above and the one from the scene.
    EXPECT_NE(engine->findComponent("AnalyticsReporter", 2), nullptr) << "later ones stay too";
    engine->scenes.loadNow("AdsDemo");
    engine->frames(1);
    EXPECT_EQ(AnalyticsReporter::instance.get(), first);
    EXPECT_TRUE(service().initialized()) << "initialised when it started";
}

TEST_F(ReporterTest, EachLevelEventIsOneDesignEvent) {
    open();
    auto* r = AnalyticsReporter::instance.get();
    r->LogLevelStarted(3, 7);
    r->LogLevelCompleted(3, 7);
    r->LogLevelFailed(4, 12);
    EXPECT_EQ(fileIds(),
              (std::vector<std::string>{"mode_3:level_7:started", "mode_3:level_7:cleared",
                                        "mode_4:level_12:failed"}));
    for (const auto& e : service().sent()) EXPECT_EQ(e["type"], "design");
}

TEST_F(ReporterTest, ProgressionEventsKeepTheirKind) {
    open();
    const std::pair<ProgressionEventType, const char*> cases[] = {
        {ProgressionEventType::Start, "Start"},
        {ProgressionEventType::Complete, "Complete"},
        {ProgressionEventType::Fail, "Fail"},
    };
    for (const auto& [kind, status] : cases) {
        AnalyticsReporter::instance->SendProgressionEvent(kind, "mode_1:level_2");
        ASSERT_FALSE(service().sent().empty());
        EXPECT_EQ(service().sent().back()["type"], "progression");
        EXPECT_EQ(service().sent().back()["status"], status);
        EXPECT_EQ(service().sent().back()["progression"], "mode_1:level_2");
    }
    EXPECT_EQ(static_cast<int>(ProgressionEventType::Fail), 2);
}

TEST_F(ReporterTest, WinningALevelWritesExactlyOneClearedEvent) {
    open();
    playTo(2, 4, GameConstants::Iswin);
    EXPECT_EQ(fileIds(),
              (std::vector<std::string>{"mode_2:level_4:started", "mode_2:level_4:cleared"}));
}

TEST_F(ReporterTest, FallingIntoTheWaterWritesOneFailedEventForTheLevelPlayed) {
    open();
    // The water flag comes out as "failed"; the event has no separate outcome for it.
    playTo(5, 9, GameConstants::Iswater);
    EXPECT_EQ(fileIds(),
              (std::vector<std::string>{"mode_5:level_9:started", "mode_5:level_9:failed"}));
}

TEST_F(ReporterTest, WithoutAReporterLevelsSendNothing) {
    open(false);
    tl::Log::main().clearCaptured();
    playTo(1, 2, GameConstants::Iswin);
    // findService can answer null, where the service() helper gives a reference, so it can show
    // that the service is not there.
    EXPECT_EQ(engine->findService<tl::AnalyticsService>(), nullptr);
    EXPECT_FALSE(fs::exists(dir / tl::AnalyticsService::kFileName));
    EXPECT_FALSE(tl::Log::main().capturedContains("analytics"));
}

}  // namespace
