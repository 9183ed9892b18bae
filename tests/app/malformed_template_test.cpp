// A scene that places a template whose file is broken: the real game refuses to
// start with a non-zero exit and an error naming the file, the object and the field.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Starts the built game on a throwaway assets folder, one broken template at a time, and checks
// how it stops. The fixture writes a scene list and a scene that asks for the template, the test
// body adds the template file, and run() launches the game and hands back its exit status and
// text. The game is a separate process that reads the folder from disk, so all files must be in
// place before run(). Each case lists the fragments its output must contain.
struct TemplateCase {
    const char* label;
    const char* templateText;  // null: no template file at all
    // Each fragment is searched for on its own, so their order and the wording between them are
    // free.
    std::vector<const char*> says;
};

class MalformedTemplate : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("tl_template_" + std::to_string(::getpid()));
        // Cases run in one process share this path, and a Bobber.json left behind would spoil the
        // case that needs the file to be absent.
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes");
        fs::create_directories(dir / "assets" / "templates");
        fs::copy(fs::path(TL_ASSETS_DIR) / "settings.json", dir / "assets" / "settings.json");
        std::ofstream(dir / "assets" / "scenes" / "build.json") << R"({"scenes": ["Pond"]})";
        // Float sits under Bank, hence the path Bank/Float in the expected text; a Label inside
        // the template extends it to Bank/Float/Label.
        std::ofstream(dir / "assets" / "scenes" / "Pond.json")
            << R"({"objects": [{"name": "Bank", "children": [{"name": "Float", "template": "Bobber"}]}]})";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game on the folder; exit status and everything it printed.
    std::pair<int, std::string> run() {
        std::string cmd = std::string(TL_BINARY) + " --headless --data-dir " +
                          (dir / "data").string() + " --assets-dir " + (dir / "assets").string() +
                          " --frames 2 2>&1";
        std::string out;
        FILE* p = ::popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        // pclose waits for the game and returns a wait status, not the exit code, so it is
        // unpacked below; an end by signal becomes -1.
        int st = ::pclose(p);
        return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
    }

    fs::path dir;
};

TEST_P(MalformedTemplate, ExitsNonZeroNamingFileObjectAndField) {
    const TemplateCase& c = GetParam();
    // With a null text nothing is written, and the scene's reference leads to no file.
    if (c.templateText)
        std::ofstream(dir / "assets" / "templates" / "Bobber.json") << c.templateText;
    auto [status, out] = run();
    EXPECT_NE(status, 0) << out;
    for (const char* part : c.says)
        EXPECT_NE(out.find(part), std::string::npos) << part << " in " << out;
}

// Where the template parses, the text must name Bobber.json and the object inside it; where it
// cannot be read, it must name Pond.json and the object that asked for it. Column 29 is the first
// digit of 1e999, counted from 1; the value is beyond a double's range.
INSTANTIATE_TEST_SUITE_P(
    Templates, MalformedTemplate,
    ::testing::Values(
        TemplateCase{"wrong type",
                     R"({"name": "Bobber", "children": [{"name": "Label",
                         "components": [{"type": "Text", "fontSize": "big"}]}]})",
                     {"Bobber.json", "Bank/Float/Label", "Text.fontSize"}},
        TemplateCase{"unknown field",
                     R"({"name": "Bobber", "components": [{"type": "Text", "fontSise": 3}]})",
                     {"Bobber.json", "Bank/Float", "fontSise"}},
        TemplateCase{"broken reference",
                     R"({"name": "Bobber", "children": [{"name": "Label",
                         "components": [{"type": "Button", "targetGraphic": "Nowhere"}]}]})",
                     {"Bobber.json", "Bank/Float/Label", "targetGraphic", "Nowhere"}},
        TemplateCase{"not JSON",
                     R"({"name": "Bobber", "components": [{"type": "Text", "fontSize": 3,}]})",
                     {"Pond.json", "Bank/Float", "field 'template'", "Bobber.json", "line 1"}},
        TemplateCase{"number too large",
                     R"({"name": "Bobber", "scale": 1e999})",
                     {"Pond.json", "Bank/Float", "Bobber.json", "1e999", "line 1, column 29"}},
        TemplateCase{
            "missing", nullptr, {"Pond.json", "Bank/Float", "field 'template'", "Bobber"}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a case's name, so "wrong type"
        // becomes wrong_type.
        std::string s = info.param.label;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

}  // namespace
