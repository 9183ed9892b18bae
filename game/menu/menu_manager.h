// The menu scene: its panels (main buttons, settings, rod screen, mode list, the
// five level lists, loading), the coin label, sound, the pointing-hand hints, the
// badges and links; choosing a mode and a level and loading the gameplay scene;
// browsing and buying rods. Split by concern over menu_manager.cpp (life cycle),
// menu_panels.cpp, menu_levels.cpp and menu_rods.cpp.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/async_operation.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tl {
class GameObject;
}

class MenuManager : public tl::Component {
public:
    using ObjectList = std::vector<tl::Ref<tl::GameObject>>;
    using ButtonList = std::vector<tl::Ref<tl::Button>>;

    static constexpr int kLevelListMode = 6;  // the mode without a level list
    static constexpr int kRodCount = 5;
    static constexpr int kAchievementCount = 15;

    // Panels.
    tl::Ref<tl::GameObject> MenuButtons;
    tl::Ref<tl::GameObject> Setting;  // child 0 holds the sound-on (0) and -off (1) marks
    tl::Ref<tl::GameObject> ModeSelection;
    tl::Ref<tl::GameObject> RodeSelection;
    tl::Ref<tl::GameObject> Rod_3d;
    tl::Ref<tl::GameObject> Loading;
    ObjectList levelSelectArr;  // entry m - 1: level list of mode m
    ObjectList achieve_image;   // entry k: badge of achievement key k + 1
    tl::Ref<tl::Text> CoinsText;
    ObjectList directionHands;  // play, rod confirm, mode list, level list

    // Mode and level choice.
    ButtonList LevelButtons, LevelButtonsStream, LevelButtonsBoat, LevelButtonsSnow,
        LevelButtonsForest;
    ObjectList levelArray, levelArray2, levelArray3, levelArray4, levelArray5;
    int levelcount = 0;  // the page shown, one index for all five lists
    ObjectList levelimage;
    tl::Ref<tl::Slider> loadingBar;
    std::shared_ptr<tl::AsyncOperation> async;

    // Rod screen.
    ObjectList arrObjs;
    ObjectList rodGlow;
    ObjectList Price;  // entry r - 1: price tag of rod r
    tl::Ref<tl::GameObject> Buy;
    tl::Ref<tl::GameObject> GunPlay;
    int tempCount = 0;  // the rod shown
    int id = 0;         // the rod the buy button buys

    // Engine moments.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    // Panels, sound, badges, adverts and links.
    void Play();
    void SettingButton();
    void BackBtn();
    void BackButtonRod();
    void BackButtonMode();
    void BackButtonlevels();
    void SoundButtonClick();
    void Achieve();
    void CallAds();
    void HideAds();
    void OpenLink(int value);
    void showLeaderBoard() {}
    void InvitUser() {}

    // Mode and level choice.
    void ModeBtns(int Mode);
    void ModeSelect();
    void Nextbuttonpress(int Mode);
    void levelBtns(int level);
    void LevelStatus();
    void Nextlevl();
    void Prevlevl();
    void Nextlevl2();
    void Prevlevl2();
    void Nextlevl3();
    void Prevlevl3();
    void Nextlevl4();
    void Prevlevl4();
    void Nextlevl5();
    void Prevlevl5();
    void leveldisplay();
    void levelDisplay2();
    void levelDisplay3();
    void levelDisplay4();
    void levelDisplay5();
    tl::Routine LoadScene1();

    // Rod screen.
    void displayItems();
    void nextaction(int num);
    void prevAction();
    void Buyitem();
    void RodNext();
    void RewardedVideo();

    // Rod r (0 to 5) is owned: rod 0 always, the others once their key holds its word.
    bool rodOwned(int rod) const;

private:
    // The buttons that move between panels log the time scale at error level.
    void logTimeScale();
    void showCoins();
    void showSoundState(bool on);
    void dismissHint(int index, const char* key);
    void showModePicture(int mode);
    void backToMenuOrModes(bool toModes);
    ButtonList* levelButtonsOf(int mode);
    void nextPage(ObjectList& pages);
    void prevPage(ObjectList& pages);
    void showPage(ObjectList& pages);
    void setPriceTag(int rod, bool shown);
};
