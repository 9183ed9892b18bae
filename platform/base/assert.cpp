/*
 * Joins the location, condition and message of a failed assertion into one line, writes it to the
 * main log and to standard error, then aborts.
 */
#include "platform/base/assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/log.h"

namespace tl {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    const std::string report = std::string(file) + ":" + std::to_string(line) +
                               ": assertion failed: " + condition + ": " + message;
    Log::main().error(report);
    Log::main().flush();
    std::fprintf(stderr, "%s\n", report.c_str());
    std::abort();
}

}  // namespace tl
