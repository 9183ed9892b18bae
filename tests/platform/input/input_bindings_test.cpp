// Rebinding through the settings: device keys to the keys the game reads, and the
// bindings refused with a message.
#include "platform/input/input_bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/key_name.h"

namespace {

// A small game: walking reads "space", the back key "escape", throwing its own name.
const std::vector<tl::InputAction> kActions = {
    {"Walk", "space"}, {"Back", "escape"}, {"Throw", ""}, {"Submit", ""}};

// Every case starts from these lines. A later line for the same action replaces its whole list
// rather than adding to it: after Throw=["space"] the "f" given here no longer holds Throw.
const std::vector<std::string> kDefaults = {R"(input.key.Walk=["space", "joystick button 3"])",
                                            R"(input.key.Back=["escape", "joystick button 1"])",
                                            R"(input.key.Throw=["f", "joystick button 2"])",
                                            R"(input.key.Submit=["return", "joystick button 0"])"};

struct Press {
    // Name handed to setPhysical, the side of the device.
    const char* device;
    const char* reads;  // the key the game sees held
};

// One row per set of settings. Both press lists run against the same engine, so a row must not
// count on a key staying down from one press to the next.
struct Case {
    const char* name;
    std::vector<std::string> settings;  // on top of kDefaults
    std::vector<Press> holds;
    std::vector<Press> doesNotHold;
    std::vector<std::string> problems;  // parts of the messages, in order
};

// An action with an empty read key is seen under its own name, so "f" holds "Throw", yet "f" also
// stays readable as "f". A key claimed twice goes to the action that comes first in kActions: Walk
// stands before Throw, so Walk keeps "space" and Throw is left with "t".
const Case kCases[] = {
    {"defaults",
     {},
     {{"space", "space"},
      {"joystick button 3", "space"},
      {"f", "Throw"},
      {"joystick button 2", "Throw"},
      {"joystick button 1", "escape"},
      {"g", "g"},
      {"f", "f"}},
     {},
     {}},
    {"a key moved to another action",
     {R"(input.key.Throw=["space"])", R"(input.key.Walk=["g"])"},
     {{"space", "Throw"}, {"g", "space"}},
     {{"space", "space"}, {"f", "Throw"}},
     {}},
    {"two actions on one key: the first keeps it",
     {R"(input.key.Throw=["space", "t"])"},
     {{"space", "space"}, {"t", "Throw"}},
     {{"space", "Throw"}},
     {"input.key.Throw: 'space' is already bound to Walk"}},
    {"an action left with no key",
     {R"(input.key.Throw=["escape"])"},
     {{"escape", "escape"}},
     {{"f", "Throw"}, {"escape", "Throw"}},
     {"input.key.Throw: 'escape' is already bound to Back", "Throw has no key"}},
    {"a key no device has",
     {R"(input.key.Throw=["spacebar", "t", "joystick button 40", "mouse 9"])"},
     {{"t", "Throw"}},
     {},
     {"input.key.Throw: unknown key 'spacebar'", "unknown key 'joystick button 40'",
      "unknown key 'mouse 9'"}},
    {"the read key stays when nothing usable is left",
     {R"(input.key.Walk=["nothing"])"},
     {{"space", "space"}},
     {},
     {"unknown key 'nothing'", "Walk has no key of its own; it keeps 'space'"}},
    {"not a list of names",
     {R"(input.key.Throw=[2])"},
     {},
     {{"f", "Throw"}},
     {"input.key.Throw: expected a list of key names", "Throw has no key"}},
    {"names in any case, mouse buttons too",
     {R"(input.key.Throw=["T", "Mouse 1"])"},
     {{"t", "Throw"}, {"mouse 1", "Throw"}},
     {},
     {}},
};

// gtest finds this by argument type and prints the row's name in failures instead of the raw bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Rebinding : public ::testing::TestWithParam<Case> {};

TEST_P(Rebinding, DeviceKeysHoldWhatTheSettingsSay) {
    const Case& c = GetParam();
    tl::EngineConfig config;
    config.settingArgs = kDefaults;
    // Appended after the defaults because the last line for a setting wins; put in front, the
    // case's lines would be overridden.
    config.settingArgs.insert(config.settingArgs.end(), c.settings.begin(), c.settings.end());
    tl::Engine engine(config);
    tl::InputBindings bindings(engine);
    const std::vector<std::string> problems = bindings.load(engine.settings, kActions);

    // Must stop the test on a mismatch: the loop below indexes c.problems by the position in
    // problems and would run past its end.
    ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
    for (size_t i = 0; i < problems.size(); ++i)
        EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
    for (const Press& p : c.holds) {
        bindings.setPhysical(p.device, true);
        EXPECT_TRUE(engine.input.GetKey(p.reads)) << p.device << " -> " << p.reads;
        // Released before the next press, since several device keys may read as one: with "space"
        // still down, letting go of "joystick button 3" would leave "space" held and fail the
        // check below.
        bindings.setPhysical(p.device, false);
        EXPECT_FALSE(engine.input.GetKey(p.reads)) << p.device << " up";
    }
    for (const Press& p : c.doesNotHold) {
        bindings.setPhysical(p.device, true);
        EXPECT_FALSE(engine.input.GetKey(p.reads)) << p.device << " must not hold " << p.reads;
        bindings.setPhysical(p.device, false);
    }
}

// gtest allows only letters, digits and underscores in test names, so the rest becomes '_': "not a
// list of names" turns into "not_a_list_of_names". The cast to unsigned char is needed because
// isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Cases, Rebinding, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

struct Bound : ::testing::Test {
    tl::EngineConfig config() {
        tl::EngineConfig c;
        c.settingArgs = kDefaults;
        return c;
    }
};

// The action is down while at least one of its keys is down. The press is reported with the first
// key and the release with the last, not once per key.
TEST_F(Bound, TwoKeysOfOneActionHoldItUntilBothAreUp) {
    tl::Engine engine(config());
    tl::InputBindings bindings(engine);
    bindings.load(engine.settings, kActions);
    bindings.setPhysical("f", true);
    EXPECT_TRUE(engine.input.GetKeyDown("Throw"));
    // Ends the frame in which "f" went down; without it the press would still be reported below,
    // whatever the second key did.
    engine.input.endFrame();
    bindings.setPhysical("joystick button 2", true);
    EXPECT_FALSE(engine.input.GetKeyDown("Throw")) << "already held: no second press";
    bindings.setPhysical("f", false);
    EXPECT_TRUE(engine.input.GetKey("Throw"));
    bindings.setPhysical("joystick button 2", false);
    EXPECT_TRUE(engine.input.GetKeyUp("Throw"));
}

TEST_F(Bound, KeyCapsNameThePlayersKeyboardKey) {
    tl::EngineConfig c = config();
    // These two come after the defaults and replace them: Walk now lists a pad button before its
    // keyboard key, and Back is left with a pad button alone.
    c.settingArgs.push_back(R"(input.key.Walk=["joystick button 3", "g"])");
    c.settingArgs.push_back(R"(input.key.Back=["joystick button 1"])");
    tl::Engine engine(c);
    tl::InputBindings bindings(engine);
    bindings.load(engine.settings, kActions);
    EXPECT_EQ(bindings.keyCap("space"), "G") << "the first keyboard key, not the pad's";
    EXPECT_EQ(bindings.keyCap("Walk"), "G") << "by action name too";
    EXPECT_EQ(bindings.keyCap("Throw"), "F");
    EXPECT_EQ(bindings.keyCap("Submit"), "ENTER");
    // A key that an action reads is not its own cap: the player's escape key no longer does
    // anything for Back, so naming it would mislead. Compare "h" below, which no action reads.
    EXPECT_EQ(bindings.keyCap("escape"), "") << "only the pad reaches it";
    EXPECT_EQ(bindings.keyCap("h"), "H") << "a key nobody claims is its own";
    EXPECT_EQ(bindings.keyCap("Nothing"), "");
    // The order is that of the setting, which is what decides the key shown by keyCap.
    EXPECT_EQ(bindings.keysOf("Throw"), (std::vector<std::string>{"f", "joystick button 2"}));
    ASSERT_NE(bindings.actionFor("space"), nullptr);
    EXPECT_EQ(bindings.actionFor("space")->name, "Walk");
}

// Pairs on both sides of a limit mark the ranges: "f24" is a key while "f0" and "f25" are not,
// "keypad 1" is one while "keypad 10" is not. A bare "mouse" without a number is unknown too.
TEST(KeyNameTest, KindsAndCaps) {
    const struct {
        const char* name;
        tl::KeyKind kind;
        const char* cap;
    } cases[] = {{"space", tl::KeyKind::Keyboard, "SPACE"},
                 {"escape", tl::KeyKind::Keyboard, "ESC"},
                 {"left shift", tl::KeyKind::Keyboard, "SHIFT"},
                 {"f1", tl::KeyKind::Keyboard, "F1"},
                 {"q", tl::KeyKind::Keyboard, "Q"},
                 {"7", tl::KeyKind::Keyboard, "7"},
                 {"f24", tl::KeyKind::Keyboard, "F24"},
                 {"keypad 1", tl::KeyKind::Keyboard, "KEYPAD 1"},
                 {"pagedown", tl::KeyKind::Keyboard, "PAGEDOWN"},
                 {"f25", tl::KeyKind::Unknown, ""},
                 {"f0", tl::KeyKind::Unknown, ""},
                 {"keypad 10", tl::KeyKind::Unknown, ""},
                 {"?", tl::KeyKind::Unknown, ""},
                 {"mouse 1", tl::KeyKind::Mouse, "MOUSE 1"},
                 {"joystick button 0", tl::KeyKind::Controller, "JOYSTICK BUTTON 0"},
                 {"joystick button 21", tl::KeyKind::Unknown, ""},
                 {"mouse", tl::KeyKind::Unknown, ""},
                 {"spacebar", tl::KeyKind::Unknown, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(tl::KindOfKey(c.name), c.kind) << c.name;
        // Caps are compared only for known keys; the empty cap in the unknown rows just fills the
        // field.
        if (c.kind != tl::KeyKind::Unknown) {
            EXPECT_EQ(tl::KeyCapText(c.name), c.cap) << c.name;
        }
    }
}

}  // namespace
