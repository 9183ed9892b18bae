/*
 * Runs short command scripts through Driver against a live Engine and checks the returned status,
 * the text on the error stream and the effect on the game. Status 0 means that every line held, 1
 * that the game did not meet an expectation or refused a click, and 2 that a line is malformed or
 * names something that cannot be used. DriverProbe is registered by name so that scripts can reach
 * its fields and operations as text. One fixture covers values, calls and time, the other adds a
 * canvas for taps, touches and clicks by path. The parser is also tested alone, without an engine.
 */
#include "platform/driver/driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/driver/script_parser.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_test_util.h"

namespace {

// Nested inside DriverProbe to test paths with one more step: DriverProbe.reel.lineLength reads
// 3.5.
struct ProbeRecord {
    float lineLength = 3.5f;
    std::string state = "idle";
};

// Offers scripts a field of each kind the tests address: numbers, text, a vector, a list, a record
// and references. The defaults are the values that TableOfCommands expects, so changing one means
// changing its rows.
struct DriverProbe : tl::Component {
    static int staticCounter;
    int count = 0;
    float speed = 1.25f;
    bool flag = false;
    std::string label = "hello \"you\"";
    tl::Vec3 offset{1, 2, 3};
    std::vector<int> list{10, 20, 30};
    ProbeRecord reel;
    tl::Ref<tl::GameObject> other;
    tl::Ref<tl::Button> button;
    tl::Ref<tl::Text> text;
    tl::Ref<tl::Image> image;
    int clicks = 0;
    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Clicked() { ++clicks; }
};
int DriverProbe::staticCounter = 0;

}  // namespace

TL_REGISTER_RECORD(ProbeRecord) {
    c.field("lineLength", &ProbeRecord::lineLength);
    c.field("state", &ProbeRecord::state);
}

// Scripts find members by these strings, not by the C++ names. A name that is not registered, such
// as DriverProbe.nothing, ends the script with "has no field".
TL_REGISTER_COMPONENT(DriverProbe) {
    c.field("count", &DriverProbe::count);
    c.field("speed", &DriverProbe::speed);
    c.field("flag", &DriverProbe::flag);
    c.field("label", &DriverProbe::label);
    c.field("offset", &DriverProbe::offset);
    c.field("list", &DriverProbe::list);
    c.field("reel", &DriverProbe::reel);
    c.field("other", &DriverProbe::other);
    c.field("button", &DriverProbe::button);
    c.field("text", &DriverProbe::text);
    c.field("image", &DriverProbe::image);
    c.field("clicks", &DriverProbe::clicks);
    c.op("Bump", &DriverProbe::Bump);
    // The parameter type decides what a call may pass: Add without a number is refused, and so is
    // Bump with one.
    c.op("Add", &DriverProbe::Add);
    c.op("Clicked", &DriverProbe::Clicked);
}

namespace {

// The constructor of this global object runs before main, so the static field is known before the
// first test starts. It is registered by address and needs no live probe.
struct Registered {
    Registered() { tl::RegisterStatic("DriverProbe.staticCounter", &DriverProbe::staticCounter); }
} registered;

// Member order matters: driver is built from engine, out and err, so they must be declared before
// it and are destroyed after it.
struct DriverTest : ::testing::Test {
    tl::Engine engine;
    DriverProbe* probe = nullptr;
    std::ostringstream out, err;
    tl::Driver driver{engine, {}, out, err};

