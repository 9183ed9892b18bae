/*
 * Sells rod finishes for the Coins balance and upgrades for the separate balance held by
 * StoreScriptHandler, and steps the view through the rod slots. A finish is tracked by three saved
 * keys: bought decides whether payment is still due, owned lets Awake hide the price marker when
 * the store opens again, and chosen records which finish its slot uses. An upgrade goes from the
 * button's argument through a small table to one shared purchase routine. That routine needs a
 * live StoreScriptHandler, while finishes do not.
 */
#include "game/menu/store_manager_handler.h"

#include <string>

#include "game/menu/store_script_handler.h"
#include "game/services/scene_services.h"
#include "game/state/carousel.h"
#include "game/state/prefs_keys.h"
#include "game/state/prices.h"
#include "game/state/purse.h"
#include "game/state/scene_objects.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"

tl::Ref<StoreManagerHandler> StoreManagerHandler::instance;

// The button is held as a pointer to member, so a static table can name the field without a store
// object; buyUpgrade applies it to the current one.
struct StoreManagerHandler::Upgrade {
    int temp;
    int product;
    const char* key;
    tl::Ref<tl::GameObject> StoreManagerHandler::*button;
};

namespace {

// Finish 3 reads entry 0 and finish 10 entry 7. There is no range test here, so callers must check
// the finish first.
const char* BoughtKey(int finish) {
    return Keys::FinishBought[finish - 3];
}
const char* OwnedKey(int finish) {
    return Keys::FinishOwned[finish - 3];
}

}  // namespace

void StoreManagerHandler::Awake() {
    // Taken only when empty, so a second store waking up does not displace the first.
    if (!instance) instance = this;
    auto& prefs = engine().prefs;
    for (int f = kFirstFinish; f <= kLastFinish; ++f) {
        if (prefs.getString(OwnedKey(f)) != Keys::True) continue;
        hidePriceMarker(f);
        if (f == 3) engine().log().info("buyed1");
        if (f == 4) engine().log().info("buyed2");
    }
    showCoins();
}

void StoreManagerHandler::OnEnable() {
    showCoins();
}

void StoreManagerHandler::showCoins() {
    if (Coinstxt) Coinstxt->text = std::to_string(engine().prefs.getInt(Keys::Coins));
}

// Finish 6, for example, lies in slot (6 - 3) / 2 = 1. Each level below it is checked before use,
// so a missing panel, entry or marker ends the call quietly.
void StoreManagerHandler::hidePriceMarker(int finish) {
    size_t slot = static_cast<size_t>(SlotOf(finish));
    if (slot >= Rodtex.size() || !Rodtex[slot]) return;
    tl::Transform& panel = Rodtex[slot]->transform();
    int entry = EntryOf(finish);
    if (entry >= panel.childCount()) return;
    tl::Transform* item = panel.GetChild(entry);
    if (item->childCount() > 0) item->GetChild(0)->gameObject().SetActive(false);
}

void StoreManagerHandler::buyRodtex(int temp) {
    // This must come before any key lookup, since the key helpers index by finish - 3.
    if (temp < kFirstFinish || temp > kLastFinish) {
        showCoins();
        return;
    }
    auto& prefs = engine().prefs;
    auto& log = engine().log();
    // The bought key is tested before Pay, so a finish already paid for is not charged again.
    if (prefs.getString(BoughtKey(temp)) != Keys::True &&
        Purse::Pay(prefs, Keys::Coins, Prices::Finish(temp))) {
        if (temp == 3) log.info("buytex1");
        if (temp == 4) log.info("buytex2");
        prefs.setString(OwnedKey(temp), Keys::True);
        prefs.setString(BoughtKey(temp), Keys::True);
        hidePriceMarker(temp);
    }
    // The key is read afresh, so a purchase made just above and an older one both go on to
    // choosing. Only a failed payment reaches the notice below.
    if (prefs.getString(BoughtKey(temp)) == Keys::True) {
        // Choosing a finish already paid for only switches the slot's choice.
        prefs.setString(OwnedKey(temp), Keys::True);
        // The stored choice is 3 for a slot's first entry and 4 for its second, the same pair in
        // each slot.
        prefs.setInt(Keys::FinishChosen[static_cast<size_t>(SlotOf(temp))], 3 + EntryOf(temp));
        if (temp == 3)
            log.info("Afterbuytex1" + std::to_string(prefs.getInt(Keys::FinishChosen[0])));
        if (temp == 4) log.info("Afterbuytex2");
        hidePriceMarker(temp);
        showCoins();
        return;
    }
    SceneObjects::SetActive(notEnoughCoins, true);
    showCoins();
}

// Both lists follow the same index, so the rod and its finish panel stay paired.
void StoreManagerHandler::showSlot() {
    Carousel::Show(RodArray, tempCount);
    Carousel::Show(Rodtex, tempCount);
}

void StoreManagerHandler::nextaction() {
    if (Carousel::Step(tempCount, kSlotCount, +1)) showSlot();
}

