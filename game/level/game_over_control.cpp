/*
 * Settles a finished level as the screen starts, then turns a button press into a scene change.
 * Start reads the outcome flags in GameConstants, trying a win before the two kinds of failure. A
 * win pays coins and experience into the prefs, derives the time figure from GameManager::time, a
 * static that outlives its scene, and may grant a rank. The handlers that leave reset the shared
 * counters and flags before loading a scene, because those values survive the change.
 */
#include "game/level/game_over_control.h"

#include <climits>
#include <cmath>
#include <sstream>
#include <string>

#include "game/level/game_manager.h"
#include "game/level/level_bands.h"
#include "game/menu/custom_achivements.h"
#include "game/services/scene_services.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "game/state/scene_objects.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace {

// Per mode 1 to 5: its level and unlock keys, and when an unlock was the last one
// that keeps the player on the level list.
struct ModeRow {
    const char* levelKey;
    const char* unlockKey;
    // Only feeds the log line in OnNext: the normal mode reports its level, the other modes their
    // unlock count.
    const char* logKey;
    // Called with values read after the unlock was raised, so a boat unlock going from 9 to 10 is
    // seen as 10.
    bool (*lastLevel)(int level, int unlocked);
};

// Indexed by mode - 1, so the rows must stay in mode order; a row out of place would raise another
// mode's unlock.
const ModeRow kModeRows[] = {
    {Keys::Level, Keys::unlocklevels, Keys::Level, [](int level, int) { return level == 20; }},
    {Keys::LevelStream, Keys::unlocklevelsStream, Keys::unlocklevelsStream,
     [](int, int unlocked) { return unlocked >= 20; }},
    {Keys::LevelBoat, Keys::unlocklevelsBoat, Keys::unlocklevelsBoat,
     [](int, int unlocked) { return unlocked == 10; }},
    {Keys::LevelSnow, Keys::unlocklevelsSnow, Keys::unlocklevelsSnow,
     [](int, int unlocked) { return unlocked == 10; }},
    {Keys::LevelForest, Keys::unlocklevelsForest, Keys::unlocklevelsForest,
     [](int, int unlocked) { return unlocked == 10; }},
};

// A balance edited up to the top of the range stays there rather than wrapping
// round to a debt.
int AddCapped(int balance, int amount) {
    // Compares before adding, since signed overflow is undefined. The amount must not be negative,
    // or the subtraction itself could overflow.
    return balance > INT_MAX - amount ? INT_MAX : balance + amount;
}

}  // namespace

// Mode 2, level 8 gives 3 * 1 + 1 = 4, and mode 5, level 13 gives the highest entry, 14.
int GameOverControl::RankEntry(int mode, int level) {
    if (!LevelBands::IsListedMode(mode)) return -1;
    int step = level == 3 ? 0 : level == 8 ? 1 : level == 13 ? 2 : -1;
    return step < 0 ? -1 : 3 * (mode - 1) + step;
}

std::string GameOverControl::TimeFigure(float seconds) {
    // Whole seconds, halves rounded away from zero; never "-0".
    long whole = std::lround(seconds);
    // Going through an integer is what drops the sign of a tiny negative: -0.4 prints as 0sec,
    // while -2.5 prints as -3sec.
    return std::to_string(whole) + "sec";
}

// Shows one outcome at most; with no flag set, neither panel opens.
void GameOverControl::Start() {
    SceneServices::ShowBannerAds();
    if (GameConstants::Iswin) {
        showWin();
    } else if (GameConstants::Isfail) {
        showFail();
        GameConstants::Isfail = false;
    } else if (GameConstants::Iswater) {
        showFail();
        GameConstants::Iswater = false;
    }
}

// Shared by both kinds of failure; Start clears whichever flag led here.
void GameOverControl::showFail() {
    engine().log().info("fail");
    SceneObjects::SetActive(fail, true);
    SceneServices::LogLevelFailed(GameConstants::currentModeNumber,
                                  GameConstants::currentLevelNumber);
}

