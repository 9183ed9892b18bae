/*
 * Layers override files and KEY=VALUE arguments over the real defaults file and reads the outcome
 * back through typed getters. The fixture loads the defaults before each of its tests and insists
 * on an empty log, so a test can demand both an exact error and silence on success. The rule
 * checked throughout is that a rejected value leaves the earlier one in force. File cases run with
 * a fresh fixture per table row, while argument cases share one Settings and build on each other.
 * The last test uses no fixture: it derives the user's paths from environment variables.
 */
#include "platform/core/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "support/temp_dir.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Each folder is named after its test module.
class TempDir : public tl::testing::TempDir {
public:
    TempDir() : tl::testing::TempDir("tl-settings") {}
};

// This is the asset itself, not a test copy, so changing a default there, such as window.width,
// also breaks the numbers expected below.
const fs::path kDefaults = fs::path(TL_ASSETS_DIR) / "settings.json";

// The leading :: is needed: inside namespace tl a plain testing would find tl::testing, which
// holds the TempDir base class, instead of GoogleTest.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_.setStderr(false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
        // settings that failed to load.
        ASSERT_TRUE(settings_.loadDefaults(kDefaults, log_));
        // Tests that expect silence check the whole log without clearing it first, so loading the
        // defaults must not have written anything.
        ASSERT_TRUE(log_.captured().empty());
    }
    fs::path writeOverrides(const std::string& text) {
        fs::path file = dir_.path() / "settings.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out. The name is fixed, so a second call in one test
        // replaces the first file.
        std::ofstream(file) << text;
        return file;
    }

    TempDir dir_;
    Log log_;
    Settings settings_;
};

TEST_F(SettingsTest, ShippedDefaultsHoldTheExpectedKeys) {
    EXPECT_EQ(settings_.getString("network"), "auto");
    EXPECT_TRUE(settings_.getBool("testing"));
    EXPECT_EQ(settings_.getInt("window.width"), 1280);
    EXPECT_EQ(settings_.getInt("window.height"), 720);
    // The fallback is the opposite of the expected value, so a missing key fails here instead of
    // passing by way of the fallback.
    EXPECT_FALSE(settings_.getBool("window.fullscreen", true));
    EXPECT_TRUE(settings_.getBool("window.vsync"));
    EXPECT_EQ(settings_.getFloat("audio.volume"), 1.0f);
    for (const char* key :
         {"url.rateUs", "url.moreGames", "url.privacy", "url.facebook", "url.instagram"}) {
        // With start position 0, rfind can match at the very beginning alone, which makes this a
        // prefix test.
        EXPECT_EQ(settings_.getString(key).rfind("https://", 0), 0u) << key;
    }
}

TEST_F(SettingsTest, MissingDefaultsFileIsAnErrorNamingIt) {
    Settings fresh;
    fs::path missing = dir_.path() / "nope.json";
    EXPECT_FALSE(fresh.loadDefaults(missing, log_));
    EXPECT_TRUE(log_.capturedContains("[error] settings: cannot read " + missing.string()));
}

// Unlike the defaults, an override file is optional: when it is absent the load succeeds and logs
// nothing.
TEST_F(SettingsTest, MissingOverrideFileIsFine) {
    EXPECT_TRUE(settings_.loadOverrides(dir_.path() / "absent.json", log_));
    EXPECT_TRUE(log_.captured().empty());
}

