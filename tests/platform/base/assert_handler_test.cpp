// A build may replace what a failed assertion does: this file names its own handler.
#include <stdexcept>
#include <string>

void ThrowingHandler(const char* condition, const char* message, const char* file, int line) {
    throw std::runtime_error(std::string(condition) + "|" + message + "|" + file + "|" +
                             std::to_string(line));
}

#define TL_ASSERT_ALWAYS
#define TL_ASSERT_HANDLER ThrowingHandler
#include <gtest/gtest.h>

#include "platform/base/assert.h"

namespace {

TEST(AssertHandlerTest, AFailedAssertionGoesToTheHandlerTheBuildNames) {
    const int line = __LINE__ + 2;
    try {
        TL_ASSERT(false, "replaced");
        FAIL() << "the handler was not called";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("false|replaced|") + __FILE__ + "|" + std::to_string(line));
    }
}

}  // namespace
