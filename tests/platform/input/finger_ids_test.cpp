// Fingers to pointer ids: the lowest free id from 1 up, kept while the finger is down.
#include "platform/input/finger_ids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using tl::FingerIds;

TEST(FingerIdsTest, FingersTakeTheLowestFreeIdAndKeepIt) {
    enum class Op { Down, Move, Up };
    struct Step {
        Op op;
        int64_t finger;
        int id;  // what id() answers: Down creates, Move does not, Up releases (no id)
    };
    // Platform keys are arbitrary 64-bit numbers: huge, negative, zero, alike in their
    // low 32 bits.
    constexpr int64_t kBig = int64_t{1} << 40;
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const Step steps[] = {
        {Op::Down, 7, 1},          // the first finger
        {Op::Down, kBig + 7, 2},   // same low bits, another finger
        {Op::Down, kMin, 3},       // the lowest 64-bit key
        {Op::Move, kBig + 7, 2},   // a finger keeps its id
        {Op::Down, 7, 1},          // a repeated down too
        {Op::Up, kBig + 7, 0},     // frees 2
        {Op::Move, kBig + 7, -1},  // a released finger is unknown
        {Op::Down, 0, 2},          // the lowest free id again
        {Op::Down, -1, 4},         // past the held 3
        {Op::Up, 7, 0},            // frees 1
        {Op::Up, kMin, 0},         // frees 3
        {Op::Down, kMin, 1},       // a released finger may come back, as a new one
        {Op::Down, kBig + 7, 3},   // 1 and 2 are held again
        {Op::Move, 99, -1},        // a move of an unknown finger takes no id
        {Op::Down, 99, 5},         // 1 to 4 are held
    };
    FingerIds ids;
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++) + ", finger " + std::to_string(s.finger));
        if (s.op == Op::Up) {
            ids.release(s.finger);
            EXPECT_EQ(ids.find(s.finger), FingerIds::kNone);
            continue;
        }
        EXPECT_EQ(ids.id(s.finger, s.op == Op::Down), s.id);
        EXPECT_EQ(ids.find(s.finger), s.id) << "find answers as id() did";
    }
}

TEST(FingerIdsTest, AnUnknownFingerWithoutCreateGetsNoneAndTakesNoId) {
    FingerIds ids;
    EXPECT_EQ(FingerIds::kNone, -1);
    EXPECT_EQ(ids.id(5, false), FingerIds::kNone);
    EXPECT_TRUE(ids.empty()) << "a move or up of an unknown finger holds nothing";
    EXPECT_EQ(ids.id(6, true), 1) << "id 1 was not taken by the unknown finger";
    EXPECT_EQ(ids.id(5, false), FingerIds::kNone);
}

TEST(FingerIdsTest, EmptyUntilAFingerIsDownAndAfterTheLastIsUp) {
    FingerIds ids;
    EXPECT_TRUE(ids.empty());
    ids.id(3, true);
    ids.id(4, true);
    EXPECT_FALSE(ids.empty());
    ids.release(3);
    ids.release(12);  // never down: nothing changes
    EXPECT_FALSE(ids.empty());
    EXPECT_EQ(ids.find(4), 2);
    ids.release(4);
    EXPECT_TRUE(ids.empty());
}

TEST(FingerIdsTest, ClearForgetsEveryFingerAndFreesEveryId) {
    FingerIds ids;
    ids.id(10, true);
    ids.id(11, true);
    ids.id(12, true);
    ids.clear();
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(ids.find(10), FingerIds::kNone);
    EXPECT_EQ(ids.id(11, false), FingerIds::kNone);
    EXPECT_EQ(ids.id(12, true), 1) << "a finger down after the clear starts again at 1";
}

}  // namespace
