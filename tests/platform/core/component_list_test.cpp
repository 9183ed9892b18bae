// Components kept in the order they were made while some die: holes keep their
// place until they are many, and later deaths are still found among them.
#include "platform/core/component_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
    list.remove({made[2], made[12]});  // beside and among the holes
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

// Whatever the dead are, a handful or the whole list, in runs or scattered, some not
// in the list at all: exactly those become holes, and every other entry stays.
TEST_F(ComponentListTest, ExactlyTheDeadBecomeHolesHoweverManyAndWherever) {
    make(300);
    std::vector<tl::Component*> strangers;
    tl::GameObject* other = engine.CreateObject("Others");
    for (int i = 0; i < 40; ++i) strangers.push_back(other->AddComponent<Part>());
    struct Case {
        const char* what;
        std::function<bool(int)> dies;
    };
    const Case cases[] = {
        {"the first", [](int i) { return i == 0; }},
        {"the last", [](int i) { return i == 299; }},
        {"every seventh", [](int i) { return i % 7 == 3; }},
        {"a run in the middle", [](int i) { return i >= 120 && i < 190; }},
        {"all", [](int) { return true; }},
        {"two far apart", [](int i) { return i == 5 || i == 290; }},
    };
    for (const Case& c : cases) {
        tl::ComponentList l;
        for (tl::Component* m : made) l.add(m);
        std::vector<tl::Component*> dead(strangers.begin(), strangers.end());
        std::vector<tl::Component*> want;
        for (int i = 0; i < 300; ++i) (c.dies(i) ? dead : want).push_back(made[i]);
        std::sort(dead.begin(), dead.end(), tl::ComponentList::ByOrder);
        const size_t before = l.slots();
        l.remove(dead);
        EXPECT_EQ(l.live(), want) << c.what;
        EXPECT_EQ(l.slots() - l.holes(), want.size()) << c.what;
        if (l.slots() == before) {
            for (size_t i = 0; i < before; ++i)
                EXPECT_EQ(l.at(i) == nullptr, c.dies(static_cast<int>(i))) << c.what << " " << i;
        }
    }
}

}  // namespace