// Whatever keeps a settings file from being read, the defaults stay and an error
// names the file; nothing is thrown and nothing recurses as deep as the file nests.
TEST_F(SettingsTest, FilesThatCannotBeReadAreNamedErrorsAndTheDefaultsStay) {
    // The brackets balance, so this is well-formed JSON and it is the nesting limit that has to
    // turn it away.
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    fs::create_directories(dir_.path() / "folder.json");
    // The same nesting is tried below a key and, in the next file, at the top level. There the
    // depth must be reported, although a list at the top would be an error too.
    std::ofstream(dir_.path() / "deep.json") << R"({"window.width": )" << deep << "}";
    std::ofstream(dir_.path() / "deep-top.json") << deep;
    struct Case {
        fs::path file;
        std::string says;
    } cases[] = {
        {dir_.path() / "folder.json", "is a folder, not a settings file"},
        {dir_.path() / "deep.json", "values nest deeper than 64 levels"},
        {dir_.path() / "deep-top.json", "values nest deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // Two cases expect the same message, so the log is emptied to keep one case from passing
        // on another's error.
        log_.clearCaptured();
        EXPECT_FALSE(settings_.loadOverrides(c.file, log_)) << c.file;
        EXPECT_TRUE(log_.capturedContains("[error] settings: " + c.file.string()));
        EXPECT_TRUE(log_.capturedContains(c.says)) << c.file;
        EXPECT_EQ(settings_.getInt("window.width"), 1280);
    }
    Settings fresh;
    EXPECT_FALSE(fresh.loadDefaults(dir_.path() / "folder.json", log_));
    log_.clearCaptured();
    // An argument obeys the same depth limit, but its error names the key, as there is no file to
    // name.
    EXPECT_FALSE(settings_.applyArg("window.width=" + deep, log_));
    EXPECT_TRUE(log_.capturedContains("key 'window.width': the value nests deeper than 64"));
    EXPECT_EQ(settings_.getInt("window.width"), 1280);
}

struct Expect {
    const char* key;
    std::string asString;  // via getString(key, "<none>")
};

struct OverrideCase {
    const char* name;
    const char* text;
    // False means that something was rejected, not that nothing was applied: in the wrong-kind row
    // audio.volume still becomes 0.5.
    bool ok;
    std::vector<std::string> errors;  // each must appear in some error line
    std::vector<Expect> after;
};

class SettingsOverrideTest : public SettingsTest,
                             public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(SettingsOverrideTest, AppliesOrRejectsWithANamedError) {
    const OverrideCase& c = GetParam();
    fs::path file = writeOverrides(c.text);
    EXPECT_EQ(settings_.loadOverrides(file, log_), c.ok);
    for (std::string error : c.errors) {
        // The temporary folder is known only at run time, so a leading FILE, four characters long,
        // is swapped for the log prefix and path: "FILE: key ..." becomes "[error] settings:
        // <folder>/settings.json: key ...".
        if (error.find("FILE") == 0) error = "[error] settings: " + file.string() + error.substr(4);
        EXPECT_TRUE(log_.capturedContains(error)) << error;
    }
    // A row without errors also demands that nothing at all was logged.
    if (c.errors.empty()) {
        EXPECT_TRUE(log_.captured().empty());
    }
    for (const Expect& e : c.after) {
        EXPECT_EQ(settings_.getString(e.key, "<none>"), e.asString) << e.key;
    }
}

const OverrideCase kOverrideCases[] = {
    {"ValuesReplaceDefaults",
     R"({"window.width": 800, "network": "none", "window.vsync": false})",
     true,
     {},
     {{"window.width", "800"},
      {"network", "none"},
      {"window.vsync", "false"},
      {"window.height", "720"}}},
    {"WholeAndFractionalNumbersMix",
     R"({"audio.volume": 0, "window.width": 1024.0})",
     true,
     {},
     {{"audio.volume", "0"}, {"window.width", "1024.0"}}},
    {"UnknownKeysAreKept", R"({"debug.draw": true})", true, {}, {{"debug.draw", "true"}}},
    {"SyntaxErrorNamesLineAndColumnAndKeepsEverything",
     "{\n  \"window.width\": 800,\n  \"network\": \n}",
     false,
     {"FILE: parse error at line 4, column 1: "},
     {{"window.width", "1280"}, {"network", "auto"}}},
    {"WrongKindIsSkippedByKeyOthersApply",
     R"({"window.width": "big", "audio.volume": 0.5})",
     false,
     {"FILE: key 'window.width' must be a number, not text (\"big\"); keeping 1280"},
     {{"window.width", "1280"}, {"audio.volume", "0.5"}}},
    {"TextWhereTrueOrFalseIsExpected",
     R"({"window.fullscreen": "yes"})",
     false,
     {"FILE: key 'window.fullscreen' must be true or false, not text"},
     {{"window.fullscreen", "false"}}},
    {"NestedObjectIsRejected",
     R"({"window": {"width": 800}})",
     false,
     {"FILE: key 'window': nested objects are not allowed"},
     {{"window", "<none>"}, {"window.width", "1280"}}},
    {"TopLevelMustBeAnObject",
     R"(["window.width", 800])",
     false,
     {"FILE: the top level must be an object, not a list"},
     {{"window.width", "1280"}}},
    {"EmptyFileIsMalformed",
     "",
     false,
     {"FILE: parse error at line 1, column 1"},
     {{"network", "auto"}}},
};

// The row's name becomes the last part of the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Files, SettingsOverrideTest, ::testing::ValuesIn(kOverrideCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArgCase {
    const char* arg;
    bool ok;
    const char* key;
    const char* asString;  // expected getString(key, "<none>") afterwards
    const char* error;     // expected in an error line when !ok
};

