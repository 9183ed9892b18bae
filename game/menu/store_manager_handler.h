// The coin store of the menu: four rod slots with two finishes each, bought with
// "Coins" and chosen per slot, and the upgrade buttons paid from the second balance
// kept by StoreScriptHandler.
#pragma once

#include <vector>

#include "game/state/prices.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace tl {
class GameObject;
}

class StoreManagerHandler : public tl::Component {
public:
    static tl::Ref<StoreManagerHandler> instance;

    static constexpr int kFirstFinish = Prices::kFirstFinish;
    static constexpr int kLastFinish = Prices::kLastFinish;
    static constexpr int kSlotCount = 4;

    tl::Ref<tl::GameObject> notEnoughCoins;
    tl::Ref<tl::GameObject> Damage2x, Damage4x, Health2x, Health4x, Arrows10, Arrows15, Arrows20;
    tl::Ref<tl::GameObject> Rod1, Rod2;
    std::vector<tl::Ref<tl::GameObject>> RodArray;
    // Per slot: child 0 and 1 are the two finishes' entries, and child 0 of an
    // entry is its price marker.
    std::vector<tl::Ref<tl::GameObject>> Rodtex;
    int tempCount = 0;
    tl::Ref<tl::Text> Coinstxt;

    // Finish f (3 to 10): its slot and its entry within the slot.
    static int SlotOf(int finish) { return (finish - kFirstFinish) / 2; }
    static int EntryOf(int finish) { return Prices::FinishEntry(finish); }

    void Awake() override;
    void OnEnable() override;

    void buyRodtex(int temp);
    void nextaction();
    void prevAction();
    void rodactive();
    void buyDamage(int temp);
    void buyHitpoints(int temp);
    void buyArrows(int temp);

    void showCoins();

    // One upgrade button: its argument, product number, saved key and button.
    struct Upgrade;

private:
    void hidePriceMarker(int finish);
    void showSlot();
    void buyUpgrade(const Upgrade* upgrade);
};
