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

namespace tl {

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
    struct Failure {
        int status;
        std::string message;
    };
    std::optional<Failure> dispatch(const ScriptCommand& cmd);
    std::optional<Failure> runFramesUntil(const std::function<bool()>& done, double seconds,
                                          const std::string& what);
    std::optional<Failure> expect(const ScriptCommand& cmd);
    std::optional<Failure> press(const std::string& verb, const std::string& name);
    std::optional<Failure> prefsCommand(const ScriptCommand& cmd);
    // `print hash` and `expect hash == HEX`: the fingerprint of state_hash.h.
    std::optional<Failure> printHash();
    std::optional<Failure> expectHash(const ScriptCommand& cmd);

    Engine& engine_;
    Hooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace tl
