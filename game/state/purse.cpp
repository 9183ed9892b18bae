/*
 * Takes a price off a stored balance: a balance of 500 covers 500 and leaves 0.
 */
#include "game/state/purse.h"

#include "platform/prefs/prefs_store.h"

namespace Purse {

bool Pay(tl::PrefsStore& prefs, const char* key, int price) {
    const int balance = prefs.getInt(key);
    if (!Covers(balance, price)) return false;
    prefs.setInt(key, balance - price);
    return true;
}

}  // namespace Purse