void GameOverControl::showWin() {
    auto& prefs = engine().prefs;
    auto& log = engine().log();
    if (prefs.getInt(Keys::Rate) == 0 && RateUs) RateUs->SetActive(true);
    log.info("Win");
    SceneObjects::SetActive(levelComplete, true);
    SceneServices::LogLevelCompleted(GameConstants::currentModeNumber,
                                     GameConstants::currentLevelNumber);
    GameConstants::EnemyCount = 0;

    // The totals are stored first and the texts read back from the prefs, so the screen shows the
    // capped balance that was saved.
    prefs.setInt(Keys::Coins, AddCapped(prefs.getInt(Keys::Coins), kWinCoins));
    prefs.setInt(Keys::Xp, AddCapped(prefs.getInt(Keys::Xp), kWinXp));
    if (CoinsTxt) CoinsTxt->text = std::to_string(prefs.getInt(Keys::Coins));
    if (XpTxt) XpTxt->text = std::to_string(prefs.getInt(Keys::Xp));

    // With the default of 40, a clock at 12.5 gives 27.5, shown as 28sec, and a clock at 150 gives
    // -110. The field is changed in place, so this must run once per screen: a second pass would
    // subtract the clock again.
    timeer -= GameManager::time;
    std::ostringstream figure;
    figure << timeer;
    log.info(figure.str());
    if (Comptime) Comptime->text = TimeFigure(timeer);
    // Every win stores its own figure, better or not.
    prefs.setFloat(Keys::btime, timeer);
    if (Besttime) Besttime->text = TimeFigure(prefs.getFloat(Keys::btime));
    // The flag is static, so leaving it set would pay the same win again the next time this screen
    // starts.
    GameConstants::Iswin = false;
    grantRank();
}

void GameOverControl::grantRank() {
    int entry = RankEntry(GameConstants::currentModeNumber, GameConstants::currentLevelNumber);
    if (entry < 0) return;
    CustomAchivements* banner = CustomAchivements::customAchivements.get();
    // The banner may be absent or its list shorter than the table of ranks; then nothing is shown,
    // but the rank is still saved below.
    if (banner && entry < static_cast<int>(banner->achivements.size())) {
        banner->showAchivement(entry);
        banner->gameObject().SetActive(true);
        if (Achievetxt) Achievetxt->text = banner->achivements[static_cast<size_t>(entry)].rankName;
    }
    // Saved keys count from 1, so entry 4 is stored under number 5. Winning the level again just
    // writes the same value.
    engine().prefs.setString(Keys::Achievement(entry + 1), Keys::True);
}

// Common way out: swaps the result panels for the loading one, then asks for the scene. Callers
// reset the shared state first.
void GameOverControl::leaveFor(const char* scene) {
    SceneObjects::SetActive(fail, false);
    SceneObjects::SetActive(levelComplete, false);
    SceneObjects::SetActive(Loading, true);
    engine().scenes.LoadScene(scene);
}

void GameOverControl::OnNext() {
    engine().time.timeScale = 1.0f;
    auto& prefs = engine().prefs;
    int mode = prefs.getInt(Keys::Mode);
    if (LevelBands::IsListedMode(mode)) {
        const ModeRow& row = kModeRows[mode - 1];
        prefs.setInt(Keys::down, 0);
        prefs.setInt(Keys::Count, 0);
        bool unlocked = false;
        // Only a level beyond the current unlock raises it, and by one. Replaying an older level
        // changes nothing and takes the ordinary route to the menu.
        if (prefs.getInt(row.unlockKey) < prefs.getInt(row.levelKey)) {
            prefs.setInt(row.unlockKey, prefs.getInt(row.unlockKey) + 1);
            prefs.flush();
            unlocked = true;
        }
        // Tested only when this call raised the unlock, so the mode list opens on first finishing
        // the last level, not on each replay. For the normal mode, 19 has just become 20 at level
        // 20, so OnMenu finds nothing more to raise.
        if (unlocked && row.lastLevel(prefs.getInt(row.levelKey), prefs.getInt(row.unlockKey))) {
            // A mode's last level done: the menu opens on the mode list instead.
            OnMenu();
            prefs.setInt(Keys::LoadModSelection, 1);
            if (mode == LevelBands::kBoat)
                engine().log().info(
                    " boat mode played and shift to mode selection      ........ before return     "
                    "  ......");
            // OnMenu has already reset the state and asked for the scene, so going on would
            // request it a second time.
            return;
        }
        engine().log().info("    check level number     <>>>>>>>     " +
                            std::to_string(prefs.getInt(row.logKey)));
    }
    GameConstants::IsControl = false;
    GameConstants::EnemyCount = 0;
    prefs.setString(Keys::Next, Keys::True);
    leaveFor("Menu");
}

