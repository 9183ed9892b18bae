/*
 * Runs the menu from opening to quitting. Awake resets engine settings and may reopen a level
 * list, OnEnable may open the mode selection, Start applies sound, coins, the banner and the hint
 * hands, and Update refreshes the coins and watches the back key. Scenes pass values to each other
 * through the prefs, where Next and LoadModSelection are requests that are cleared once served.
 * The registration at the end gives members their outside names, including the level methods
 * defined in menu_levels.cpp.
 */
#include "game/menu/menu_manager.h"

#include <sstream>
#include <string>

#include "game/services/scene_services.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "game/state/scene_objects.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

using SceneObjects::SetActive;

void MenuManager::Awake() {
    // The time scale belongs to the engine, not to a scene, so a 0 left behind by a paused level
    // would still hold here.
    engine().time.timeScale = 1.0f;
    engine().device.setSleepTimeout(tl::Device::NeverSleep);
    auto& prefs = engine().prefs;
    engine().log().info("Coins display - " + std::to_string(prefs.getInt(Keys::Coins)));
    GameConstants::EnemyCount = 0;

    // Back from a level with "next": reopen the level list of the mode just played.
    // Modes without a list (none chosen, or the clock mode) land on the main buttons
    // and the request is spent all the same.
    if (prefs.getString(Keys::Next) == Keys::True) {
        // A mode that was never stored counts as 1 and opens the first list, while a stored 0
        // fails the range test below.
        int mode = prefs.getInt(Keys::Mode, 1);
        if (mode >= 1 && mode <= static_cast<int>(levelSelectArr.size())) {
            SetActive(levelSelectArr[static_cast<size_t>(mode - 1)], true);
            SetActive(MenuButtons, false);
        }
        prefs.setString(Keys::Next, Keys::False);
    }
    // Runs after the reopening but does not depend on it: it reads the mode from the prefs and
    // returns early when that mode has no level list.
    LevelStatus();
}

void MenuManager::OnEnable() {
    auto& prefs = engine().prefs;
    if (prefs.getInt(Keys::LoadModSelection) == 1) {
        SetActive(ModeSelection, true);
        // Cleared at once, so the panel opens for one request and not again each time the menu is
        // enabled.
        prefs.setInt(Keys::LoadModSelection, 0);
    }
    displayItems();
}

void MenuManager::Start() {
    // Sound is on when nothing has been stored yet; after that any value but 0 means on. The audio
    // takes the opposite sense, paused, hence the negation.
    bool soundOn = engine().prefs.getInt(Keys::SOUND, 1) != 0;
    engine().service<tl::Audio>().setPaused(!soundOn);
    showSoundState(soundOn);
    showCoins();
    SceneServices::ShowBannerAds();
    // Key i belongs to hand i, so directionHands must keep this order: play, rod, mode selection,
    // level selection. The loop stops at the shorter of the two, and a key that reads 0 shows its
    // hand.
    static constexpr const char* kHintKeys[] = {Keys::PlayhandMenu, Keys::PlayhandRod,
                                                Keys::ModeSelectionhand, Keys::levelSelectionhand};
    for (size_t i = 0; i < std::size(kHintKeys) && i < directionHands.size(); ++i)
        if (engine().prefs.getInt(kHintKeys[i]) == 0) SetActive(directionHands[i], true);
}

void MenuManager::Update() {
    // Read again each frame, so a change of coins appears whichever code made it, without a
    // notification.
    showCoins();
    // The phone's back key arrives as Escape.
    if (engine().input.GetKeyDown("escape")) {
        engine().quit();
        engine().prefs.setString(Keys::Home, Keys::False);
    }
}

void MenuManager::OnApplicationQuit() {
    engine().log().info("Quit");
    // With 0 stored, the next start finds no level list to reopen or lock until a mode is chosen.
    engine().prefs.setInt(Keys::Mode, 0);
    engine().prefs.setInt(Keys::Count, 0);
}

void MenuManager::logTimeScale() {
    std::ostringstream s;
    // A stream writes a scale of 1 as "1", where std::to_string would give "1.000000".
    s << engine().time.timeScale;
    engine().log().error(s.str());
}

void MenuManager::showCoins() {
    if (CoinsText) CoinsText->text = std::to_string(engine().prefs.getInt(Keys::Coins));
}