    void SetUp() override {
        tl::GameObject* go = engine.CreateObject("Probe");
        probe = go->AddComponent<DriverProbe>();
        tl::GameObject* other = engine.CreateObject("Other", &go->transform());
        // The parent stays at the origin, so the local -2 is also the world position that scripts
        // read as other.position.y.
        other->transform().setLocalPosition({0, -2, 0});
        probe->other = other;
        tl::GameObject* b = engine.CreateObject("Button", &go->transform());
        probe->button = b->AddComponent<tl::Button>();
        // The call names a class and an operation as text, so a click goes through the registered
        // "Clicked" and shows up in probe->clicks.
        tl::Call call;
        call.cls = "DriverProbe";
        call.op = "Clicked";
        probe->button->onClick.push_back(call);
        probe->text = engine.CreateObject("Label")->AddComponent<tl::Text>();
        // The trailing blank is part of the value: text expectations compare the whole string,
        // blanks included.
        probe->text->text = "01 : 23 ";
        probe->image = engine.CreateObject("Bar")->AddComponent<tl::Image>();
        probe->image->fillAmount = 0.25f;
        engine.frame(1.0f / 60);
    }
    // Messages of successive runs pile up in err; a test that looks for one resets the stream
    // first.
    int run(const std::string& script) { return driver.run(script); }
};

// stderrHas is a part of the expected message, not the whole of it.
struct ScriptCase {
    const char* script;
    int status;
    const char* stderrHas;
};

TEST_F(DriverTest, TableOfCommands) {
    // List indexes start at 0, so list[2] is 30 and list[3] is past the end. Class#N counts from
    // 1, and with a single probe #2 does not exist. Blank and comment lines count too: in the last
    // row the expectation is the fourth line.
    const ScriptCase cases[] = {
        {"expect value DriverProbe.count == 0", 0, ""},
        {"expect value DriverProbe.speed == 1.25", 0, ""},
        {"expect value DriverProbe.speed == 1.25009", 0, ""},  // floats within 1e-4
        {"expect value DriverProbe.speed == 1.3", 1, "got 1.25"},
        {"expect value DriverProbe.flag == false", 0, ""},
        {"expect value DriverProbe.label == \"hello \\\"you\\\"\"", 0, ""},
        {"expect value DriverProbe.offset.y > 1.5", 0, ""},
        {"expect value DriverProbe.list[2] == 30", 0, ""},
        {"expect value DriverProbe.list[3] == 30", 2, "past a list of 3"},
        {"expect value DriverProbe.reel.lineLength == 3.5", 0, ""},
        {"expect value DriverProbe.reel.state == \"idle\"", 0, ""},
        {"expect value DriverProbe.other.position.y == -2", 0, ""},
        {"expect value DriverProbe.other.localScale.x == 1", 0, ""},
        {"expect value DriverProbe#2.count == 0", 2, "no live, enabled DriverProbe#2"},
        {"expect value DriverProbe.nothing == 0", 2, "has no field"},
        {"expect active DriverProbe.other true", 0, ""},
        {"expect text DriverProbe.text == \"01 : 23 \"", 0, ""},
        {"expect text DriverProbe.text == \"01 : 24 \"", 1, "got \"01 : 23 \""},
        {"expect fill DriverProbe.image == 0.25", 0, ""},
        {"expect fill DriverProbe.image >= 0.3", 1, "got 0.25"},
        {"expect interactable DriverProbe.button true", 0, ""},
        {"expect value DriverProbe.staticCounter == 0", 0, ""},
        {"expect value Time.timeScale == 1", 0, ""},
        {"expect scene Nowhere", 1, "got \"none\""},
        {"expect log \"never said\"", 1, "no such line"},
        {"expect no-log \"never said\"", 0, ""},
        {"call DriverProbe.Nope", 2, "unknown operation"},
        {"call DriverProbe.Add", 2, "takes an int"},
        {"call DriverProbe.Bump 3", 2, "takes no argument"},
        {"frames -1", 2, "count"},
        {"prefs set Coins int \"x\"", 2, "does not match"},
        {"dance", 2, "script error at line 1: dance: unknown command"},
        {"frames 1\n\n# a comment\nexpect value DriverProbe.count == 9", 1,
         "expect failed at line 4: expect value DriverProbe.count == 9: got 0"},
    };
    // The rows share one engine and probe. The refused calls to Add and Bump must leave count at
    // 0, which the last row confirms with "got 0".
    for (const ScriptCase& c : cases) {
        err.str("");
        EXPECT_EQ(run(c.script), c.status) << c.script << "\n" << err.str();
        EXPECT_NE(err.str().find(c.stderrHas), std::string::npos) << c.script << "\n" << err.str();
    }
}

// Numbers that no cast could take and names that mean nothing stop the script on
// their own line, before anything runs.
TEST_F(DriverTest, OutOfRangeNumbersAndUnknownNamesAreScriptErrorsOnTheirLine) {
    // The integer rows sit just past or far past the limit: 2147483648 is one more than the
    // largest 32-bit int. 1e300 is a valid double but far above the largest float, about 3.4e38.
    const ScriptCase cases[] = {
        {"frames inf", 2, "frames takes a whole count"},
        {"frames nan", 2, "frames takes a whole count"},
        {"frames 1e300", 2, "frames takes a whole count"},
        {"frames 2.5", 2, "frames takes a whole count"},
        {"seconds inf", 2, "seconds takes a duration"},
        {"seconds nan", 2, "seconds takes a duration"},
        {"until-scene Menu inf", 2, "the time limit takes seconds"},
        {"until-scene Menu nan", 2, "the time limit takes seconds"},
        {"call DriverProbe.Add 1e300", 2, "takes an int of 32 bits"},
        {"call DriverProbe.Add nan", 2, "takes an int of 32 bits"},
        {"call DriverProbe.Add 2147483648", 2, "takes an int of 32 bits"},
        {"call DriverProbe#99999999999.Bump", 2, "Class#N takes N from 1"},
        {"prefs set Coins int 99999999999", 2, "value 99999999999 does not fit a 32-bit int"},
        {"prefs set btime float 1e300", 2, "value 1e300 does not fit a float"},
        {"axis Nope 1", 2, "unknown axis \"Nope\""},
        {"axis Horizontal nan", 2, "axis NAME VALUE"},
        {"key Nope down", 2, "unknown key \"Nope\""},
    };
    for (const ScriptCase& c : cases) {
        err.str("");
        EXPECT_EQ(run(std::string("frames 1\n") + c.script), c.status) << c.script;
        EXPECT_NE(err.str().find(std::string("script error at line 2: ") + c.script),
                  std::string::npos)
            << c.script << "\n"
            << err.str();
        EXPECT_NE(err.str().find(c.stderrHas), std::string::npos) << c.script << "\n" << err.str();
    }
    // Prefs keys must not exist at all after a refused line; a stored zero would be a failure too.
    EXPECT_FALSE(engine.prefs.hasKey("Coins"));
    EXPECT_FALSE(engine.prefs.hasKey("btime"));
    // The next script relies on this as well: 0 plus -2147483648 is exactly the lowest int, while
    // a negative count would overflow.
    EXPECT_EQ(probe->count, 0);
    // What is in range still works.
    EXPECT_EQ(run("call DriverProbe.Add -2147483648\nprefs set btime float inf\n"
                  "axis Horizontal 1\nkey space down\nframes 0\nseconds 0"),
              0)
        << err.str();
    EXPECT_EQ(engine.input.GetAxis("Horizontal"), 1.0f);
}

TEST_F(DriverTest, ErrorMessagesQuoteALongLineOnlyInPart) {
    // One word of a million characters makes a message that repeats the whole line easy to tell
    // from a shortened one.
    const std::string word(1000000, 'x');
    for (const std::string& script : {"frames 1\nfly " + word, "frames 1\nexpect scene " + word}) {
        err.str("");
        // The two scripts fail differently, one with an unknown command and one with an unmet
        // expectation, so only a non-zero status is common to both.
        EXPECT_NE(run(script), 0);
        EXPECT_NE(err.str().find(" at line 2: "), std::string::npos) << err.str().substr(0, 300);
        EXPECT_LT(err.str().size(), 1000u);
        EXPECT_NE(err.str().find("... (" + std::to_string(script.size() - 9) + " bytes)"),
                  std::string::npos)
            << err.str();
    }
}

TEST_F(DriverTest, SetCallAndPrefsChangeTheGame) {
    // The count goes 4, then 5 after Bump, then 15 after Add 10, all in one script, so each line
    // must see the result of the one before. A prefs key that was never set reads as 0.
    EXPECT_EQ(run("set DriverProbe.count 4\n"
                  "call DriverProbe.Bump\n"
                  "call DriverProbe.Add 10\n"
                  "expect value DriverProbe.count == 15\n"
                  "set DriverProbe.speed 2\n"
                  "set DriverProbe.other.position.y 7\n"
                  "set DriverProbe.staticCounter 3\n"
                  "prefs set Coins int 250\n"
                  "prefs set Next string \"true\"\n"
                  "expect prefs Coins int == 250\n"
                  "expect prefs Next string == \"true\"\n"
                  "expect prefs Missing int == 0\n"),
              0)
        << err.str();
    EXPECT_FLOAT_EQ(probe->speed, 2.0f);
    // The script writes a world position; the comparison allows for rounding in the conversion to
    // a local one.
    EXPECT_NEAR(probe->other->transform().position().y, 7.0f, 1e-5);
    EXPECT_EQ(DriverProbe::staticCounter, 3);
    EXPECT_EQ(run("set DriverProbe.count 1.5"), 2) << "an int field refuses a fraction";
    // A bare 3 is a number, and a string field does not turn it into text.
    EXPECT_EQ(run("set DriverProbe.label 3"), 2);
}

TEST_F(DriverTest, ClickPressesTheButtonAndRefusesWhenNotPressable) {
    EXPECT_EQ(run("click DriverProbe.button\nexpect value DriverProbe.clicks == 1"), 0)
        << err.str();
    // A button that exists but cannot be pressed gives status 1: the script is right and the game
    // says no.
    probe->button->interactable = false;
    err.str("");
    EXPECT_EQ(run("click DriverProbe.button"), 1);
    EXPECT_NE(err.str().find("not interactable"), std::string::npos) << err.str();
    probe->button->interactable = true;
    // interactable is switched back on first, so only the inactive object can cause this refusal.
    probe->button->gameObject().SetActive(false);
    EXPECT_EQ(run("click DriverProbe.button"), 1);
    // Neither refused click may run onClick, so the count is still that of the first click.
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(run("click DriverProbe.count"), 2) << "not a button reference";
}

TEST_F(DriverTest, FramesAndSecondsAdvanceTime) {
    int64_t before = engine.time.frameCount;
    EXPECT_EQ(run("frames 30\nseconds 1"), 0);
    // 30 frames plus one second at 60 frames per second make 90. The difference is taken because
    // SetUp has already run a frame.
    EXPECT_EQ(engine.time.frameCount - before, 90);
    EXPECT_EQ(run("key space down"), 0);
    // Keys and axes set by a script stay set after it ends, so the engine can be asked directly.
    EXPECT_TRUE(engine.input.GetKey("space"));
    EXPECT_EQ(run("axis Horizontal 0.5"), 0);
    EXPECT_FLOAT_EQ(engine.input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(run("focus out"), 0);
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_EQ(run("focus in"), 0);
    EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(DriverTest, LogExpectationsSeeCapturedLines) {
    // Drops lines logged during setup, so the expectations see only the one written next.
    engine.log().clearCaptured();
    engine.log().info("the fish bit");
    EXPECT_EQ(run("expect log \"fish bit\"\nlog clear\nexpect no-log \"fish bit\""), 0)
        << err.str();
}

TEST(ScriptParserTest, WordsQuotesAndErrors) {
    auto r = tl::ParseScript(
        "  prefs set Next string \"a \\\"b\\\" \\\\ c\\n\"  # tail\n\n# only\nframes 2");
    ASSERT_FALSE(r.error);
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 1);
    EXPECT_EQ(r.commands[0].words.size(), 5u);
    // The escapes for quote, backslash and newline have become single characters here.
    EXPECT_EQ(r.commands[0].words[4].text, "a \"b\" \\ c\n");
    // The flag keeps quoted text apart from a bare word with the same characters.
    EXPECT_TRUE(r.commands[0].words[4].quoted);
    EXPECT_EQ(r.commands[1].line, 4);

    // The four faults are a quote never closed, an unknown escape, a quote in the middle of a
    // word, and a backslash with nothing after it.
    for (const char* bad : {"say \"open", "say \"bad \\q\"", "say a\"b", "say \"x\\"}) {
        auto e = tl::ParseScript(std::string("frames 1\n") + bad);
        ASSERT_TRUE(e.error) << bad;
        EXPECT_EQ(e.error->rfind("line 2:", 0), 0u) << *e.error;
    }
}

TEST(ScriptParserTest, Values) {
    // kind is compared only when parsing succeeds, so in the rejected rows it is a filler. 1e3
    // counts as Float although its value is whole.
    struct Case {
        const char* word;
        bool ok;
        tl::ScriptValue::Kind kind;
    } cases[] = {
        {"-110", true, tl::ScriptValue::Kind::Int},   {"0.003", true, tl::ScriptValue::Kind::Float},
        {"1e3", true, tl::ScriptValue::Kind::Float},  {"true", true, tl::ScriptValue::Kind::Bool},
        {"12abc", false, tl::ScriptValue::Kind::Int}, {"", false, tl::ScriptValue::Kind::Int}};
    for (const Case& c : cases) {
        auto v = tl::ParseValue({c.word, false});
        EXPECT_EQ(v.has_value(), c.ok) << c.word;
        if (v) {
            EXPECT_EQ(v->kind, c.kind) << c.word;
        }
    }
}

}  // namespace

namespace {

// A canvas with a button in the middle and a full-screen panel that can cover it.
struct DriverPointerTest : ::testing::Test {
    tl::Engine engine{Config()};
    std::ostringstream out, err;
    tl::Driver driver{engine, {}, out, err};
    DriverProbe* probe = nullptr;
    tl::Button* button = nullptr;
    tl::GameObject* cover = nullptr;
    tl::Vec2 centre{0.0f};

