// Spending coins: rods on the rod screen, finishes and upgrades in the store.
#include "menu_scene.h"

namespace {

// The three arrays run in parallel and start at rod index 1: entry 0 is "Rod2", "two" and 5000.
// Rod 0 has no entry because it can be played without buying.
const char* kRodKeys[] = {"Rod2", "Rod3", "Rod4", "Rod5"};
const char* kRodWords[] = {"two", "three", "four", "five"};
const int kRodPrices[] = {5000, 7000, 8000, 9000};

class RodScreen : public MenuScene {
protected:
    // The balance is stored before the scene opens, and Play brings up the rod screen, without
    // which its buttons would refuse a press.
    MenuManager& openRods(int coins) {
        prefs().setInt("Coins", coins);
        MenuManager& m = open();
        m.Play();
        return m;
    }
};

struct RodCase {
    int rod;
    int coins;
    bool bought;
};

class RodPrices : public RodScreen, public ::testing::WithParamInterface<RodCase> {};

// Selects the rod, presses Buy and compares every visible and saved result with one flag, so the
// same checks cover a purchase and a refusal.
TEST_P(RodPrices, ARodIsBoughtOnlyWhenTheBalanceCoversIt) {
    const RodCase& c = GetParam();
    MenuManager& m = openRods(c.coins);
    ASSERT_TRUE(click("Canvas/RodSelection/Rod" + std::to_string(c.rod)));
    EXPECT_EQ(m.tempCount, c.rod);
    EXPECT_EQ(m.id, c.rod);
    ASSERT_TRUE(m.Buy->activeInHierarchy());
    EXPECT_FALSE(m.GunPlay->activeSelf());
    ASSERT_TRUE(click("Canvas/RodSelection/Buy"));
    EXPECT_TRUE(logged("Buy ids " + std::to_string(c.rod)));
    // Turns a rod index into its place in the key, word, price and tag arrays: rod 3 gives 2,
    // which is "Rod4", "four" and 8000.
    const int k = c.rod - 1;
    // Rod 4 bought with 12000 leaves 3000; with 8999 the balance stays whole.
    EXPECT_EQ(prefs().getInt("Coins"), c.bought ? c.coins - kRodPrices[k] : c.coins);
    EXPECT_EQ(prefs().getString(kRodKeys[k]), c.bought ? kRodWords[k] : "");
    EXPECT_EQ(m.GunPlay->activeSelf(), c.bought);
    EXPECT_EQ(m.Buy->activeSelf(), !c.bought);
    EXPECT_EQ(m.Price[k]->activeSelf(), !c.bought);
    // The log counts rods from 1, so rod index 1 is reported as "Rod 2".
    EXPECT_EQ(logged("Rod " + std::to_string(c.rod + 1)), c.bought);
    // No frame runs after the press, so a purchase has to update the label itself and cannot leave
    // it to the next frame.
    EXPECT_EQ(m.CoinsText->text, std::to_string(prefs().getInt("Coins")));
}

// Each rod is tried one coin short of its price and then with enough. The first three have the
// exact price, the last a surplus.
INSTANTIATE_TEST_SUITE_P(Cases, RodPrices,
                         ::testing::Values(RodCase{1, 4999, false}, RodCase{1, 5000, true},
                                           RodCase{2, 6999, false}, RodCase{2, 7000, true},
                                           RodCase{3, 7999, false}, RodCase{3, 8000, true},
                                           RodCase{4, 8999, false}, RodCase{4, 12000, true}));

TEST_F(RodScreen, ShowingARodChoosesItEvenWhenNotOwned) {
    MenuManager& m = openRods(0);
    m.nextaction(3);
    // The choice is saved as soon as the rod is shown, before any question of owning it.
    EXPECT_EQ(prefs().getInt("SelectRod"), 3);
    EXPECT_TRUE(m.Buy->activeSelf());
    EXPECT_FALSE(m.GunPlay->activeSelf());
    for (size_t i = 0; i < m.arrObjs.size(); ++i) EXPECT_EQ(m.arrObjs[i]->activeSelf(), i == 3);
    for (size_t i = 0; i < m.rodGlow.size(); ++i) EXPECT_EQ(m.rodGlow[i]->activeSelf(), i == 3);
    EXPECT_TRUE(GameConstants::IsRodNext);
}

TEST_F(RodScreen, OwnedRodsShowPlayAndNoPriceTag) {
    prefs().setString("Rod3", "three");
    prefs().setString("Rod5", "four");  // the wrong word owns nothing
    MenuManager& m = openRods(0);
    // Price tags start at rod 1, so the key "Rod3", which is rod index 2, hides tag 1, and "Rod5"
    // belongs to tag 3.
    EXPECT_FALSE(m.Price[1]->activeSelf());
    EXPECT_TRUE(m.Price[3]->activeSelf());
    m.nextaction(2);
    EXPECT_TRUE(m.GunPlay->activeSelf());
    EXPECT_FALSE(m.Buy->activeSelf());
    m.nextaction(4);
    EXPECT_TRUE(m.Buy->activeSelf());
    m.nextaction(0);
    EXPECT_TRUE(m.GunPlay->activeSelf());
    EXPECT_FALSE(m.Buy->activeSelf());
}

TEST_F(RodScreen, ARodBeyondTheLastOnlyMovesTheHighlight) {
    MenuManager& m = openRods(0);
    m.nextaction(2);
    // An index past the last rod leaves the count and the shown rod at 2, yet every glow goes out
    // because none matches 7.
    m.nextaction(7);
    EXPECT_EQ(m.tempCount, 2);
    EXPECT_TRUE(m.arrObjs[2]->activeSelf());
    for (auto& glow : m.rodGlow) EXPECT_FALSE(glow->activeSelf());
}

TEST_F(RodScreen, PreviousRodStepsBackWithoutMovingTheHighlight) {
    MenuManager& m = openRods(0);
    m.nextaction(2);
    // Stepping back moves the count and the shown rod to 1 while the glow stays on 2, the last rod
    // picked through nextaction.
    m.prevAction();
    EXPECT_EQ(m.tempCount, 1);
    EXPECT_TRUE(m.arrObjs[1]->activeSelf());
    EXPECT_TRUE(m.rodGlow[2]->activeSelf());
    m.prevAction();
    // The call before this one reached 0, so this one checks that the count stops there.
    m.prevAction();
    EXPECT_EQ(m.tempCount, 0);
    EXPECT_EQ(prefs().getInt("SelectRod", -1), 0);
}

TEST_F(RodScreen, ConfirmingARodGoesToTheModeList) {
    prefs().setString("Rod2", "two");
    MenuManager& m = openRods(0);
    m.nextaction(1);
    // Zeroed after Play, which sets the scale to 1 itself, so that the later check speaks for the
    // confirm button.
    engine->time.timeScale = 0.0f;
    ASSERT_TRUE(click("Canvas/RodSelection/GunPlay"));
    EXPECT_EQ(prefs().getInt("SelectRod"), 1);
    EXPECT_EQ(engine->time.timeScale, 1.0f);
    EXPECT_FALSE(m.RodeSelection->activeSelf());
    EXPECT_FALSE(m.Rod_3d->activeSelf());
    EXPECT_TRUE(m.ModeSelection->activeInHierarchy());
    EXPECT_FALSE(m.directionHands[1]->activeSelf());
    EXPECT_EQ(prefs().getInt("PlayhandRod"), 1);
}

TEST_F(RodScreen, TrialRodNeedsTheNetworkAndLastsUntilTheNextRedisplay) {
    MenuManager& m = openRods(0);
    m.nextaction(1);
    engine->device.setNetwork("none");
    m.RewardedVideo();
    EXPECT_TRUE(logged("Net Not Availabale"));
    EXPECT_TRUE(m.Buy->activeSelf());
    EXPECT_FALSE(m.GunPlay->activeSelf());

    engine->device.setNetwork("lan");
    m.RewardedVideo();
    EXPECT_TRUE(logged("Net Availabale"));
    EXPECT_TRUE(logged("Bike 2"));
    // The trial is stored under a Gun key, while ownership is read from the Rod keys. That is why
    // displayItems below brings the Buy button back.
    EXPECT_EQ(prefs().getString("Gun2"), "two");
    EXPECT_TRUE(m.GunPlay->activeSelf());
    EXPECT_FALSE(m.Buy->activeSelf());
    m.displayItems();
    EXPECT_TRUE(m.Buy->activeSelf());

    // Both "lan" and "carrier" count as being connected; only "none" stops the trial above.
    engine->device.setNetwork("carrier");
    m.nextaction(2);
    m.RewardedVideo();
    EXPECT_EQ(prefs().getString("Gun3"), "three");
    // Trials were given for rods 1 and 2; for rod 3 the call leaves Buy in place even with a
    // network.
    m.nextaction(3);
    m.RewardedVideo();
    EXPECT_TRUE(m.Buy->activeSelf());
}

TEST_F(RodScreen, BuyingRefreshesTheStoreLabelOnceTheStoreExists) {
    MenuManager& m = openRods(9000);
    // The store handler sets its instance only once its panel has been active, and the purchase
    // below refreshes the label through it.
    object("Canvas/Store").SetActive(true);
    ASSERT_TRUE(StoreManagerHandler::instance);
    m.nextaction(1);
    m.Buyitem();
    // 9000 less the 5000 for rod 1, expected without running another frame.
    EXPECT_EQ(StoreManagerHandler::instance->Coinstxt->text, "4000");
}

// --- The store ----------------------------------------------------------------------

class Store : public MenuScene {
protected:
    // Coins and ownership keys have to be stored before this activates the panel, because the
    // handler reads them as it opens. The instance it returns exists from then on.
    StoreManagerHandler& openStore(int coins) {
        prefs().setInt("Coins", coins);
        open();
        object("Canvas/Store").SetActive(true);
        auto* s = StoreManagerHandler::instance.get();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // True while the price of a finish still shows. The marker is the first child of the entry,
    // found through the handler's own slot and entry mapping, so the test follows that mapping if
    // it changes.
    bool marker(StoreManagerHandler& s, int finish) {
        int slot = StoreManagerHandler::SlotOf(finish),
            entry = StoreManagerHandler::EntryOf(finish);
        return s.Rodtex[slot]->transform().GetChild(entry)->GetChild(0)->gameObject().activeSelf();
    }
};

struct FinishCase {
    int finish;
    const char* bought;
    const char* owned;
    // Two finishes share one choice key, named after the lower of them: finishes 3 and 4 both
    // write "3rd_tex".
    const char* choice;
    int price;
    // The value stored under the choice key is 3 or 4 for every pair, not the finish number, so
    // finish 9 stores 3 and finish 10 stores 4.
    int chosen;
};

class Finishes : public Store, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(Finishes, BuyingChargesOnceAndChoosesTheFinish) {
    const FinishCase& c = GetParam();
    // Starting 200 above the price makes the remainder 200 in every case, whichever price is
    // charged.
    StoreManagerHandler& s = openStore(c.price + 200);
    s.buyRodtex(c.finish);
    EXPECT_EQ(prefs().getInt("Coins"), 200);
    EXPECT_EQ(prefs().getString(c.bought), "true");
    EXPECT_EQ(prefs().getString(c.owned), "true");
    EXPECT_EQ(prefs().getInt(c.choice), c.chosen);
    EXPECT_FALSE(marker(s, c.finish));
    EXPECT_EQ(s.Coinstxt->text, "200");
    // 5000 would cover either price again, so an unchanged balance shows that an owned finish is
    // not charged, not that the coins ran out.
    prefs().setInt("Coins", 5000);
    s.buyRodtex(c.finish);
    EXPECT_EQ(prefs().getInt("Coins"), 5000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Finishes,
    ::testing::Values(FinishCase{3, "3rd_tex_buy", "3rd_text", "3rd_tex", 1000, 3},
                      FinishCase{4, "4th_tex_buy", "4th_text", "3rd_tex", 1500, 4},
                      FinishCase{5, "5th_tex_buy", "5th_text", "5th_tex", 1000, 3},
                      FinishCase{6, "6th_tex_buy", "6th_text", "5th_tex", 1500, 4},
                      FinishCase{7, "7th_tex_buy", "7th_text", "7th_tex", 1000, 3},
                      FinishCase{8, "8th_tex_buy", "8th_text", "7th_tex", 1500, 4},
                      FinishCase{9, "9th_tex_buy", "9th_text", "9th_tex", 1000, 3},
                      FinishCase{10, "10th_tex_buy", "10th_text", "9th_tex", 1500, 4}));

TEST_F(Store, FinishesAreSwitchedWithoutASecondCharge) {
    StoreManagerHandler& s = openStore(1000);
    // The finish buttons sit in a panel that is hidden until this press, and the click helper
    // refuses hidden buttons.
    ASSERT_TRUE(click("Canvas/Store/Window/Rod1/Finishes"));
    ASSERT_TRUE(click("Canvas/Store/Window/Rod2/Panels/Slot1Finishes/Finish3"));
    EXPECT_EQ(prefs().getInt("Coins"), 0);
    EXPECT_EQ(prefs().getInt("3rd_tex"), 3);
    EXPECT_TRUE(logged("buytex1"));
    EXPECT_TRUE(logged("Afterbuytex13"));

    // The balance is now 0 and finish 4 costs 1500, so the purchase is refused: the notice opens,
    // finish 3 stays chosen and the price marker remains.
    ASSERT_TRUE(click("Canvas/Store/Window/Rod2/Panels/Slot1Finishes/Finish4"));
    EXPECT_TRUE(s.notEnoughCoins->activeInHierarchy());
    EXPECT_EQ(prefs().getInt("3rd_tex"), 3);
    EXPECT_EQ(prefs().getString("4th_tex_buy"), "");
    EXPECT_TRUE(marker(s, 4));
    ASSERT_TRUE(click("Canvas/Store/NotEnoughCoins/Window/Ok"));
    EXPECT_FALSE(s.notEnoughCoins->activeSelf());

    prefs().setInt("Coins", 1500);
    s.buyRodtex(4);
    EXPECT_EQ(prefs().getInt("Coins"), 0);
    EXPECT_EQ(prefs().getInt("3rd_tex"), 4);
    EXPECT_TRUE(logged("Afterbuytex2"));
    // Finish 3 is already owned, so it can be chosen again with an empty balance and without the
    // notice.
    s.buyRodtex(3);
    EXPECT_EQ(prefs().getInt("Coins"), 0);
    EXPECT_EQ(prefs().getInt("3rd_tex"), 3);
    EXPECT_FALSE(s.notEnoughCoins->activeSelf());
}

TEST_F(Store, AnythingButAFinishOnlyRefreshesTheLabel) {
    StoreManagerHandler& s = openStore(700);
    prefs().setInt("Coins", 777);
    // Finishes run from 3 to 10, so 2 and 11 are the nearest values outside.
    for (int temp : {11, 2, 0, -3}) {
        s.buyRodtex(temp);
        EXPECT_EQ(s.Coinstxt->text, "777");
    }
    EXPECT_EQ(prefs().getInt("Coins"), 777);
    EXPECT_FALSE(s.notEnoughCoins->activeSelf());
    // hasKey is used so that writing any value at all, even 0, would fail the check.
    for (const char* key : {"3rd_tex", "5th_tex", "7th_tex", "9th_tex"})
        EXPECT_FALSE(prefs().hasKey(key));
}

TEST_F(Store, OpeningHidesThePriceOfOwnedFinishes) {
    // The "_text" keys alone hide the prices on opening; the "_tex_buy" keys that a purchase also
    // writes are not set here.
    prefs().setString("3rd_text", "true");
    prefs().setString("8th_text", "true");
    StoreManagerHandler& s = openStore(0);
    EXPECT_TRUE(logged("buyed1"));
    EXPECT_FALSE(logged("buyed2"));
    for (int f = 3; f <= 10; ++f) EXPECT_EQ(marker(s, f), f != 3 && f != 8) << f;
    EXPECT_EQ(s.Coinstxt->text, "0");
}

TEST_F(Store, SlotArrowsShowOneSlotAtATime) {
    StoreManagerHandler& s = openStore(0);
    s.rodactive();
    EXPECT_FALSE(s.Rod1->activeSelf());
    EXPECT_TRUE(s.Rod2->activeInHierarchy());
    // Two presses more than the slots need, so the count has to stop at 3 and not run past the
    // arrays.
    for (int i = 0; i < 5; ++i) s.nextaction();
    EXPECT_EQ(s.tempCount, 3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.RodArray[i]->activeSelf(), i == 3);
        EXPECT_EQ(s.Rodtex[i]->activeSelf(), i == 3);
    }
    s.prevAction();
    EXPECT_EQ(s.tempCount, 2);
    EXPECT_TRUE(s.Rodtex[2]->activeSelf());
    // Starts from 2, so three of the five presses come after the count has reached 0.
    for (int i = 0; i < 5; ++i) s.prevAction();
    EXPECT_EQ(s.tempCount, 0);
    EXPECT_TRUE(s.RodArray[0]->activeSelf());
}

struct UpgradeCase {
    // Pointers to the buying method and to the button field let one test body drive damage,
    // hitpoints and arrows alike.
    void (StoreManagerHandler::*buy)(int);
    int temp;
    int product;
    const char* key;
    tl::Ref<tl::GameObject> StoreManagerHandler::*button;
};

class Upgrades : public Store, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrades, FreeUpgradesAreTakenAndDearOnesRefused) {
    const UpgradeCase& c = GetParam();
    for (int cost : {0, 50}) {
        // The second round expects the upgrade key to be missing, so it needs a store that the
        // free purchase of the first has not touched.
        SetUp();
        StoreManagerHandler& s = openStore(0);
        auto* script = StoreScriptHandler::storeScript.get();
        ASSERT_NE(script, nullptr);
        // Every product costs 1000 except the one under test, so a purchase that read another
        // entry would be refused in the free round.
        script->costOfProduct.assign(10, 1000);
        script->costOfProduct[c.product] = cost;
        (s.*c.buy)(c.temp);
        tl::GameObject& button = *(s.*c.button);
        if (cost == 0) {
            // The key holds the size of the upgrade itself, so buying ten arrows stores 10.
            EXPECT_EQ(prefs().getInt(c.key), c.temp);
            // The fallback of -1 shows that the second balance is written even when nothing is
            // charged.
            EXPECT_EQ(prefs().getInt("TotalCoinsEarned", -1), 0);
            EXPECT_FALSE(button.GetComponent<tl::Button>()->interactable);
            EXPECT_FALSE(button.transform().GetChild(2)->gameObject().activeSelf());
            EXPECT_FALSE(s.notEnoughCoins->activeSelf());
        } else {
            EXPECT_TRUE(s.notEnoughCoins->activeSelf());
            EXPECT_FALSE(prefs().hasKey(c.key));
            EXPECT_TRUE(button.GetComponent<tl::Button>()->interactable);
        }
    }
}

// Each size has its own entry in the price list: damage uses 3 and 4, hitpoints 5 and 6, arrows 7
// to 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, Upgrades,
    ::testing::Values(UpgradeCase{&StoreManagerHandler::buyDamage, 2, 3, "buyDamage",
                                  &StoreManagerHandler::Damage2x},
                      UpgradeCase{&StoreManagerHandler::buyDamage, 4, 4, "buyDamage",
                                  &StoreManagerHandler::Damage4x},
                      UpgradeCase{&StoreManagerHandler::buyHitpoints, 2, 5, "buyHitpoints",
                                  &StoreManagerHandler::Health2x},
                      UpgradeCase{&StoreManagerHandler::buyHitpoints, 4, 6, "buyHitpoints",
                                  &StoreManagerHandler::Health4x},
                      UpgradeCase{&StoreManagerHandler::buyArrows, 10, 7, "arrows",
                                  &StoreManagerHandler::Arrows10},
                      UpgradeCase{&StoreManagerHandler::buyArrows, 15, 8, "arrows",
                                  &StoreManagerHandler::Arrows15},
                      UpgradeCase{&StoreManagerHandler::buyArrows, 20, 9, "arrows",
                                  &StoreManagerHandler::Arrows20}));