// The string and the member pointer are independent. Renaming a member in C++ needs only the
// pointer changed, while a changed string breaks whatever looks the member up by that name.
TL_REGISTER_COMPONENT(MenuManager) {
    c.field("MenuButtons", &MenuManager::MenuButtons);
    c.field("Setting", &MenuManager::Setting);
    c.field("ModeSelection", &MenuManager::ModeSelection);
    c.field("RodeSelection", &MenuManager::RodeSelection);
    c.field("Rod_3d", &MenuManager::Rod_3d);
    c.field("Loading", &MenuManager::Loading);
    // Indexed by mode - 1, like levelimage below: normal, stream, boat, snow, forest.
    c.field("levelSelectArr", &MenuManager::levelSelectArr);
    c.field("achieve_image", &MenuManager::achieve_image);
    c.field("CoinsText", &MenuManager::CoinsText);
    c.field("directionHands", &MenuManager::directionHands);
    // In these five lists button i stands for level i + 1, and LevelStatus relies on that order
    // when it locks them.
    c.field("LevelButtons", &MenuManager::LevelButtons);
    c.field("LevelButtonsStream", &MenuManager::LevelButtonsStream);
    c.field("LevelButtonsBoat", &MenuManager::LevelButtonsBoat);
    c.field("LevelButtonsSnow", &MenuManager::LevelButtonsSnow);
    c.field("LevelButtonsForest", &MenuManager::LevelButtonsForest);
    c.field("levelArray", &MenuManager::levelArray);
    c.field("levelArray2", &MenuManager::levelArray2);
    c.field("levelArray3", &MenuManager::levelArray3);
    c.field("levelArray4", &MenuManager::levelArray4);
    c.field("levelArray5", &MenuManager::levelArray5);
    // The one page index shared by the five levelArray lists above.
    c.field("levelcount", &MenuManager::levelcount);
    c.field("levelimage", &MenuManager::levelimage);
    c.field("loadingBar", &MenuManager::loadingBar);
    c.field("arrObjs", &MenuManager::arrObjs);
    c.field("rodGlow", &MenuManager::rodGlow);
    c.field("Price", &MenuManager::Price);
    c.field("Buy", &MenuManager::Buy);
    c.field("GunPlay", &MenuManager::GunPlay);
    c.field("tempCount", &MenuManager::tempCount);
    c.field("id", &MenuManager::id);

    c.op("Play", &MenuManager::Play);
    c.op("SettingButton", &MenuManager::SettingButton);
    c.op("BackBtn", &MenuManager::BackBtn);
    c.op("BackButtonRod", &MenuManager::BackButtonRod);
    c.op("BackButtonMode", &MenuManager::BackButtonMode);
    c.op("BackButtonlevels", &MenuManager::BackButtonlevels);
    c.op("SoundButtonClick", &MenuManager::SoundButtonClick);
    c.op("Achieve", &MenuManager::Achieve);
    c.op("CallAds", &MenuManager::CallAds);
    c.op("HideAds", &MenuManager::HideAds);
    c.op("OpenLink", &MenuManager::OpenLink);
    c.op("showLeaderBoard", &MenuManager::showLeaderBoard);
    c.op("InvitUser", &MenuManager::InvitUser);

    // ModeBtns, Nextbuttonpress and levelBtns take their number from the caller, a mode or a level
    // counted from 1. ModeSelect takes none and uses the stored mode.
    c.op("ModeBtns", &MenuManager::ModeBtns);
    c.op("ModeSelect", &MenuManager::ModeSelect);
    c.op("Nextbuttonpress", &MenuManager::Nextbuttonpress);
    c.op("levelBtns", &MenuManager::levelBtns);
    c.op("LevelStatus", &MenuManager::LevelStatus);
    // The pair without a number turns levelArray, and the numbered pairs turn the array with the
    // same number.
    c.op("Nextlevl", &MenuManager::Nextlevl);
    c.op("Prevlevl", &MenuManager::Prevlevl);
    c.op("Nextlevl2", &MenuManager::Nextlevl2);
    c.op("Prevlevl2", &MenuManager::Prevlevl2);
    c.op("Nextlevl3", &MenuManager::Nextlevl3);
    c.op("Prevlevl3", &MenuManager::Prevlevl3);
    c.op("Nextlevl4", &MenuManager::Nextlevl4);
    c.op("Prevlevl4", &MenuManager::Prevlevl4);
    c.op("Nextlevl5", &MenuManager::Nextlevl5);
    c.op("Prevlevl5", &MenuManager::Prevlevl5);
    c.op("leveldisplay", &MenuManager::leveldisplay);
    c.op("levelDisplay2", &MenuManager::levelDisplay2);
    c.op("levelDisplay3", &MenuManager::levelDisplay3);
    c.op("levelDisplay4", &MenuManager::levelDisplay4);
    c.op("levelDisplay5", &MenuManager::levelDisplay5);

    c.op("displayItems", &MenuManager::displayItems);
    c.op("nextaction", &MenuManager::nextaction);
    c.op("prevAction", &MenuManager::prevAction);
    c.op("Buyitem", &MenuManager::Buyitem);
    c.op("RodNext", &MenuManager::RodNext);
    c.op("RewardedVideo", &MenuManager::RewardedVideo);
}
