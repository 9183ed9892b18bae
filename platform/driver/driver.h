// The automation driver: runs a script of commands against a running game, frame
// by frame. Exit statuses: 0 every expect held, 1 an expect failed, 2 the script
// itself is wrong (unknown command, object, class, field or operation).
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/core/prop.h"
#include "platform/driver/script_parser.h"
#include "platform/ui/pointer_tracker.h"

namespace tl {

class Button;
class Engine;

class Driver {
public:
    struct Hooks {
        // Runs one frame of the game loop (window pump and present included) and
        // returns the seconds it stood for: the fixed frame time headless, the real
        // time in a window. `seconds` and time limits count these, so they go on
        // counting while an advert holds the game.
        std::function<float()> frame;
        // Writes the current frame to a PNG; empty when there is no renderer.
        std::function<bool(const std::string&)> screenshot;
        // Interface pixels per point of the screen (a window's drawable over its size);
        // empty: one, as headless.
        std::function<Vec2()> pixelsPerPoint;
    };

    Driver(Engine& engine, Hooks hooks, std::ostream& out, std::ostream& err);

    int run(std::string_view scriptText);
    // One command; returns the exit status it calls for, or nullopt to go on.
    std::optional<int> execute(const ScriptCommand& cmd);

    // A name as the driver reads it ("FisherScript.reel.lineLength"), for tests.
    struct Target {
        Prop value;
        std::function<bool(const Prop&)> set;
    };
    std::optional<Target> resolve(const std::string& name, std::string& error);

private:
    // The exit statuses, as the top of this file gives them.
    static constexpr int kOk = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kScriptError = 2;
    struct Failure {
        int status;
        std::string message;
    };
    std::optional<Failure> dispatch(const ScriptCommand& cmd);
    std::optional<Failure> runFramesUntil(const std::function<bool()>& done, double seconds,
                                          const std::string& what);
    std::optional<Failure> expect(const ScriptCommand& cmd);
    std::optional<Failure> press(const std::string& verb, const std::string& name);
    std::optional<Failure> pressButton(const std::string& verb, Button* button);
    // tap, touch and click PATH (driver_pointer.cpp): presses as a player makes them.
    void initPointers();
    // `click` given a hierarchy path ("Canvas/HelpBg/Box/Start") rather than a field.
    static bool NamesPath(const std::vector<ScriptWord>& words);
    std::optional<Failure> pointerCommand(const ScriptCommand& cmd);
    std::optional<Failure> tap(const ScriptCommand& cmd);
    std::optional<Failure> touch(const ScriptCommand& cmd);
    std::optional<Failure> clickPath(const std::string& path);
    std::optional<Failure> screenPixel(const ScriptCommand& cmd, size_t at, Vec2& pixel);
    std::optional<Failure> prefsCommand(const ScriptCommand& cmd);
    // `print hash` and `expect hash == HEX`: the fingerprint of state_hash.h.
    std::optional<Failure> printHash();
    std::optional<Failure> expectHash(const ScriptCommand& cmd);

    Engine& engine_;
    Hooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
    PointerTracker pointers_;
};

}  // namespace tl