TEST_F(Store, UpgradesPayFromTheSecondBalance) {
    StoreManagerHandler& s = openStore(0);
    // Written after the store has opened, so the purchase has to read the saved balance when it
    // happens. Coins is 0, so the 50 can only come from here, leaving 70.
    prefs().setInt("TotalCoinsEarned", 120);
    StoreScriptHandler::storeScript->costOfProduct.assign(10, 50);
    s.buyArrows(15);
    EXPECT_EQ(prefs().getInt("arrows"), 15);
    EXPECT_EQ(prefs().getInt("TotalCoinsEarned"), 70);
    EXPECT_EQ(StoreScriptHandler::storeScript->totalEarnedCoins, 70);
    // Every product costs 50 and 70 are left, so it is the unknown size, not the price, that stops
    // this one.
    s.buyArrows(12);  // no such upgrade
    EXPECT_EQ(prefs().getInt("TotalCoinsEarned"), 70);
    EXPECT_EQ(prefs().getInt("arrows"), 15);
}

TEST_F(Store, SecondBalanceHandlerStaysSingleAcrossMenuVisits) {
    open();
    StoreScriptHandler* first = StoreScriptHandler::storeScript.get();
    ASSERT_NE(first, nullptr);
    // A changed price marks this handler: a new one would not carry the 77, even if it happened to
    // land at the same address.
    first->costOfProduct[3] = 77;
    engine->scenes.loadNow("GameOverScene");
    engine->frames(1);
    open("Menu");
    EXPECT_EQ(StoreScriptHandler::storeScript.get(), first);
    EXPECT_EQ(StoreScriptHandler::storeScript->costOfProduct[3], 77);
    // Index 1 asks for a second handler, which must not exist after the menu has been loaded
    // again.
    EXPECT_EQ(FindComponent<StoreScriptHandler>(*engine, "StoreScriptHandler", 1), nullptr);
}

}  // namespace
