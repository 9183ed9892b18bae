/*
 * Advances an event queue by hand and records the order of deliveries, including events that a
 * handler posts while it is being delivered.
 */
#include "platform/services/event_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EventQueue, DeliversInDueOrderThenPostingOrder) {
    tl::EventQueue q;
    std::string got;
    q.post(1.0, [&] { got += "c"; });
    q.post(0.5, [&] { got += "a"; });
    q.post(0.5, [&] { got += "b"; });
    q.advance(0.25);
    EXPECT_EQ(got, "");
    q.advance(0.25);
    EXPECT_EQ(got, "ab");
    q.advance(0.49);
    EXPECT_EQ(got, "ab");
    // The time advanced is now 0.25 + 0.25 + 0.49 + 0.01, the 1.0 s at which c falls due.
    q.advance(0.01);
    EXPECT_EQ(got, "abc");
    EXPECT_EQ(q.pending(), 0u);
}

TEST(EventQueue, ZeroDelayWaitsForTheNextAdvance) {
    tl::EventQueue q;
    int n = 0;
    q.post(0, [&] { ++n; });
    EXPECT_EQ(n, 0) << "never delivered from inside post";
    q.advance(0);
    EXPECT_EQ(n, 1);
}

TEST(EventQueue, WhatAHandlerPostsForNowArrivesInTheSameAdvance) {
    tl::EventQueue q;
    std::string got;
    q.post(0.1, [&] {
        got += "a";
        q.post(0, [&] { got += "b"; });
        // Due at 1.1 s, counted from its own posting at 0.1 s, so the first advance leaves it
        // waiting.
        q.post(1.0, [&] { got += "c"; });
    });
    q.advance(0.1);
    EXPECT_EQ(got, "ab");
    q.advance(1.0);
    EXPECT_EQ(got, "abc");
}

}  // namespace
