// The results screen: reads how the level ended, pays a win (coins, experience,
// the time figure, a rank at levels 3, 8 and 13) and sends the player on to the
// level list, the mode list, the menu or the same level again.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace tl {
class GameObject;
}

class GameOverControl : public tl::Component {
public:
    static constexpr int kWinCoins = 100;
    static constexpr int kWinXp = 50;

    tl::Ref<tl::GameObject> levelComplete;
    tl::Ref<tl::GameObject> fail;
    tl::Ref<tl::GameObject> RateUs;
    tl::Ref<tl::GameObject> Loading;
    tl::Ref<tl::Text> CoinsTxt;
    tl::Ref<tl::Text> Besttime;
    tl::Ref<tl::Text> Comptime;
    tl::Ref<tl::Text> XpTxt;
    tl::Ref<tl::Text> Achievetxt;
    // Reference time the seconds left are taken from; the time figure after a win.
    float timeer = 40.0f;

    void Start() override;
    void OnNext();
    void OnMenu();
    void HomeButton();
    void Restart();
    void YesrateUs();
    void NorateUs();
    tl::Routine AdsCall();

    // The banner entry earned by winning this level, or -1: levels 3, 8 and 13 of
    // modes 1 to 5 give entries 3 (mode - 1) + 0, 1, 2.
    static int RankEntry(int mode, int level);
    // Seconds as the results show them: no decimals, then "sec" ("-110sec").
    static std::string TimeFigure(float seconds);

private:
    void showFail();
    void showWin();
    void grantRank();
    void leaveFor(const char* scene);
};
