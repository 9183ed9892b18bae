// The results screen's fish: it opens with the card of the last one landed, lists
// them last first in as many slots as it has, and lets the record go; the opening
// card goes after its seconds even when the results start with time stopped.
#include "game/level/landed_list.h"

#include <gtest/gtest.h>

#include <string>

#include "game/fishing/catch_record.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// A test that needs fish must call record() before list(), because the list reads the record
// during the frame that list() runs.
struct LandedListTest : ::testing::Test {
    tl::Engine engine;

    // The four vectors run in parallel, one entry in each per fish. Fish i is named "fish i" and
    // counted i + 1, so the last of six is "fish 5" with "6 / 9".
    CatchRecord& record(int fish) {
        CatchRecord& r = CatchRecord::open(engine);
        for (int i = 0; i < fish; ++i) {
            r.meshes.push_back("mesh:fish:0.45");
            r.materials.push_back(i % 2 ? "fish-gold-ring" : "fish-blue-stripes");
            r.kinds.push_back("fish " + std::to_string(i));
            r.counts.push_back(std::to_string(i + 1) + " / 9");
        }
        return r;
    }
    LandedList* list(int slots) {
        tl::GameObject* root = engine.CreateObject("Results");
        tl::GameObject* opening = engine.CreateObject("Opening", &root->transform());
        tl::GameObject* column = engine.CreateObject("Column", &root->transform());
        root->SetActive(false);  // filled in before its start, as a scene does
        auto* l = root->AddComponent<LandedList>();
        l->opening = opening;
        l->openingPicture = opening->AddComponent<tl::Image>();
        l->openingKind =
            engine.CreateObject("Kind", &opening->transform())->AddComponent<tl::Text>();
        l->openingCount =
            engine.CreateObject("Count", &opening->transform())->AddComponent<tl::Text>();
        l->column = column;
        // Picture k and name k form one slot, so both vectors must grow together.
        for (int k = 0; k < slots; ++k) {
            l->pictures.push_back(
                engine.CreateObject("P", &column->transform())->AddComponent<tl::Image>());
            l->names.push_back(
                engine.CreateObject("N", &column->transform())->AddComponent<tl::Text>());
        }
        l->more = engine.CreateObject("More", &column->transform())->AddComponent<tl::Text>();
        // Switching the root on with its fields filled, then running a frame, lets the component
        // start and take in the record.
        root->SetActive(true);
        engine.frames(1);
        return l;
    }
};

// Six fish in four slots list fish 5, 4, 3 and 2, which leaves 6 - 4 = 2 for the "+2 more" line.
// The opening card shows the same fish as the first slot.
TEST_F(LandedListTest, OpensWithTheLastFishAndListsThemLastFirst) {
    record(6);
    LandedList* l = list(4);
    EXPECT_TRUE(l->opening->activeSelf());
    EXPECT_EQ(l->openingKind->text, "fish 5");
    EXPECT_EQ(l->openingCount->text, "6 / 9");
    ASSERT_TRUE(l->openingPicture->sprite);
    EXPECT_EQ(l->shown(), 4);
    EXPECT_EQ(l->names[0]->text, "fish 5");
    EXPECT_EQ(l->names[3]->text, "fish 2");
    EXPECT_TRUE(l->pictures[3]->sprite);
    EXPECT_EQ(l->more->text, "+2 more");
    // The record is let go once read, so a later results screen cannot list the same fish again.
    EXPECT_EQ(CatchRecord::find(engine), nullptr) << "read once";
}

// One fish fills slot 0. The unused slots are switched off as whole objects, picture and name
// alike, and the line for further fish is blank.
TEST_F(LandedListTest, FewerFishThanSlotsHideTheRest) {
    record(1);
    LandedList* l = list(4);
    EXPECT_EQ(l->shown(), 1);
    EXPECT_TRUE(l->names[0]->gameObject().activeSelf());
    EXPECT_FALSE(l->names[1]->gameObject().activeSelf());
    EXPECT_FALSE(l->pictures[1]->gameObject().activeSelf());
    EXPECT_EQ(l->more->text, "");
}

// No record is opened here, so the component has to cope with finding none and hide both parts.
TEST_F(LandedListTest, NoFishNoCardAndNoList) {
    LandedList* l = list(4);
    EXPECT_FALSE(l->opening->activeSelf());
    EXPECT_FALSE(l->column->activeSelf());
}

TEST_F(LandedListTest, TheOpeningCardGoesInRealSecondsWithTimeStopped) {
    record(2);
    // Stopped before the list is made, so the card starts its countdown with game time already at
    // a standstill.
    engine.time.timeScale = 0;
    LandedList* l = list(4);
    // Counts sixty frames to a second. The first check falls just short of openingSeconds and the
    // ten further frames carry it past, so the card must leave within that narrow window.
    engine.frames(static_cast<int>(l->openingSeconds * 60) - 5);
    EXPECT_TRUE(l->opening->activeSelf());
    engine.frames(10);
    EXPECT_FALSE(l->opening->activeSelf());
    EXPECT_TRUE(l->column->activeSelf()) << "the list stays";
}

}  // namespace
