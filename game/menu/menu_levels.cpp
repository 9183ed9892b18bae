// Choosing a mode and a level, the level locks, the page arrows of the five level
// lists and the background load of the gameplay scene behind the loading bar.
#include <string>

#include "game/level/level_bands.h"
#include "game/menu/menu_manager.h"
#include "game/services/scene_services.h"
#include "game/state/carousel.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "game/state/scene_objects.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

using SceneObjects::SetActive;

namespace {
// False for the clock mode and for 0, the value OnApplicationQuit stores. It guards the lookups
// below that use mode - 1 as an index.
bool HasLevelList(int mode) {
    return LevelBands::IsListedMode(mode);
}
}  // namespace

void MenuManager::showModePicture(int mode) {
    // A mode without a picture leaves the current one showing, because this return comes before
    // the loop that switches them all off.
    if (mode < 1 || static_cast<int>(levelimage.size()) < mode) return;
    for (auto& picture : levelimage) SetActive(picture, false);
    SetActive(levelimage[static_cast<size_t>(mode - 1)], true);
}

void MenuManager::ModeBtns(int Mode) {
    engine().time.timeScale = 1.0f;
    logTimeScale();
    // Stored before the calls below, because ModeSelect and LevelStatus take no argument and read
    // the mode back from the prefs.
    engine().prefs.setInt(Keys::Mode, Mode);
    showModePicture(Mode);
    GameConstants::currentModeNumber = Mode;
    ModeSelect();
    engine().log().info("key display - " + std::to_string(engine().prefs.getInt(Keys::Mode)));
    LevelStatus();
}

void MenuManager::ModeSelect() {
    int m = engine().prefs.getInt(Keys::Mode);
    GameConstants::currentModeNumber = m;
    if (m == kLevelListMode) {
        // The clock mode has no levels: straight to loading.
        SetActive(ModeSelection, false);
        SetActive(Loading, true);
        StartCoroutine(LoadScene1());
    } else {
        engine().log().info(std::to_string(m));
        // When levelSelectArr has no entry for the mode, nothing is switched and the mode
        // selection stays open.
        if (HasLevelList(m) && m <= static_cast<int>(levelSelectArr.size())) {
            SetActive(levelSelectArr[static_cast<size_t>(m - 1)], true);
            SetActive(ModeSelection, false);
        }
    }
    // Reached on both paths. The number and key match position 2 of the hint keys in Start;
    // levelBtns uses position 3 in the same way.
    dismissHint(2, Keys::ModeSelectionhand);
}

// Only previews the picture; the stored mode changes when ModeBtns is called.
void MenuManager::Nextbuttonpress(int Mode) {
    showModePicture(Mode);
}

MenuManager::ButtonList* MenuManager::levelButtonsOf(int mode) {
    // The order must follow the mode numbers, as mode - 1 is the index: boat, mode 3, gives
    // LevelButtonsBoat. The array is local, but its entries point at members, so the returned
    // pointer stays valid.
    ButtonList* lists[] = {&LevelButtons, &LevelButtonsStream, &LevelButtonsBoat, &LevelButtonsSnow,
                           &LevelButtonsForest};
    return HasLevelList(mode) ? lists[mode - 1] : nullptr;
}

void MenuManager::LevelStatus() {
    int m = engine().prefs.getInt(Keys::Mode);
    GameConstants::currentModeNumber = m;
    ButtonList* buttons = levelButtonsOf(m);
    if (!buttons) return;
    // Level i + 1 opens once the progress value reaches i; locks are never lifted
    // here, the scene loads with every button pressable.
    int progress = engine().prefs.getInt(Keys::UnlockOfMode[static_cast<size_t>(m - 1)]);
    // With progress 3, buttons 0 to 3 (levels 1 to 4) are left alone and button 4 onwards is
    // disabled. Empty entries are skipped, and a second run changes nothing more.
    for (size_t i = 0; i < buttons->size(); ++i)
        if (static_cast<int>(i) > progress && (*buttons)[i]) (*buttons)[i]->interactable = false;
}

void MenuManager::showPage(ObjectList& pages) {
    Carousel::Show(pages, levelcount);
}

// Step has to come first, since it moves levelcount and showPage then reads it. The page count
// passed in is that of this list, although the index is shared.
void MenuManager::nextPage(ObjectList& pages) {
    Carousel::Step(levelcount, static_cast<int>(pages.size()), +1);
    showPage(pages);
}

void MenuManager::prevPage(ObjectList& pages) {
    Carousel::Step(levelcount, static_cast<int>(pages.size()), -1);
    showPage(pages);
}

// All ten arrows share levelcount: a page turned in one list carries over to the next.
void MenuManager::Nextlevl() {
    nextPage(levelArray);
}
void MenuManager::Prevlevl() {
    prevPage(levelArray);
}
void MenuManager::Nextlevl2() {
    nextPage(levelArray2);
}
void MenuManager::Prevlevl2() {
    prevPage(levelArray2);
}
void MenuManager::Nextlevl3() {
    nextPage(levelArray3);
}
void MenuManager::Prevlevl3() {
    prevPage(levelArray3);
}
void MenuManager::Nextlevl4() {
    nextPage(levelArray4);
}
void MenuManager::Prevlevl4() {
    prevPage(levelArray4);
}
void MenuManager::Nextlevl5() {
    nextPage(levelArray5);
}
void MenuManager::Prevlevl5() {
    prevPage(levelArray5);
}
// The display methods turn no page: they show their list at whatever page levelcount holds, which
// may come from another list.
void MenuManager::leveldisplay() {
    showPage(levelArray);
}
void MenuManager::levelDisplay2() {
    showPage(levelArray2);
}
void MenuManager::levelDisplay3() {
    showPage(levelArray3);
}
void MenuManager::levelDisplay4() {
    showPage(levelArray4);
}
void MenuManager::levelDisplay5() {
    showPage(levelArray5);
}

// The level is stored twice, under the key of its mode when that mode has a list, and under
// SelcetedLevels in any case. These writes come before the load starts, so the values are in place
// when the gameplay scene opens.
void MenuManager::levelBtns(int level) {
    SceneServices::ShowInterstitialAds();
    auto& prefs = engine().prefs;
    int m = prefs.getInt(Keys::Mode);
    GameConstants::currentModeNumber = m;
    if (HasLevelList(m)) {
        prefs.setInt(Keys::LevelOfMode[static_cast<size_t>(m - 1)], level);
        // Only the normal list's choice counts as learning to pick a level.
        if (m == 1) dismissHint(3, Keys::levelSelectionhand);
    }
    SetActive(Loading, true);
    // Closes each list, not just the current one, so the mode does not matter here.
    for (auto& list : levelSelectArr) SetActive(list, false);
    prefs.setInt(Keys::SelcetedLevels, level);
    prefs.setInt(Keys::Count, 0);
    StartCoroutine(LoadScene1());
}

tl::Routine MenuManager::LoadScene1() {
    async = engine().scenes.LoadSceneAsync("GamePlay");
    // Giving up the frame inside the loop lets the bar move while the scene loads. Testing failed
    // as well as isDone keeps a load that cannot finish from looping for ever.
    while (!async->isDone && !async->failed) {
        if (loadingBar) loadingBar->setValue(async->progress);
        co_await tl::NextFrame{};
    }
}