void StoreManagerHandler::prevAction() {
    if (Carousel::Step(tempCount, kSlotCount, -1)) showSlot();
}

void StoreManagerHandler::rodactive() {
    SceneObjects::SetActive(Rod1, false);
    SceneObjects::SetActive(Rod2, true);
    SceneServices::ShowInterstitialAds();
    SceneServices::HideBanner();
}

void StoreManagerHandler::buyUpgrade(const Upgrade* upgrade) {
    // Null means the table had no row for the button's argument, so an unknown amount buys
    // nothing.
    if (!upgrade) return;
    StoreScriptHandler* store = StoreScriptHandler::storeScript.get();
    if (!store) {
        engine().log().error("no StoreScriptHandler: upgrade skipped");
        return;
    }
    // This only asks whether the balance covers the price; the coins are taken further down.
    if (!store->buyCurrentProduct(upgrade->product)) {
        SceneObjects::SetActive(notEnoughCoins, true);
        return;
    }
    // The saved value is the amount itself, not a flag: buyDamage(4) stores 4, replacing a 2
    // stored earlier under the same key.
    engine().prefs.setInt(upgrade->key, upgrade->temp);
    // The balance is read again from the save and written back reduced: 500 with a price of 200
    // becomes 300.
    store->setTotalEarnedCoins(store->getTotalEarnedCoins() -
                               store->returnCostOfProduct(upgrade->product));
    tl::GameObject* button = (this->*(upgrade->button)).get();
    if (!button) return;
    if (auto* b = button->GetComponent<tl::Button>()) b->interactable = false;
    if (button->transform().childCount() > 2)
        button->transform().GetChild(2)->gameObject().SetActive(false);
}

namespace {
// N is deduced from the table, so tables can differ in length. The returned pointer refers to a
// row of the caller's table, which is static and so outlives the search.
template <size_t N>
const StoreManagerHandler::Upgrade* Find(const StoreManagerHandler::Upgrade (&table)[N], int temp) {
    for (const auto& u : table)
        if (u.temp == temp) return &u;
    return nullptr;
}
}  // namespace

void StoreManagerHandler::buyDamage(int temp) {
    static const Upgrade table[] = {{2, 3, Keys::buyDamage, &StoreManagerHandler::Damage2x},
                                    {4, 4, Keys::buyDamage, &StoreManagerHandler::Damage4x}};
    buyUpgrade(Find(table, temp));
}

void StoreManagerHandler::buyHitpoints(int temp) {
    static const Upgrade table[] = {{2, 5, Keys::buyHitpoints, &StoreManagerHandler::Health2x},
                                    {4, 6, Keys::buyHitpoints, &StoreManagerHandler::Health4x}};
    buyUpgrade(Find(table, temp));
}

void StoreManagerHandler::buyArrows(int temp) {
    // The three packs share one key, so buying 20 after 10 leaves 20 saved, not 30.
    static const Upgrade table[] = {{10, 7, Keys::arrows, &StoreManagerHandler::Arrows10},
                                    {15, 8, Keys::arrows, &StoreManagerHandler::Arrows15},
                                    {20, 9, Keys::arrows, &StoreManagerHandler::Arrows20}};
    buyUpgrade(Find(table, temp));
}

TL_REGISTER_COMPONENT(StoreManagerHandler) {
    c.field("notEnoughCoins", &StoreManagerHandler::notEnoughCoins);
    c.field("Damage2x", &StoreManagerHandler::Damage2x);
    c.field("Damage4x", &StoreManagerHandler::Damage4x);
    c.field("Health2x", &StoreManagerHandler::Health2x);
    c.field("Health4x", &StoreManagerHandler::Health4x);
    c.field("Arrows10", &StoreManagerHandler::Arrows10);
    c.field("Arrows15", &StoreManagerHandler::Arrows15);
    c.field("Arrows20", &StoreManagerHandler::Arrows20);
    c.field("Rod1", &StoreManagerHandler::Rod1);
    c.field("Rod2", &StoreManagerHandler::Rod2);
    c.field("RodArray", &StoreManagerHandler::RodArray);
    c.field("Rodtex", &StoreManagerHandler::Rodtex);
    c.field("tempCount", &StoreManagerHandler::tempCount);
    c.field("Coinstxt", &StoreManagerHandler::Coinstxt);
    c.op("buyRodtex", &StoreManagerHandler::buyRodtex);
    c.op("nextaction", &StoreManagerHandler::nextaction);
    c.op("prevAction", &StoreManagerHandler::prevAction);
    c.op("rodactive", &StoreManagerHandler::rodactive);
    c.op("buyDamage", &StoreManagerHandler::buyDamage);
    c.op("buyHitpoints", &StoreManagerHandler::buyHitpoints);
    c.op("buyArrows", &StoreManagerHandler::buyArrows);
}

namespace {
// The constant exists so that its initialiser runs during static initialisation and registers the
// instance reference.
[[maybe_unused]] const bool kStaticRegistered = [] {
    tl::RegisterStatic("StoreManagerHandler.instance", &StoreManagerHandler::instance);
    return true;
}();
}  // namespace
