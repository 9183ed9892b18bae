// The second balance ("TotalCoinsEarned") and the upgrade prices. One instance lives
// for the whole run; a copy in a scene opened later removes itself.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class StoreScriptHandler : public tl::Component {
public:
    static tl::Ref<StoreScriptHandler> storeScript;

    int totalEarnedCoins = 0;
    // Upgrade prices by product number; the store uses products 3 to 9.
    std::vector<int> costOfProduct;

    void Awake() override;
    int getTotalEarnedCoins();
    void setTotalEarnedCoins(int coins);
    // Whether the balance covers the product; false for a product without a price.
    bool buyCurrentProduct(int product);
    // 0 for a product without a price.
    int returnCostOfProduct(int product);

private:
    bool hasProduct(int product) const;
};
