/*
 * Turns the command line into an AppOptions in one pass from left to right. Options with a value
 * go through a chain of local helpers: value takes the next argument, number parses it and whole
 * checks its range; the first to fail leaves its message in error and the parse gives up. A later
 * option overwrites an earlier one of the same name, except --set, which collects.
 */
#include "app/options.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

// The defaults quoted here, such as seed 1 and 1/60 second, repeat the initializers in AppOptions
// by hand, so a change there needs one here too.
const char* UsageText() {
    return "usage: tightline [options]\n"
           "  --headless              run without a window, audio device or renderer\n"
           "  --data-dir DIR          saves, analytics and log here (default "
           "~/.local/share/tightline)\n"
           "  --seed N                seed of the run's random numbers (default 1)\n"
           "  --frame-dt S            frame time, 0.0001 to 1 seconds (default 1/60); a window\n"
           "                          measures real time unless this is given\n"
           "  --scene NAME            start in this scene instead of the first of the build order\n"
           "  --assets-dir DIR        read scenes, templates and settings from DIR\n"
           "  --script FILE|-         run a driver script (with --headless: exits with its "
           "status)\n"
           "  --set KEY=VALUE         override a setting\n"
           "  --screenshot FILE       with a window: write frame --frames N as PNG and exit\n"
           "  --frames N              frames to run before the screenshot or exit\n"
           "  --autoplay              let the angler bot play (--mode M --level L --runs N)\n"
           "  --export-save FILE      write the saved progress as JSON and exit\n"
           "  --import-save FILE      replace the saved progress from JSON and exit\n"
           "  --help, --version\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop's own ++i then lands on the next option. The
        // argument is taken as it stands, dashes and all, which lets "--script -" through.
        // Messages can still name the option afterwards, as a refers to its own element.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto number = [&](double& out) {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            out = std::strtod(v.c_str(), &end);
            // strtod stops at the first character it cannot use, so "12x" leaves end at the x and
            // is refused. An empty value would pass as 0 without its own test. "inf" and "nan" do
            // parse, so callers must check the range.
            if (v.empty() || *end) {
                error = a + " needs a number, got '" + v + "'";
                return false;
            }
            return true;
        };
        // A whole number in [lo, hi]; anything else is refused by name, as a cast
        // of a number outside int would be undefined.
        auto whole = [&](double& out, double lo, double hi) {
            if (!number(out)) return false;
            // Negating the inside test also refuses NaN, for which both comparisons are false. 2.5
            // differs from its floor of 2 and fails; 1e3 passes as 1000.
            if (!(out >= lo && out <= hi) || out != std::floor(out)) {
                error = a + " takes a whole number from " +
                        std::to_string(static_cast<long long>(lo)) + " to " +
                        std::to_string(static_cast<long long>(hi));
                return false;
            }
            return true;
        };
        double d = 0;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--assets-dir") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--export-save") {
            if (!value(o.exportSave)) return std::nullopt;
        } else if (a == "--import-save") {
            if (!value(o.importSave)) return std::nullopt;
        } else if (a == "--set") {
            std::string kv;
            if (!value(kv)) return std::nullopt;
            if (kv.find('=') == std::string::npos) {
                error = "--set needs KEY=VALUE";
                return std::nullopt;
            }
            o.settings.push_back(kv);
        } else if (a == "--seed") {
            // The bound is 2 to the power 53, up to which a double holds every whole number
            // exactly.
            if (!whole(d, 0, 9007199254740992.0)) return std::nullopt;
            o.seed = static_cast<unsigned long long>(d);
            o.seedGiven = true;
        } else if (a == "--frame-dt") {
            if (!number(d)) return std::nullopt;
            // Past these bounds a run never ends or a step means nothing; NaN is in none.
            if (!(d >= 1e-4 && d <= 1)) {
                error = "--frame-dt takes a finite number of seconds from 0.0001 to 1, got '" +
                        args[i] + "'";
                return std::nullopt;
            }
            o.frameDt = static_cast<float>(d);
            o.frameDtGiven = true;
        } else if (a == "--frames") {
            // 0 is a real count; the initial -1 cannot be typed in and so marks the option as not
            // given.
            if (!whole(d, 0, INT_MAX)) return std::nullopt;
            o.frames = static_cast<int>(d);
        } else if (a == "--mode") {
            // INT_MAX merely keeps the cast defined. RunAutoplay holds the real limits:
            // "--autoplay --mode 9" parses here and ends there with status 2.
            if (!whole(d, 0, INT_MAX)) return std::nullopt;
            o.mode = static_cast<int>(d);
        } else if (a == "--level") {
            if (!whole(d, 0, INT_MAX)) return std::nullopt;
            o.level = static_cast<int>(d);
        } else if (a == "--runs") {
            if (!whole(d, 1, INT_MAX)) return std::nullopt;
            o.runs = static_cast<int>(d);
        } else {
            // An earlier --help does not prevent this, since the pass goes on: "--help --bogus"
            // fails here.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Tested after the loop, so the order of the two does not matter. TransferSave relies on at
    // most one being set.
    if (!o.exportSave.empty() && !o.importSave.empty()) {
        error = "--export-save and --import-save cannot be given together";
        return std::nullopt;
    }
    return o;
}
