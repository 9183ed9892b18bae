// Components kept in the order they were made while some die: holes keep their
// place until they are many, and later deaths are still found among them.
#include "platform/core/component_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

class Part : public tl::Component {};

struct ComponentListTest : ::testing::Test {
    tl::Engine engine;
    std::vector<tl::Component*> made;
    tl::ComponentList list;
    void make(int n) {
        tl::GameObject* go = engine.CreateObject("Parts");
        for (int i = 0; i < n; ++i) {
            made.push_back(go->AddComponent<Part>());
            list.add(made.back());
        }
    }
};

TEST_F(ComponentListTest, FewDeathsLeaveHolesInPlaceAndLaterOnesAreStillFound) {
    make(20);
    list.remove({made[3], made[11]});
    EXPECT_EQ(list.slots(), 20u) << "two holes of twenty stay open";
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.at(4), made[4]);
    list.remove({made[12], made[2]});  // beside and among the holes
    EXPECT_EQ(list.holes(), 4u);
    EXPECT_EQ(list.at(12), nullptr);
    EXPECT_EQ(list.at(2), nullptr);
    std::vector<tl::Component*> want = made;
    std::erase_if(want, [&](tl::Component* c) {
        return c == made[2] || c == made[3] || c == made[11] || c == made[12];
    });
    EXPECT_EQ(list.live(), want) << "the order of the living is kept";
}

TEST_F(ComponentListTest, HolesCloseOnceTheyAreAQuarterAndRemovingTwiceIsHarmless) {
    make(12);
    list.remove({made[0], made[5]});
    list.remove({made[5]});  // already a hole: nothing more
    EXPECT_EQ(list.holes(), 2u);
    list.remove({made[7]});
    list.remove({made[9]});  // four of twelve: closed up
    EXPECT_EQ(list.holes(), 0u);
    EXPECT_EQ(list.slots(), 8u);
    list.remove({made[10]});
    EXPECT_EQ(list.at(6), nullptr) << "found by its order after the close";
}

TEST_F(ComponentListTest, RemoveIfClosesEverythingAtOnce) {
    make(6);
    list.remove({made[1]});
    list.removeIf([&](const tl::Component* c) { return c == made[4]; });
    EXPECT_EQ(list.holes(), 0u);
    EXPECT_EQ(list.live(), (std::vector<tl::Component*>{made[0], made[2], made[3], made[5]}));
}

}  // namespace