TEST_F(SettingsTest, SetArgumentsParseAsJsonElseText) {
    // Order matters, since the rows share one Settings: "wide" is refused with "keeping 640", the
    // value set by the first row, not the default 1280. The url.privacy row shows that the key
    // ends at the first equals sign and later ones belong to the value.
    const ArgCase cases[] = {
        {"window.width=640", true, "window.width", "640", nullptr},
        {"window.fullscreen=true", true, "window.fullscreen", "true", nullptr},
        {"audio.volume=0.25", true, "audio.volume", "0.25", nullptr},
        {"network=none", true, "network", "none", nullptr},
        {"network=\"lan\"", true, "network", "lan", nullptr},
        // A key whose default is text stays text, even when it looks like a number.
        {"network=123", true, "network", "123", nullptr},
        {"url.privacy=https://x.test/p?a=b&c=d", true, "url.privacy", "https://x.test/p?a=b&c=d",
         nullptr},
        {"ads.gameId=1234567", true, "ads.gameId", "1234567", nullptr},
        {"ads.list=[1, 2]", true, "ads.list", "<none>", nullptr},
        {"empty.value=", true, "empty.value", "", nullptr},
        {"window.width=wide", false, "window.width", "640",
         "--set: key 'window.width' must be a number, not text (\"wide\"); keeping 640"},
        {"window.vsync={\"a\":1}", false, "window.vsync", "true",
         "--set: key 'window.vsync': nested objects are not allowed"},
        {"no-equals-sign", false, "no-equals-sign", "<none>",
         "--set expects KEY=VALUE, got 'no-equals-sign'"},
        {"=5", false, "", "<none>", "--set expects KEY=VALUE, got '=5'"},
    };
    for (const ArgCase& c : cases) {
        SCOPED_TRACE(c.arg);
        log_.clearCaptured();
        EXPECT_EQ(settings_.applyArg(c.arg, log_), c.ok);
        // Refused rows are checked too, to show that the old value survived.
        EXPECT_EQ(settings_.getString(c.key, "<none>"), c.asString);
        if (c.error != nullptr) {
            EXPECT_TRUE(log_.capturedContains(std::string("[error] settings: ") + c.error));
        } else {
            EXPECT_TRUE(log_.captured().empty());
        }
    }
    // The table compares text and cannot tell the number 1234567 from the string; getInt can.
    EXPECT_EQ(settings_.getInt("ads.gameId"), 1234567);
    // getString gives its fallback for a list, so the stored value is looked up directly. The
    // assertion stops the test before a null pointer is followed.
    ASSERT_NE(settings_.find("ads.list"), nullptr);
    EXPECT_EQ(settings_.find("ads.list")->size(), 2u);
}

