// The tightline executable: the game in a window, or headless under the
// automation driver.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/options.h"
#include "app/run.h"
#include "platform/base/log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::cerr << "tightline: " << error << "\n" << UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << "Tightline, a fishing game.\n" << UsageText();
        return 0;
    }
    if (options->version) {
        std::cout << "tightline " << TL_VERSION << "\n";
        return 0;
    }
    tl::Log::installCrashFlush();
    const int status = RunApp(*options);
#if defined(__EMSCRIPTEN__)
    // In a page main has waited for frames (Asyncify), after which its own return
    // reaches no one: the status ends the program here.
    emscripten_force_exit(status);
#endif
    return status;
}
