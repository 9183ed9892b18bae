/*
 * Checks that tl::OrderedSet keeps each pointer once, in the order of adding, and that add and
 * remove tell by their result whether they changed anything. One test walks a short fixed
 * sequence, the other makes random changes beside a plain vector. Both read the contents through
 * Ids, which turns the pointers from items() into numbers that can be compared.
 */
#include "platform/core/ordered_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Item {
    int id;
};

std::vector<int> Ids(const tl::OrderedSet<Item>& list) {
    std::vector<int> out;
    for (const Item* i : list.items()) out.push_back(i->id);
    return out;
}

TEST(OrderedSetTest, KeepsTheOrderOfAddingThroughRemovalsAndReadds) {
    Item items[6] = {{0}, {1}, {2}, {3}, {4}, {5}};
    tl::OrderedSet<Item> list;
    for (Item& i : items) EXPECT_TRUE(list.add(&i));
    EXPECT_FALSE(list.add(&items[2])) << "once only";
    EXPECT_TRUE(list.remove(&items[1]));
    EXPECT_FALSE(list.remove(&items[1])) << "already gone";
    EXPECT_TRUE(list.remove(&items[4]));
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 3, 5}));
    EXPECT_TRUE(list.add(&items[1]));  // back in, at the end
    EXPECT_TRUE(list.remove(&items[0]));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 5, 1}));
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(list.contains(&items[1]));
    EXPECT_FALSE(list.contains(&items[0]));
}

// Many removals between reads, so holes are closed both by their number and by a
// read; a plain vector kept beside it says what the list must hold.
TEST(OrderedSetTest, AgreesWithAPlainListOverALongShuffle) {
    // Sized once and never resized, because the list holds pointers into this vector. Each id
    // equals its index, so items[id] leads back to the object.
    std::vector<Item> items(300);
    for (int i = 0; i < 300; ++i) items[i].id = i;
    tl::OrderedSet<Item> list;
    std::vector<int> expected;
    std::mt19937 rng(7);
    for (int step = 0; step < 5000; ++step) {
        Item& it = items[rng() % items.size()];
        auto at = std::find(expected.begin(), expected.end(), it.id);
        if (at == expected.end()) {
            EXPECT_TRUE(list.add(&it));
            expected.push_back(it.id);
        } else {
            EXPECT_TRUE(list.remove(&it));
            expected.erase(at);
        }
        // Reads fall on steps 0, 97, 194 and so on, so 97 changes pile up between two of them.
        if (step % 97 == 0) {
            ASSERT_EQ(Ids(list), expected) << "step " << step;
        }
    }
    EXPECT_EQ(Ids(list), expected);
    for (int id : expected) EXPECT_TRUE(list.remove(&items[id]));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.items().empty());
}

}  // namespace