TEST_F(SettingsTest, LaterOverridesWin) {
    ASSERT_TRUE(settings_.loadOverrides(writeOverrides(R"({"window.width": 800})"), log_));
    ASSERT_TRUE(settings_.applyArg("window.width=1024", log_));
    EXPECT_EQ(settings_.getInt("window.width"), 1024);
    // Defaults loaded again do not undo the overrides.
    ASSERT_TRUE(settings_.loadDefaults(kDefaults, log_));
    // The file gave 800, the argument 1024 and the reloaded defaults 1280; the argument still
    // wins.
    EXPECT_EQ(settings_.getInt("window.width"), 1024);
}

// getInt takes a number only if it is whole and fits: 7.0 gives 7, while 1.5 and 3000000000, above
// the int limit of 2147483647, give the fallback.
TEST_F(SettingsTest, GettersFallBackOnValuesOfAnotherKind) {
    ASSERT_TRUE(settings_.applyArg("n.half=1.5", log_));
    ASSERT_TRUE(settings_.applyArg("n.huge=3000000000", log_));
    ASSERT_TRUE(settings_.applyArg("n.negative=-12", log_));
    ASSERT_TRUE(settings_.applyArg("n.whole=7.0", log_));
    ASSERT_TRUE(settings_.applyArg("l.list=[1]", log_));
    EXPECT_EQ(settings_.getInt("network", -1), -1);
    EXPECT_EQ(settings_.getInt("n.half", -1), -1);
    EXPECT_EQ(settings_.getInt("n.huge", -1), -1);
    EXPECT_EQ(settings_.getInt("n.negative", -1), -12);
    EXPECT_EQ(settings_.getInt("n.whole", -1), 7);
    EXPECT_EQ(settings_.getInt("absent", 9), 9);
    EXPECT_EQ(settings_.getFloat("network", 0.5f), 0.5f);
    EXPECT_EQ(settings_.getFloat("n.half"), 1.5f);
    EXPECT_EQ(settings_.getFloat("window.width"), 1280.0f);
    // A number is not read as true or false. This fallback and the next differ, so a fixed answer
    // could not satisfy both lines.
    EXPECT_TRUE(settings_.getBool("window.width", true));
    EXPECT_FALSE(settings_.getBool("network", false));
    EXPECT_EQ(settings_.getString("l.list", "d"), "d");
    EXPECT_EQ(settings_.getString("absent", "d"), "d");
    // has reports that the key exists, even where getString above fell back because of the value's
    // kind.
    EXPECT_TRUE(settings_.has("l.list"));
    EXPECT_FALSE(settings_.has("absent"));
}

// Sets or unsets environment variables for one scope.
class EnvScope {
public:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the change, because setenv may invalidate
        // the pointer getenv returned.
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvScope() {
        // Undoing in reverse leaves a variable that was set twice at the value it had before the
        // first call.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

private:
    // An empty optional means the variable was not set, which differs from being set to an empty
    // string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SettingsPathsTest, FollowXdgVariablesElseHome) {
    struct Case {
        const char* xdgConfig;
        const char* xdgData;
        const char* config;
        const char* data;
    };
    // An XDG variable counts only when it holds an absolute path; unset, empty and relative values
    // all lead to the folders under HOME.
    const Case cases[] = {
        {"/cfg", "/dat", "/cfg/tightline/settings.json", "/dat/tightline"},
        {nullptr, nullptr, "/home/ann/.config/tightline/settings.json",
         "/home/ann/.local/share/tightline"},
        {"", "", "/home/ann/.config/tightline/settings.json", "/home/ann/.local/share/tightline"},
        {"relative/cfg", "relative/dat", "/home/ann/.config/tightline/settings.json",
         "/home/ann/.local/share/tightline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        // Declared inside the loop so that each row's variables are restored before the next row
        // starts.
        EnvScope env;
        env.set("HOME", "/home/ann");
        env.set("XDG_CONFIG_HOME", c.xdgConfig);
        env.set("XDG_DATA_HOME", c.xdgData);
        EXPECT_EQ(Settings::userConfigPath(), fs::path(c.config));
        EXPECT_EQ(Settings::defaultDataDir(), fs::path(c.data));
    }
}

}  // namespace
}  // namespace tl
