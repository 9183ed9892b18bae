// Input the JSON library rejects with errors of kinds other than a syntax error,
// which once escaped the loaders and ended the game: a number too large for a
// double in any data file, and bytes that are not UTF-8 in a --set value. Each is
// now answered like any other malformed input, saying where.
#include "platform/core/json_error.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "platform/render/asset_names.h"
#include "support/temp_dir.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Feeds JSON that nlohmann rejects to the error describer directly, then to the settings, scene,
// template and material loaders. Settings report failure through the return value and a log line
// and keep their earlier values, while the other loaders throw LoadError, so message text is
// checked in both places. ErrorOf returns the dumped value when parsing succeeds, so input that is
// wrongly accepted shows up as a mismatch.
std::string ErrorOf(const std::string& text) {
    try {
        nlohmann::json parsed = nlohmann::json::parse(text);
        return parsed.dump();
    } catch (const nlohmann::json::exception& e) {
        return DescribeJsonError(e, text);
    }
}

TEST(JsonErrorTest, SaysWhereAndDropsTheLibrarysTag) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"a\": 1,\n  \"b\": 1e999}", "number overflow parsing '1e999' at line 2, column 8"},
        {"[-1e400]", "number overflow parsing '-1e400' at line 1, column 2"},
        // The first stand-alone occurrence, not the tail of a longer number.
        {"[21e999, \"1e999\",\n 1e999]", "number overflow parsing '21e999' at line 1, column 2"},
        {"{\"a\": }", "parse error at line 1, column 7: syntax error"},
    };
    for (const Case& c : cases) {
        std::string said = ErrorOf(c.text);
        // Only the start is compared: more text may follow the expected part, but nothing may come
        // before it.
        EXPECT_EQ(said.rfind(c.says, 0), 0u) << c.text << " -> " << said;
        EXPECT_EQ(said.find("json.exception"), std::string::npos) << said;
    }
}

class NumberOverflow : public ::testing::Test {
protected:
    void SetUp() override { Log::main().setStderr(false); }
    void TearDown() override {
        // Log::main() outlives the fixture, so captured lines and the muted stderr must not leak
        // into later tests.
        Log::main().clearCaptured();
        Log::main().setStderr(true);
    }
    fs::path write(const fs::path& rel, const std::string& text) {
        fs::path file = dir_.path() / rel;
        // ofstream does not create directories, and rel may be nested, as in
        // assets/scenes/Pond.json.
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a loader opens the file.
        std::ofstream(file) << text;
        return file;
    }
    testing::TempDir dir_{"tl-json"};
};

TEST_F(NumberOverflow, SettingsFileIsRejectedAndDefaultsKept) {
    Log log;
    log.setStderr(false);
    Settings s;
    ASSERT_TRUE(s.loadDefaults(fs::path(TL_ASSETS_DIR) / "settings.json", log));
    fs::path file = write("settings.json", "{\"window.width\": 800,\n \"audio.volume\": 1e999}");
    EXPECT_FALSE(s.loadOverrides(file, log));
    EXPECT_TRUE(log.capturedContains("[error] settings: " + file.string() +
                                     ": number overflow parsing '1e999' at line 2, column 18"));
    // The 800 was valid and came before the bad number, yet it must not stick: a failed file
    // changes nothing. The fallbacks 0 and -1 differ from the expected defaults, so a missing key
    // would show too.
    EXPECT_EQ(s.getInt("window.width", 0), 1280);
    EXPECT_FLOAT_EQ(s.getFloat("audio.volume", -1.0f), 1.0f);
}

TEST_F(NumberOverflow, SetValueThatIsNotUtf8IsRejectedWithAnError) {
    Log log;
    log.setStderr(false);
    Settings s;
    ASSERT_TRUE(s.loadDefaults(fs::path(TL_ASSETS_DIR) / "settings.json", log));
    EXPECT_FALSE(s.applyArg("window.width=\xc5\xff", log));
    EXPECT_TRUE(
        log.capturedContains("[error] settings: --set: key 'window.width' must be a number"));
    EXPECT_EQ(s.getInt("window.width", 0), 1280);
    // Where text is expected the bytes are kept as they came.
    EXPECT_TRUE(s.applyArg("network=\xc5", log));
    EXPECT_EQ(s.getString("network"), "\xc5");
}

TEST_F(NumberOverflow, SceneTemplateAndMaterialFilesFailToLoadNamingTheFile) {
    write("assets/settings.json", "{}");
    write("assets/scenes/build.json", R"({"scenes": ["Pond"]})");
    fs::path scene =
        write("assets/scenes/Pond.json", R"({"objects": [{"name": "A", "scale": 1e999}]})");
    fs::path materials = write("materials.json", R"({"reed": {"tiling": [1e999, 1]}})");
    EngineConfig c;
    c.assetsDir = dir_.path() / "assets";
    Engine engine(c);
    // Returns the LoadError's message, or "(loaded)" when nothing was thrown; an exception of
    // another type escapes and fails the test.
    auto failure = [](const std::function<void()>& load) -> std::string {
        try {
            load();
        } catch (const LoadError& e) {
            return e.what();
        }
        return "(loaded)";
    };
    std::string said = failure([&] { engine.scenes.loadNow("Pond"); });
    EXPECT_EQ(said.rfind(scene.string() + ": number overflow parsing '1e999' at line 1", 0), 0u)
        << said;
    said = failure([&] {
        // This text comes from a string, not a file, so only the position is expected; column 36
        // is the minus sign of -1e999.
        engine.templates.put("Bobber", R"({"name": "Bobber", "position": [0, -1e999, 0]})");
    });
    EXPECT_NE(said.find("number overflow parsing '-1e999' at line 1, column 36"), std::string::npos)
        << said;
    said = failure([&] { LoadMaterialFromFile(engine, materials, "reed"); });
    EXPECT_NE(said.find(materials.string()), std::string::npos) << said;
    EXPECT_NE(said.find("number overflow parsing '1e999' at line 1"), std::string::npos) << said;
}

}  // namespace
}  // namespace tl
