// The rod screen: browsing the five rods, buying rods 1 to 4 with coins and
// confirming the one the angler will hold.
#include <string>

#include "game/menu/menu_manager.h"
#include "game/menu/store_manager_handler.h"
#include "game/services/scene_services.h"
#include "game/state/carousel.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "game/state/prices.h"
#include "game/state/purse.h"
#include "game/state/scene_objects.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

using SceneObjects::SetActive;

namespace {
// The highest rod number looked up in the ownership arrays. They are indexed by rod - 1, so rod 5
// reads entry 4.
constexpr int kLastOwnableRod = 5;
}  // namespace

// A rod is owned only when its key holds that rod's own word; another rod's word does not count.
// The range test keeps k inside the arrays, and a number outside it is reported as not owned.
bool MenuManager::rodOwned(int rod) const {
    if (rod == 0) return true;
    if (rod < 1 || rod > kLastOwnableRod) return false;
    size_t k = static_cast<size_t>(rod - 1);
    return engine().prefs.getString(Keys::RodOwned[k]) == Keys::RodOwnedWord[k];
}

// Rod 0 has no price tag, so tags start at rod 1 in entry 0 and other numbers are ignored.
void MenuManager::setPriceTag(int rod, bool shown) {
    if (rod >= 1 && rod <= static_cast<int>(Price.size()))
        SetActive(Price[static_cast<size_t>(rod - 1)], shown);
}

// Redraws the screen from tempCount and the saved ownership, so callers change tempCount first and
// then call this.
void MenuManager::displayItems() {
    for (int rod = 1; rod <= 4; ++rod)
        if (rodOwned(rod)) setPriceTag(rod, false);
    int r = tempCount;
    for (size_t i = 0; i < arrObjs.size(); ++i)
        if (static_cast<int>(i) != r) SetActive(arrObjs[i], false);
    if (r >= 0 && r < static_cast<int>(arrObjs.size()))
        SetActive(arrObjs[static_cast<size_t>(r)], true);
    // Merely showing a rod makes it the one the level will give, owned or not.
    engine().prefs.setInt(Keys::SelectRod, r);
    // id follows the rod shown only from 1 upwards. After browsing from rod 3 to rod 0 it is still
    // 3, but the buy button is hidden there.
    if (r >= 1) {
        id = r;
        bool owned = rodOwned(r);
        SetActive(Buy, !owned);
        SetActive(GunPlay, owned);
        if (owned) setPriceTag(r, false);
    }
    if (r == 0) {
        SetActive(Buy, false);
        SetActive(GunPlay, true);
    }
}

// Jumps straight to rod num. A number outside arrObjs keeps the current rod but still clears the
// glows.
void MenuManager::nextaction(int num) {
    GameConstants::IsRodNext = true;
    if (num >= 0 && num < static_cast<int>(arrObjs.size())) {
        tempCount = num;
        displayItems();
    }
    // All glows go off before one is lit, so at most one stays on.
    for (auto& glow : rodGlow) SetActive(glow, false);
    if (num >= 0 && num < static_cast<int>(rodGlow.size()))
        SetActive(rodGlow[static_cast<size_t>(num)], true);
}

void MenuManager::prevAction() {
    if (Carousel::Step(tempCount, static_cast<int>(arrObjs.size()), -1)) displayItems();
}

void MenuManager::Buyitem() {
    auto& prefs = engine().prefs;
    engine().log().info("Buy ids " + std::to_string(id));
    // The range test stands before Pay, so with id 0 no price is looked up and no coins are taken.
    if (id >= 1 && id <= 4 && Purse::Pay(prefs, Keys::Coins, Prices::Rod(id))) {
        size_t k = static_cast<size_t>(id - 1);
        engine().log().info("Rod " + std::to_string(id + 1));
        // Writes exactly the word rodOwned compares with, so the next redraw treats the rod as
        // owned.
        prefs.setString(Keys::RodOwned[k], Keys::RodOwnedWord[k]);
        SetActive(Buy, false);
        SetActive(GunPlay, true);
        setPriceTag(id, false);
    }
    // Short of coins: nothing happens and nothing is said.
    showCoins();
    // The store has its own label for the same coins, so it is refreshed too when a store exists.
    if (StoreManagerHandler* store = StoreManagerHandler::instance.get()) store->showCoins();
}

void MenuManager::RodNext() {
    engine().time.timeScale = 1.0f;
    logTimeScale();
    // Saves the rod on screen once more, so the confirmed choice matches tempCount even if that
    // changed without a redraw.
    engine().prefs.setInt(Keys::SelectRod, tempCount);
    SetActive(RodeSelection, false);
    SetActive(ModeSelection, true);
    SetActive(Rod_3d, false);
    SceneServices::ShowBannerAds();
    dismissHint(1, Keys::PlayhandRod);
}

void MenuManager::RewardedVideo() {
    auto& log = engine().log();
    auto net = engine().device.reachability();
    // Only a carrier or local network counts as online; any other state puts the buy button back
    // and hides play.
    if (net != tl::Device::Reachability::Carrier && net != tl::Device::Reachability::Lan) {
        log.info("Net Not Availabale");
        SetActive(Buy, true);
        SetActive(GunPlay, false);
        return;
    }
    log.info("Net Availabale");
    // No advert is shown and nothing is owned: the play button lasts until the
    // rod screen is next redisplayed.
    int rod = engine().prefs.getInt(Keys::SelectRod);
    if (rod != 1 && rod != 2) return;
    log.info(rod == 1 ? "Bike 2" : "Bike 3");
    engine().prefs.setString(rod == 1 ? Keys::Gun2 : Keys::Gun3, rod == 1 ? "two" : "three");
    SetActive(Buy, false);
    SetActive(GunPlay, true);
}
