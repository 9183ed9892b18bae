// Paying coins out of a balance kept in the saved progress. A price is only ever paid
// out of a balance that covers it, so a balance never goes below 0.
#pragma once

namespace tl {
class PrefsStore;
}

namespace Purse {

inline bool Covers(int balance, int price) {
    return balance >= price;
}

// Pays `price` out of the balance under `key`; false, and nothing written, when the
// balance is short of it.
bool Pay(tl::PrefsStore& prefs, const char* key, int price);

}  // namespace Purse
