/*
 * Keeps the second coin balance and the upgrade prices. A purchase takes two steps by the caller:
 * ask buyCurrentProduct whether the balance covers the price, then save the reduced balance with
 * setTotalEarnedCoins. The saved key is the authority, and the field is a copy refreshed on each
 * read.
 */
#include "game/menu/store_script_handler.h"

#include <string>

#include "game/state/prefs_keys.h"
#include "game/state/purse.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

tl::Ref<StoreScriptHandler> StoreScriptHandler::storeScript;

void StoreScriptHandler::Awake() {
    // The copy leaves before it can claim storeScript, so the first instance stays in charge.
    if (storeScript && storeScript.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    storeScript = this;
    engine().DontDestroyOnLoad(&gameObject());
}

int StoreScriptHandler::getTotalEarnedCoins() {
    totalEarnedCoins = engine().prefs.getInt(Keys::TotalCoinsEarned, 0);
    return totalEarnedCoins;
}

void StoreScriptHandler::setTotalEarnedCoins(int coins) {
    totalEarnedCoins = coins;
    engine().prefs.setInt(Keys::TotalCoinsEarned, coins);
}

bool StoreScriptHandler::hasProduct(int product) const {
    // Products are plain indexes: serving product 9 takes a list of at least ten prices.
    if (product >= 0 && product < static_cast<int>(costOfProduct.size())) return true;
    engine().log().error("costOfProduct has no price for product " + std::to_string(product));
    return false;
}

bool StoreScriptHandler::buyCurrentProduct(int product) {
    int balance = getTotalEarnedCoins();
    // hasProduct stands first, so the list is not indexed for a product without a price.
    return hasProduct(product) &&
           Purse::Covers(balance, costOfProduct[static_cast<size_t>(product)]);
}

int StoreScriptHandler::returnCostOfProduct(int product) {
    // Gives 0 for an unknown product, so subtracting it leaves a balance unchanged.
    return hasProduct(product) ? costOfProduct[static_cast<size_t>(product)] : 0;
}

TL_REGISTER_COMPONENT(StoreScriptHandler) {
    c.field("totalEarnedCoins", &StoreScriptHandler::totalEarnedCoins);
    c.field("costOfProduct", &StoreScriptHandler::costOfProduct);
    // The other three answer with a value, so only code calls them.
    c.op("setTotalEarnedCoins", &StoreScriptHandler::setTotalEarnedCoins);
}

namespace {
[[maybe_unused]] const bool kStaticRegistered = [] {
    tl::RegisterStatic("StoreScriptHandler.storeScript", &StoreScriptHandler::storeScript);
    return true;
}();
}  // namespace
