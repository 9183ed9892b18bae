/*
 * OnLanded builds the counter text from the game's current counts and hands the catch to the card,
 * or straight to the record when the scene has no card. show writes the record first and then
 * draws the card from that new entry, so both tell the same. shown_ is the card's clock as well as
 * its state: negative means down.
 */
#include "game/fishing/catch_card.h"

#include <string>

#include "game/fishing/catch_record.h"
#include "game/fishing/fish_rules.h"
#include "game/fishing/fish_script.h"
#include "game/state/game_constants.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

TL_REGISTER_COMPONENT(CatchCard) {
    c.field("card", &CatchCard::card);
    c.field("picture", &CatchCard::picture);
    c.field("kind", &CatchCard::kind);
    c.field("count", &CatchCard::count);
    c.field("seconds", &CatchCard::seconds);
}

void CatchCard::Start() {
    // A level left before its results leaves its record behind: this one starts bare.
    CatchRecord::close(engine());
    // A card already put up by show before Start ran is left standing.
    if (card && shown_ < 0) card->SetActive(false);
}

void CatchCard::show(const FishScript& fish, const std::string& counter) {
    CatchRecord& record = CatchRecord::open(engine());
    record.add(fish, counter);
    record.show(record.size() - 1, picture.get(), kind.get());
    if (count) count->text = counter;
    if (card) card->SetActive(true);
    // Another catch while the card is up starts its time over.
    shown_ = 0;
}

void CatchCard::Update() {
    if (shown_ < 0) return;
    shown_ += engine().time.deltaTime;
    if (shown_ < seconds) return;
    shown_ = -1;
    if (card) card->SetActive(false);
}

void OnLanded(FishScript& fish) {
    const std::string counter = FishRules::CountText(
        GameConstants::currentModeNumber, GameConstants::EnemyCount, GameConstants::TotalEnemy);
    if (auto* card = static_cast<CatchCard*>(fish.engine().findComponent("CatchCard")))
        card->show(fish, counter);
    else
        CatchRecord::open(fish.engine()).add(fish, counter);
}
