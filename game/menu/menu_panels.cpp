// The menu's panel navigation, the sound switch, the hints, the badges, the
// advert buttons and the outside links.
#include <string>

#include "game/menu/menu_manager.h"
#include "game/services/scene_services.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "game/state/scene_objects.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

using SceneObjects::SetActive;

namespace {

// The settings holding the six outside pages, by OpenLink value.
constexpr const char* kLinkSettings[] = {
    "url.rateUs",     // 1: the game's page in the app store
    "url.moreGames",  // 2: the developer's page in the app store
    "url.facebook",   // 3 to 5: the developer's social pages
    "url.instagram",  //
    "url.twitter",    //
    "url.privacy",    // 6: the privacy policy
};

}  // namespace

// Opens the rod screen in place of the main buttons. The saved mode goes back to 0, so a mode
// picked on an earlier visit does not carry over into this one.
void MenuManager::Play() {
    logTimeScale();
    engine().time.timeScale = 1.0f;
    SetActive(Rod_3d, true);
    SetActive(RodeSelection, true);
    SetActive(MenuButtons, false);
    engine().prefs.setInt(Keys::Mode, 0);
    // The showcase opens on rod 0; the rod index itself stays as it is.
    for (size_t i = 0; i < arrObjs.size() && i < kRodCount; ++i) SetActive(arrObjs[i], i == 0);
    // Hint 0 is the hand on the play button. Its key is saved on the first press, so the hand is
    // dismissed once and not again on later visits.
    dismissHint(0, Keys::PlayhandMenu);
}

void MenuManager::SettingButton() {
    SetActive(Setting, true);
    SceneServices::ShowInterstitialAds();
}

void MenuManager::BackBtn() {
    SetActive(MenuButtons, true);
    SetActive(Setting, false);
    SceneServices::ShowInterstitialAds();
}

// The common path of the back buttons. toModes picks the panel that returns, the mode list when
// true and the main buttons when false; both rod objects are hidden either way, so a caller need
// not say which screen it leaves.
void MenuManager::backToMenuOrModes(bool toModes) {
    engine().time.timeScale = 1.0f;
    logTimeScale();
    SetActive(ModeSelection, toModes);
    SetActive(RodeSelection, false);
    SetActive(Rod_3d, false);
    SceneServices::ShowInterstitialAds();
    // Closes every level list without asking which one was open.
    for (auto& list : levelSelectArr) {
        engine().log().info("All Disable");
        if (!toModes) SetActive(MenuButtons, true);
        SetActive(list, false);
        engine().prefs.setInt(Keys::Mode, 0);
    }
}

void MenuManager::BackButtonRod() {
    GameConstants::IsRodBack = true;
    backToMenuOrModes(false);
}

void MenuManager::BackButtonMode() {
    GameConstants::IsMode = true;
    backToMenuOrModes(false);
}

// Goes back one step only, from a level list to the mode list, so it passes true where the other
// two back buttons pass false.
void MenuManager::BackButtonlevels() {
    GameConstants::IsDefault = true;
    backToMenuOrModes(true);
}

// Exactly one mark is lit: entry 0 for on, entry 1 for off. The child counts are tested before
// each GetChild, so a panel built with fewer children is left as it is.
void MenuManager::showSoundState(bool on) {
    if (!Setting || Setting->transform().childCount() == 0) return;
    tl::Transform* marks = Setting->transform().GetChild(0);
    if (marks->childCount() > 0) marks->GetChild(0)->gameObject().SetActive(on);
    if (marks->childCount() > 1) marks->GetChild(1)->gameObject().SetActive(!on);
}

void MenuManager::SoundButtonClick() {
    GameConstants::IsSetting = true;
    auto& prefs = engine().prefs;
    // An unset key counts as on. The first press ever therefore reads 1, stores 0, lights the off
    // mark and pauses the audio.
    bool turnOff = prefs.getInt(Keys::SOUND, 1) == 1;
    engine().log().info(turnOff ? "Of" : "ON");
    prefs.setInt(Keys::SOUND, turnOff ? 0 : 1);
    showSoundState(!turnOff);
    engine().service<tl::Audio>().setPaused(turnOff);
}

// The saved key is the gate: anything but 0 means the hint was already dismissed. The index must
// not be negative, and one past the end of the list still saves the key.
void MenuManager::dismissHint(int index, const char* key) {
    if (engine().prefs.getInt(key) != 0) return;
    if (index < static_cast<int>(directionHands.size()))
        SetActive(directionHands[static_cast<size_t>(index)], false);
    engine().prefs.setInt(key, 1);
}

void MenuManager::Achieve() {
    // Badges only ever become pressable here; the scene decides how they start.
    for (int k = 0; k < kAchievementCount && k < static_cast<int>(achieve_image.size()); ++k) {
        // Keys count from 1 and entries from 0, so achievement 15 unlocks entry 14.
        if (engine().prefs.getString(Keys::Achievement(k + 1)) != Keys::True) continue;
        if (tl::GameObject* badge = achieve_image[static_cast<size_t>(k)].get())
            if (auto* button = badge->GetComponent<tl::Button>()) button->interactable = true;
    }
    HideAds();
}

void MenuManager::CallAds() {
    SceneServices::ShowInterstitialAds();
}

// Asks for a full-screen advert as well as taking the banner down, so Achieve gets both effects.
void MenuManager::HideAds() {
    SceneServices::ShowInterstitialAds();
    SceneServices::HideBanner();
}

void MenuManager::OpenLink(int value) {
    // Values count from 1: value 6 reads entry 5, while 0 and 7 leave before the array is touched.
    if (value < 1 || value > static_cast<int>(std::size(kLinkSettings))) return;
    const char* setting = kLinkSettings[value - 1];
    std::string url = engine().settings.getString(setting);
    // The log names the setting, not the value pressed, so the entry to fill in can be found
    // directly.
    if (url.empty()) {
        engine().log().error(std::string("no address in setting ") + setting);
        return;
    }
    engine().device.openUrl(url);
}