void GameOverControl::OnMenu() {
    engine().time.timeScale = 1.0f;
    auto& prefs = engine().prefs;
    prefs.setInt(Keys::Count, 0);
    // Only the normal mode's keys, whatever mode was played.
    int unlocked = prefs.getInt(Keys::unlocklevels);
    // One step at most: unlocked 6 with level 7 becomes 7, and a level at or below the unlock
    // leaves it alone.
    if (unlocked < prefs.getInt(Keys::Level)) {
        prefs.setInt(Keys::unlocklevels, unlocked + 1);
        prefs.flush();
    } else {
        prefs.setInt(Keys::unlocklevels, unlocked);
    }
    prefs.setInt(Keys::down, 0);
    GameConstants::IsHome = true;
    GameConstants::IsControl = false;
    GameConstants::EnemyCount = 0;
    GameConstants::adid = 3;
    leaveFor("Menu");
}

// Goes to the menu without raising any unlock, which sets it apart from OnMenu.
void GameOverControl::HomeButton() {
    SceneServices::ShowInterstitialAds();
    engine().time.timeScale = 1.0f;
    GameConstants::IsHome = true;
    GameConstants::adid = 3;
    engine().prefs.setInt(Keys::Count, 0);
    engine().prefs.setInt(Keys::down, 0);
    GameConstants::IsControl = false;
    leaveFor("Menu");
}

void GameOverControl::Restart() {
    SceneServices::ShowInterstitialAds();
    GameConstants::EnemyCount = 0;
    GameConstants::IsControl = false;
    SceneObjects::SetActive(levelComplete, false);
    SceneObjects::SetActive(fail, false);
    engine().prefs.setInt(Keys::Count, 0);
    engine().prefs.setInt(Keys::Call, 0);
    // The time scale is left to the level set-up.
    SceneObjects::SetActive(Loading, true);
    // Loaded by name, because the active scene is now the results screen and reloading it would
    // not bring the level back.
    engine().scenes.LoadScene("GamePlay");
}

void GameOverControl::YesrateUs() {
    std::string url = engine().settings.getString("url.rateUs");
    if (url.empty())
        engine().log().error("no address in setting url.rateUs");
    else
        engine().device.openUrl(url);
    SceneObjects::SetActive(RateUs, false);
    engine().prefs.setInt(Keys::Rate, 1);
}

// Leaves the rate pref at 0, so the prompt returns with the next win.
void GameOverControl::NorateUs() {
    SceneObjects::SetActive(RateUs, false);
}

tl::Routine GameOverControl::AdsCall() {
    co_await tl::WaitForSeconds{0.01f};
    SceneServices::ShowInterstitialAds();
}

// Ties names to fields and button handlers. A renamed string no longer matches data that refers to
// the old one.
TL_REGISTER_COMPONENT(GameOverControl) {
    c.field("levelComplete", &GameOverControl::levelComplete);
    c.field("fail", &GameOverControl::fail);
    c.field("RateUs", &GameOverControl::RateUs);
    c.field("Loading", &GameOverControl::Loading);
    c.field("CoinsTxt", &GameOverControl::CoinsTxt);
    c.field("Besttime", &GameOverControl::Besttime);
    c.field("Comptime", &GameOverControl::Comptime);
    c.field("XpTxt", &GameOverControl::XpTxt);
    c.field("Achievetxt", &GameOverControl::Achievetxt);
    c.field("timeer", &GameOverControl::timeer);
    c.op("OnNext", &GameOverControl::OnNext);
    c.op("OnMenu", &GameOverControl::OnMenu);
    c.op("HomeButton", &GameOverControl::HomeButton);
    c.op("Restart", &GameOverControl::Restart);
    c.op("YesrateUs", &GameOverControl::YesrateUs);
    c.op("NorateUs", &GameOverControl::NorateUs);
}
