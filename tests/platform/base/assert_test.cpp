// The project's assertion: checked here whatever the build, as this file asks for it.
#define TL_ASSERT_ALWAYS
#include "platform/base/assert.h"

#include <gtest/gtest.h>

namespace {

TEST(AssertDeathTest, AFailedAssertionNamesItsFileLineAndConditionAndAborts) {
    EXPECT_DEATH(TL_ASSERT(1 + 1 == 3, "sums hold"),
                 "assert_test\\.cpp:[0-9]+: assertion failed: 1 \\+ 1 == 3: sums hold");
}

TEST(AssertTest, AHeldAssertionEvaluatesItsConditionOnceAndGoesOn) {
    int evaluated = 0;
    TL_ASSERT(++evaluated == 1, "evaluated once");
    EXPECT_EQ(evaluated, 1);
}

}  // namespace