    // Static because it is called while the members are still being initialised. The size fixes
    // the coordinates used below: the centre is 400, 300 and the far corner 800, 600.
    static tl::EngineConfig Config() {
        tl::EngineConfig c;
        c.settingArgs = {"window.width=800", "window.height=600"};
        return c;
    }

    void SetUp() override {
        probe = engine.CreateObject("Probe")->AddComponent<DriverProbe>();
        tl::GameObject* canvas = uitest::MakeCanvas(engine, "Canvas");
        tl::GameObject* b = uitest::MakeRect(engine, "Walk", canvas, {.size = {120, 80}});
        b->AddComponent<tl::Image>();
        button = b->AddComponent<tl::Button>();
        // The two events feed different counters: count rises when a finger goes down on the
        // button, clicks when the press is completed. Tests can thus tell a held press from a
        // finished one.
        tl::Call down, click;
        down.cls = click.cls = "DriverProbe";
        down.op = "Bump";
        click.op = "Clicked";
        button->onPointerDown.push_back(down);
        button->onClick.push_back(click);
        // Anchors from 0 to 1 with no extra size stretch the panel over its parent. It is added
        // after the button, so it lies on top once active, and it starts inactive to leave the
        // button reachable.
        cover = uitest::MakeRect(engine, "Cover", canvas,
                                 {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        cover->AddComponent<tl::Image>();
        cover->SetActive(false);
        engine.frame(1.0f / 60);
        // Taken from the real layout, so the taps follow the button if its size or anchors change.
        centre = tl::PlacementOf(*b, engine.service<tl::UiScreen>().size)->pixels().center();
    }
    // Unlike the run of DriverTest, this one resets err first, so err holds only the messages of
    // the latest script.
    int run(const std::string& script) {
        err.str("");
        return driver.run(script);
    }
    // Gives the two words a script expects, for example "400.000000 300.000000".
    std::string at(tl::Vec2 p) const { return std::to_string(p.x) + " " + std::to_string(p.y); }
};

TEST_F(DriverPointerTest, HeadlessScreenIsTheSettingsWindowSize) {
    EXPECT_EQ(engine.service<tl::UiScreen>().size, tl::Vec2(800, 600));
    EXPECT_EQ(centre, tl::Vec2(400, 300)) << "the button sits in the middle of that screen";
    // The far edge still belongs to the screen: 800 is accepted and 801 is not.
    EXPECT_EQ(run("tap 800 600"), 0) << err.str();
    EXPECT_EQ(run("tap 801 10"), 2);
    EXPECT_NE(err.str().find("off the 800x600 screen"), std::string::npos) << err.str();
}

TEST_F(DriverPointerTest, TapPressesTheTopmostTargetOnly) {
    EXPECT_EQ(run("tap " + at(centre)), 0) << err.str();
    // A tap is a full press and release, so both counters go up by one.
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(run("tap 10 10"), 0) << "open space takes the tap and nothing happens";
    EXPECT_EQ(probe->clicks, 1);
    cover->SetActive(true);
    EXPECT_EQ(run("tap " + at(centre)), 0) << err.str();
    EXPECT_EQ(probe->clicks, 1) << "the panel on top swallows the press";
    EXPECT_EQ(probe->count, 1);
}

TEST_F(DriverPointerTest, FingersHoldAndLookOnTheirOwn) {
    // Fingers stay down when their script ends, which lets the test look at the button between
    // runs.
    ASSERT_EQ(run("touch 1 down " + at(centre) + "\ntouch 2 down 700 500"), 0) << err.str();
    EXPECT_TRUE(button->isPressed()) << "finger 1 holds the button";
    EXPECT_EQ(probe->count, 1);
    // These scripts hold no frames command, so the input frame has to be closed by hand.
    engine.input.endFrame();
    ASSERT_EQ(run("touch 2 move 710 490\ntouch 1 move " + at(centre + tl::Vec2(5, 0))), 0)
        << err.str();
    // Finger 2 goes from x 700 to 710, and 10 pixels at 0.1 each give 1. Adding finger 1's 5
    // pixels would give 1.5. In y it goes from 500 to 490, which counts as upward.
    EXPECT_FLOAT_EQ(engine.input.GetAxis("Mouse X"), 10 * 0.1f) << "finger 2 turns the view";
    EXPECT_FLOAT_EQ(engine.input.GetAxis("Mouse Y"), 10 * 0.1f) << "up is positive";
    EXPECT_TRUE(button->isPressed()) << "a finger on a button does not look";
    // Lifting one finger must not release what another one holds.
    ASSERT_EQ(run("touch 2 up"), 0) << err.str();
    EXPECT_TRUE(button->isPressed());
    ASSERT_EQ(run("touch 1 up"), 0) << err.str();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(probe->clicks, 1) << "released over the button";
}

TEST_F(DriverPointerTest, ClickByPathAndItsRefusals) {
    EXPECT_EQ(run("click Canvas/Walk"), 0) << err.str();
    EXPECT_EQ(probe->clicks, 1);
    cover->SetActive(true);
    EXPECT_EQ(run("click Canvas/Walk"), 0) << "a path presses the button itself, covered or not";
    // The count rises even under the panel, where a tap at the same place would be swallowed.
    EXPECT_EQ(probe->clicks, 2);
    button->interactable = false;
    // Status 1 is for a button that was found but refuses; 2 is for a path that leads to no button
    // or no object.
    const ScriptCase cases[] = {
        {"click Canvas/Walk", 1, "button Canvas/Walk is not interactable"},
        {"click Canvas/Cover", 2, "Canvas/Cover has no button"},
        {"click Canvas/Nowhere", 2, "no object at Canvas/Nowhere"},
        {"click Canvas", 2, "Canvas has no button"},
    };
    for (const ScriptCase& c : cases) {
        EXPECT_EQ(run(c.script), c.status) << c.script << "\n" << err.str();
        EXPECT_NE(err.str().find(c.stderrHas), std::string::npos) << c.script << "\n" << err.str();
    }
    button->interactable = true;
    // The path must still find the object while it is inactive, or the message would be "no object
    // at".
    button->gameObject().SetActive(false);
    EXPECT_EQ(run("click Canvas/Walk"), 1);
    EXPECT_NE(err.str().find("button Canvas/Walk is inactive"), std::string::npos) << err.str();
    EXPECT_EQ(probe->clicks, 2);
}

TEST_F(DriverPointerTest, BadPointerCommands) {
    // The rows share a driver, and a touch outlasts its script. The rows that need finger 1 up
    // therefore come before the one that puts it down, and later rows do not depend on it.
    const ScriptCase cases[] = {
        {"tap 10", 2, "tap X Y"},
        {"tap ten 10", 2, "\"ten\" is not a number"},
        {"tap -1 10", 2, "off the"},
        {"touch 1 up", 2, "finger 1 is not down"},
        {"touch 1 move 5 5", 2, "finger 1 is not down"},
        {"touch 1 down 5 5\ntouch 1 down 6 6", 2, "finger 1 is already down"},
        {"touch -1 down 5 5", 2, "from 0 to 99"},
        {"touch 1.5 down 5 5", 2, "from 0 to 99"},
        {"touch 2 fly 5 5", 2, "touch ID down X Y"},
        {"touch 2 down 5", 2, "touch ID down X Y"},
    };
    for (const ScriptCase& c : cases) {
        EXPECT_EQ(run(c.script), c.status) << c.script << "\n" << err.str();
        EXPECT_NE(err.str().find(c.stderrHas), std::string::npos) << c.script << "\n" << err.str();
    }
}

}  // namespace
