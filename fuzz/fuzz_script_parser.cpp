// Driver scripts from arbitrary bytes: parsing, values and name resolution never
// crash; commands that would run frames are left out so an input cannot hang.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/driver/driver.h"
#include "platform/driver/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tl::Engine* engine = [] {
        tl::Log::main().setStderr(false);
        return new tl::Engine();
    }();
    static std::ostringstream out, err;
    static tl::Driver driver(*engine, {[] { return 1.0f / 60; }, {}}, out, err);
    std::string text(reinterpret_cast<const char*>(data), size);
    tl::ScriptParseResult r = tl::ParseScript(text);
    for (const tl::ScriptCommand& c : r.commands) {
        for (const tl::ScriptWord& w : c.words) (void)tl::ParseValue(w);
        const std::string& verb = c.words[0].text;
        if (verb == "expect" || verb == "print" || verb == "set" || verb == "call" ||
            verb == "prefs" || verb == "key" || verb == "axis" || verb == "log")
            (void)driver.execute(c);
    }
    out.str("");
    err.str("");
    tl::Log::main().clearCaptured();
    return 0;
}
