// Values kept in id order however they arrive, found, replaced and removed.
#include "platform/core/id_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises tl::IdMap with int ids and string values through insertion out of order, lookup,
// replacement and removal. Ids walks the map in its own iteration order and returns just the ids,
// so one comparison with a literal vector checks both order and membership.
std::vector<int> Ids(const tl::IdMap<int, std::string>& m) {
    std::vector<int> out;
    for (const auto& [id, v] : m) out.push_back(id);
    return out;
}

TEST(IdMapTest, KeepsIdOrderWhateverOrderTheyCome) {
    tl::IdMap<int, std::string> m;
    // Each value is ten times its id, so finding "70" under 7 shows that values moved together
    // with their ids.
    for (int id : {5, 9, 1, 7, 12, 3}) m.set(id, std::to_string(id * 10));
    EXPECT_EQ(Ids(m), (std::vector<int>{1, 3, 5, 7, 9, 12}));
    ASSERT_NE(m.find(7), nullptr);
    EXPECT_EQ(*m.find(7), "70");
    EXPECT_EQ(m.find(4), nullptr);
    EXPECT_EQ(m.find(13), nullptr) << "past the end";
    EXPECT_EQ(m.find(0), nullptr) << "before the start";
}

TEST(IdMapTest, SetReplacesAndEraseRemovesOnlyWhatIsThere) {
    tl::IdMap<int, std::string> m;
    m.set(1, "a");
    m.set(2, "b");
    m.set(1, "c");
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(*m.find(1), "c");
    EXPECT_FALSE(m.erase(3));
    EXPECT_TRUE(m.erase(1));
    EXPECT_FALSE(m.contains(1));
    EXPECT_EQ(Ids(m), (std::vector<int>{2}));
}

TEST(IdMapTest, EraseIfRemovesEveryMatchInOnePassKeepingTheOrder) {
    tl::IdMap<int, std::string> m;
    // Marks 3, 6 and 9, so seven of the ten entries survive.
    for (int id = 1; id <= 10; ++id) m.set(id, id % 3 == 0 ? "drop" : "keep");
    m.eraseIf([](const auto& e) { return e.second == "drop"; });
    EXPECT_EQ(Ids(m), (std::vector<int>{1, 2, 4, 5, 7, 8, 10}));
    m.eraseIf([](const auto&) { return true; });
    EXPECT_TRUE(m.empty());
}

}  // namespace
