// The card of a landed fish: up with the fish's kind and the new count for its few
// seconds, each landing written to the level's record, and a new level starting
// without the record of one left before its results.
#include "game/fishing/catch_card.h"

#include <gtest/gtest.h>

#include "fish_fixture.h"
#include "game/fishing/catch_record.h"
#include "game/fishing/fish_picture.h"
#include "game/state/game_constants.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Adds a catch card to the fish fixture and sets the level's goal to 3, which is the number after
// the slash in every count below.
struct CatchCardTest : FishFixture {
    void SetUp() override {
        FishFixture::SetUp();
        card = makeCard();
        GameConstants::TotalEnemy = 3;
        GameConstants::currentModeNumber = 1;
    }
    // Builds a card by hand as a level would hold it. The component sits on the keeper, the parent
    // of the face it shows and hides, so hiding the face does not switch off the object that does
    // the timing. The closing frame lets the component start, after which the face is hidden.
    CatchCard* makeCard() {
        tl::GameObject* keeper = engine.CreateObject("CatchCard");
        tl::GameObject* face = engine.CreateObject("Card", &keeper->transform());
        auto* c = keeper->AddComponent<CatchCard>();
        c->card = face;
        c->picture = engine.CreateObject("Picture", &face->transform())->AddComponent<tl::Image>();
        c->kind = engine.CreateObject("Kind", &face->transform())->AddComponent<tl::Text>();
        c->count = engine.CreateObject("Count", &face->transform())->AddComponent<tl::Text>();
        frame();
        return c;
    }
    // A fish with a drawn body in the skin `material`.
    FishScript* skinnedFish(const char* material, const char* tag = "Untagged") {
        FishScript* fish = addFish("Fish", {0, -1, 0}, tag);
        tl::GameObject* model = engine.CreateObject("Model", &fish->transform());
        auto* body = model->AddComponent<tl::MeshRenderer>();
        // Mesh and material are each given as a name with its loaded asset. The material's name
        // matters most here, as the kind of fish is worded from it and the record stores it.
        body->mesh = {"mesh:fish:0.45", engine.assets.get<tl::Mesh>("mesh:fish:0.45")};
        body->sharedMaterial = {material, engine.assets.get<tl::Material>(material)};
        return fish;
    }
    CatchCard* card = nullptr;
};

TEST_F(CatchCardTest, ALandedFishShowsItsCardForAFewSeconds) {
    EXPECT_FALSE(card->card->activeSelf());
    FishScript* fish = skinnedFish("fish-gold-ring", "Bonus");
    fish->Catch();
    // No frame runs between Catch and this check, so the card must go up within the call itself.
    EXPECT_TRUE(card->card->activeSelf()) << "in the frame of the catch";
    EXPECT_EQ(card->kind->text, "Golden ringed fish (bonus)");
    EXPECT_EQ(card->count->text, "0 / 3") << "a bonus fish counts for nothing";
    ASSERT_TRUE(card->picture->sprite);
    EXPECT_EQ(card->picture->sprite->size(), tl::Vec2(160, 80));
    // Checks both sides of the end: two frames before the time is up the card still stands, and
    // four frames later, two past the end, it is gone.
    frame(static_cast<int>(card->seconds / kDt) - 2);
    EXPECT_TRUE(card->card->activeSelf());
    frame(4);
    EXPECT_FALSE(card->card->activeSelf());
}

TEST_F(CatchCardTest, EachLandingIsRecordedInTurnWithTheCountItMade) {
    skinnedFish("fish-blue-stripes", "Blue")->Catch();
    frame(10);
    // A fish of the wrong colour still raises the count, here from 1 to 2, unlike a bonus fish.
    skinnedFish("fish-red-spots", "other")->Catch();
    CatchRecord* record = CatchRecord::find(engine);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->size(), 2u);
    // The lists run side by side: one index gives the kind, the count and the material of the same
    // landing, oldest first.
    EXPECT_EQ(record->kinds[0], "Blue striped fish");
    EXPECT_EQ(record->counts[0], "1 / 3");
    EXPECT_EQ(record->kinds[1], "Red spotted fish (wrong colour)");
    EXPECT_EQ(record->counts[1], "2 / 3");
    EXPECT_EQ(record->materials[1], "fish-red-spots");
    EXPECT_EQ(card->kind->text, record->kinds[1]) << "the card shows the latest";
}

TEST_F(CatchCardTest, ANewLevelStartsWithoutTheRecordOfOneLeftEarly) {
    skinnedFish("fish-orange")->Catch();
    ASSERT_NE(CatchRecord::find(engine), nullptr);
    // The first card still exists, so it is the start of another card that drops the record. From
    // then on find returns null, which callers must expect.
    makeCard();  // the next level's card
    frame();
    EXPECT_EQ(CatchRecord::find(engine), nullptr);
}

TEST(FishPictureKind, WordsFromTheSkinAndTheTag) {
    // The skin's name gives colour and pattern, the tag only the ending: "Bonus" and "other" add
    // one, "Blue" and "Untagged" add none. A name without a pattern gives the colour alone, and
    // one that is no fish skin falls back to "A fish".
    const struct {
        const char *material, *tag, *kind;
    } cases[] = {
        {"fish-blue-stripes", "Blue", "Blue striped fish"},
        {"fish-gold-ring", "Bonus", "Golden ringed fish (bonus)"},
        {"fish-green-spots", "other", "Green spotted fish (wrong colour)"},
        {"fish-yellow", "Untagged", "Yellow fish"},
        {"model", "Untagged", "A fish"},
    };
    for (const auto& c : cases) EXPECT_EQ(FishPicture::Kind(c.material, c.tag), c.kind);
}

}  // namespace
