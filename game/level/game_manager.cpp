/*
 * Builds the gameplay scene from the saved mode, rod and level. LoadGameData first rejects a scene
 * or save it cannot use, then switches on the matching objects and copies the mode and level into
 * GameConstants. startMode and showStartPanel read them from there, so that copy has to come
 * first. The mode handlers all go through applyBand, which sets the clock, the target and the fish
 * for the level.
 */
#include "game/level/game_manager.h"

#include "game/fishing/fisher_script.h"
#include "game/level/level_bands.h"
#include "game/level/level_clock.h"
#include "game/services/scene_services.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "game/state/scene_objects.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/render_settings.h"

using SceneObjects::Entry;
using SceneObjects::SetActive;
namespace LB = LevelBands;

// Statics are shared by every GameManager and are not reset when a new one is created, so time
// holds its old value until a band or the timed mode sets it.
tl::Ref<GameManager> GameManager::instance;
float GameManager::time = 0;
bool GameManager::Iswin = false;

void GameManager::Awake() {
    engine().prefs.setInt(Keys::Rewarded, 0);
    // The first one to wake keeps the place; a later one does not replace it while the reference
    // still tests true.
    if (!instance) instance = this;
    if (SceneServices::AdsAvailable()) SceneServices::ShowBannerAds();
}

void GameManager::Start() {
    // Has to come before the isUpdate test, because loading can switch the clock on or off. Start
    // also continues after a fall back to the menu.
    LoadGameData();
    if (isUpdate) TimerCall();
    auto& prefs = engine().prefs;
    // The two prompts have separate flags, so both arrows can show at once.
    if (prefs.getInt(Keys::HelpDialogue) == 0) SetActive(arrowImages, 4, true);
    if (prefs.getInt(Keys::ObjectiveDialogue) == 0) SetActive(arrowImages, 5, true);
}

bool GameManager::listsMissing() const {
    // WalkPlayer is not tested here; saveOutOfRange rejects an empty one when it looks for the
    // rod's entry.
    return Player.empty() || Levels.empty() || FishesMode.empty() || GamePlayControls.empty() ||
           BoatFishesLevel.empty() || ColorFishes.empty() || SpawnPoint.empty();
}

// A damaged or edited save must not index past a list: a mode, rod or level the
// scene cannot hold is treated like a scene without its lists.
bool GameManager::saveOutOfRange() const {
    const auto& prefs = engine().prefs;
    int mode = prefs.getInt(Keys::Mode, LB::kNormal);
    if (mode < LB::kNormal || mode > LB::kTimed) return true;
    // Modes count from 1 and lists from 0, hence mode - 1. The rod below is already a list index
    // and is used as it is.
    for (const ObjectList* list : {&Levels, &SpawnPoint, &FishesMode})
        if (!SceneObjects::HasEntry(*list, mode - 1)) return true;
    int rod = prefs.getInt(Keys::SelectRod);
    for (const ObjectList* list : {&Player, &GamePlayControls, &WalkPlayer})
        if (!SceneObjects::HasEntry(*list, rod)) return true;
    // The level is read only for a mode that was stored (a missing one counts as 0).
    int played = prefs.getInt(Keys::Mode);
    // The order of the two tests matters: for a missing mode, played - 1 is -1, which as a size_t
    // would index far past LevelOfMode.
    if (LB::IsListedMode(played) &&
        !LB::IsLevelInList(prefs.getInt(Keys::LevelOfMode[static_cast<size_t>(played - 1)])))
        return true;
    return false;
}

void GameManager::fallBackToMenu() {
    engine().log().info("GamePlay Get Null So Go to MainMenu");
    // Clears both numbers so the menu does not start with the mode and level of the abandoned
    // load.
    GameConstants::currentModeNumber = 0;
    GameConstants::currentLevelNumber = 0;
    engine().scenes.LoadScene("Menu");
}

void GameManager::LoadGameData() {
    // Everything below relies on this check for its indices. It must stay ahead of the first
    // change to the scene, so that a rejected save leaves nothing half switched on.
    if (listsMissing() || saveOutOfRange()) {
        fallBackToMenu();
        return;
    }
    auto& prefs = engine().prefs;
    auto& log = engine().log();
    log.info(" LOAD GAME DATA NUMBER OF CURRENT MODE     ''''''''    " +
             std::to_string(GameConstants::currentModeNumber));
    // Clearing these flags on each load means that showStartPanel, called at the end of this
    // method, finds its flag at 0 and shows the panel.
    for (const char* key : Keys::HelpOfMode) prefs.setInt(key, 0);
    // Cancels any slowed or stopped time still in force from before the load.
    engine().time.timeScale = 1;

    int rod = prefs.getInt(Keys::SelectRod);
    SetActive(Player, rod, true);
    SetActive(GamePlayControls, rod, true);
    // Read with a different default from the one used for currentModeNumber below. With no stored
    // mode, the normal mode's objects are switched on, but currentModeNumber becomes 0 and the
    // method returns before startMode.
    int listMode = prefs.getInt(Keys::Mode, LB::kNormal);
    // Only the position is copied here; snow also takes the spawn point's rotation, in startMode.
    if (tl::GameObject* spawn = Entry(SpawnPoint, listMode - 1))
        if (tl::GameObject* angler = Entry(Player, rod))
            angler->transform().setPosition(spawn->transform().position());
    SetActive(Levels, listMode - 1, true);
    SetActive(FishesMode, listMode - 1, true);
    GameConstants::currentModeNumber = prefs.getInt(Keys::Mode);

    applyRodFinishes();
    int mode = GameConstants::currentModeNumber;
    // startMode has no case for this mode, so its clock is set here and not by a band.
    if (mode == LB::kTimed) {
        engine().time.timeScale = 1;
        isUpdate = true;
        time = 90;
        TimerCall();
    }
    // For a mode that is not listed, currentLevelNumber keeps its earlier value, and that is what
    // gets logged.
    if (LB::IsListedMode(mode))
        GameConstants::currentLevelNumber =
            prefs.getInt(Keys::LevelOfMode[static_cast<size_t>(mode - 1)]);
    SceneServices::LogLevelStarted(mode, GameConstants::currentLevelNumber);
    if (!LB::IsListedMode(mode)) return;
    // The band is applied before the panel is chosen, so the clock and count are already right
    // when the panel appears.
    startMode(mode, rod);
    showStartPanel(mode);
}

// Puts the chosen finish on each material slot if it is owned. The eight finishes pair up into
// four slots: f = 7 gives finish 4, slot 2 and wanted 3, while f = 8 gives finish 5, the same slot
// and wanted 4. A slot stores one choice, so at most one finish of a pair is applied.
void GameManager::applyRodFinishes() {
    auto& prefs = engine().prefs;
    engine().log().info("Afterbuytex1" + std::to_string(prefs.getInt(Keys::FinishChosen[0])) +
                        prefs.getString(Keys::FinishOwned[0]));
    for (int f = 3; f <= 10; ++f) {
        size_t finish = static_cast<size_t>(f - 3);
        size_t slot = finish / 2;
        int wanted = finish % 2 == 0 ? 3 : 4;  // first or second finish of the slot
        // Owning and choosing are saved separately, and a finish needs both.
        if (prefs.getString(Keys::FinishOwned[finish]) != Keys::True) continue;
        if (prefs.getInt(Keys::FinishChosen[slot]) != wanted) continue;
        // A slot or texture the scene lacks is skipped, and that material keeps its look.
        if (slot < mainTexture.size() && mainTexture[slot] && finish < purchasestex.size())
            mainTexture[slot]->mainTexture = purchasestex[finish].ptr;
        if (f == 3) engine().log().info("blue");
        if (f == 4) engine().log().info("red");
    }
}

void GameManager::startMode(int mode, int rod) {
    auto& log = engine().log();
    std::string level = std::to_string(GameConstants::currentLevelNumber);
    switch (mode) {
        case LB::kNormal:
            ModeHandlingSimple();
            break;
        case LB::kStream:
            // The clock shown is the one left from before this level's band.
            log.info("Current level No. - " + level + "--" + LevelClock::Decimal(time));
            ModeHandlingStream();
            // saveOutOfRange has already checked the rod against WalkPlayer, whatever the mode.
            SetActive(WalkPlayer, rod, true);
            break;
        case LB::kBoat:
            log.info("Current level No. - " + level);
            ModeHandlingBoat();
            break;
        case LB::kSnow:
            log.info("Current level No. - " + level);
            if (tl::GameObject* spawn = Entry(SpawnPoint, mode - 1))
                if (tl::GameObject* angler = Entry(Player, rod))
                    angler->transform().setRotation(spawn->transform().rotation());
            ModeHandlingSnow();
            break;
        case LB::kForest:
            log.info("Current level No. - " + level);
            ModeHandlingForest();
            break;
        default:
            // Returns instead of breaking, so a mode without a case keeps the current sky.
            return;
    }
    setSky(mode);
}

void GameManager::setSky(int mode) {
    // A negative index becomes a huge size_t, so the single size test below rejects it as well.
    size_t sky = static_cast<size_t>(LB::SkyIndex(mode));
    if (sky >= Skybox.size() || !Skybox[sky]) return;
    tl::RenderSettings::current(engine()).skybox = Skybox[sky];
}

void GameManager::showStartPanel(int mode) {
    auto panel = LB::PanelFor(mode, GameConstants::currentLevelNumber);
    if (!panel) {
        if (mode == LB::kSnow) engine().log().info("else");
        // With no panel to wait for, the clock may run at once.
        isUpdate = true;
        return;
    }
    // Comes before the help test so that the clock stops even when the panel itself is not shown.
    // A panel without stopsClock leaves isUpdate unchanged.
    if (panel->stopsClock) isUpdate = false;
    if (engine().prefs.getInt(Keys::HelpOfMode[static_cast<size_t>(mode - 1)]) != 0) return;
    if (mode != LB::kNormal) engine().log().info("Help");
    showObjective(panel->objective);
    SetActive(panel->panel == LB::Panel::Start ? StartPanal : HelpBg, true);
}

void GameManager::showObjective(int entry) {
    // An entry outside the list leaves the previous text on screen. The sign is tested before the
    // cast, which would hide it.
    if (!_gameObjectives || entry < 0 || static_cast<size_t>(entry) >= _objectives.size()) return;
    _gameObjectives->text = _objectives[static_cast<size_t>(entry)];
}

// Applies the clock, target and fish set for the current level. A level without a band changes
// nothing, so the previous clock, target and count text remain.
void GameManager::applyBand(int mode) {
    auto band = LB::BandFor(mode, GameConstants::currentLevelNumber);
    if (!band) return;
    for (const std::string& line : band->logs) engine().log().info(line);
    time = band->clock;
    GameConstants::TotalEnemy = band->target;
    if (band->list == LB::FishList::Color) SetActive(ColorFishes, band->set, true);
    if (band->list == LB::FishList::Boat) SetActive(BoatFishesLevel, band->set, true);
    // The count restarts with each band: a target of 5 shows "0 / 5".
    if (CountText) CountText->text = "0 / " + std::to_string(band->target);
}

// Like the other handlers, takes the level from GameConstants, so currentLevelNumber must be set
// before a call by name.
void GameManager::ModeHandlingSimple() {
    applyBand(LB::kNormal);
}
void GameManager::ModeHandlingStream() {
    applyBand(LB::kStream);
}
void GameManager::ModeHandlingBoat() {
    applyBand(LB::kBoat);
}
void GameManager::ModeHandlingSnow() {
    applyBand(LB::kSnow);
}

void GameManager::ModeHandlingForest() {
    constexpr int kForestColourSet = 3;
    applyBand(LB::kForest);
    // The forest's colour fish swim at every level, even one outside the list.
    if (!LB::IsLevelInList(GameConstants::currentLevelNumber))
        SetActive(ColorFishes, kForestColourSet, true);
}

// The strings must keep the members' spelling, StartPanal included, since a lookup by name has
// nothing else to match.
TL_REGISTER_COMPONENT(GameManager) {
    c.field("StartPanal", &GameManager::StartPanal);
    c.field("VideoAdMessage", &GameManager::VideoAdMessage);
    c.field("ObjectiveDescription", &GameManager::ObjectiveDescription);
    c.field("levelComplete", &GameManager::levelComplete);
    c.field("fail", &GameManager::fail);
    c.field("RewardedBtn", &GameManager::RewardedBtn);
    c.field("PauseDialog", &GameManager::PauseDialog);
    c.field("RateUs", &GameManager::RateUs);
    c.field("RewardedPopup", &GameManager::RewardedPopup);
    c.field("HelpBg", &GameManager::HelpBg);
    c.field("Gameplay", &GameManager::Gameplay);
    c.field("UrgentCallBg", &GameManager::UrgentCallBg);
    c.field("Levels", &GameManager::Levels);
    c.field("SpawnPoint", &GameManager::SpawnPoint);
    c.field("FishesMode", &GameManager::FishesMode);
    c.field("BoatFishesLevel", &GameManager::BoatFishesLevel);
    c.field("ColorFishes", &GameManager::ColorFishes);
    c.field("GamePlayControls", &GameManager::GamePlayControls);
    c.field("count", &GameManager::count);
    c.field("j", &GameManager::j);
    c.field("TimeText", &GameManager::TimeText);
    c.field("CountText", &GameManager::CountText);
    c.field("CoinsTxt", &GameManager::CoinsTxt);
    c.field("isUpdate", &GameManager::isUpdate);
    c.field("isAds", &GameManager::isAds);
    c.field("Loading", &GameManager::Loading);
    c.field("obj", &GameManager::obj);
    c.field("Player", &GameManager::Player);
    c.field("WalkPlayer", &GameManager::WalkPlayer);
    c.field("_objectives", &GameManager::_objectives);
    c.field("_gameObjectives", &GameManager::_gameObjectives);
    c.field("Skybox", &GameManager::Skybox);
    c.field("temp", &GameManager::temp);
    c.field("newtemp", &GameManager::newtemp);
    c.field("mainTexture", &GameManager::mainTexture);
    c.field("purchasestex", &GameManager::purchasestex);
    c.field("arrowImages", &GameManager::arrowImages);
    c.field("IsInfo", &GameManager::IsInfo);
    c.field("InfoRewardPopup", &GameManager::InfoRewardPopup);

    // Registering these lets them be called by name at any time, so LoadGameData can run again
    // after Start and must set its state afresh.
    c.op("LoadGameData", &GameManager::LoadGameData);
    c.op("ModeHandlingSimple", &GameManager::ModeHandlingSimple);
    c.op("ModeHandlingStream", &GameManager::ModeHandlingStream);
    c.op("ModeHandlingBoat", &GameManager::ModeHandlingBoat);
    c.op("ModeHandlingSnow", &GameManager::ModeHandlingSnow);
    c.op("ModeHandlingForest", &GameManager::ModeHandlingForest);
    c.op("TimerCall", &GameManager::TimerCall);
    c.op("StartingGame", &GameManager::StartingGame);
    c.op("HelpCall", &GameManager::HelpCall);
    c.op("InfoButton", &GameManager::InfoButton);
    c.op("UrgentPopup", &GameManager::UrgentPopup);
    c.op("Pause", &GameManager::Pause);
    c.op("Resume", &GameManager::Resume);
    c.op("RewardedVideo", &GameManager::RewardedVideo);
    c.op("HandleonRewardedVideoViewedSuccessfull",
         &GameManager::HandleonRewardedVideoViewedSuccessfull);
    c.op("RewardedPopupOff", &GameManager::RewardedPopupOff);
    c.op("Restart", &GameManager::Restart);
    c.op("OnNext", &GameManager::OnNext);
    c.op("OnMenu", &GameManager::OnMenu);
    c.op("HomeButton", &GameManager::HomeButton);
    c.op("YesrateUs", &GameManager::YesrateUs);
    c.op("NorateUs", &GameManager::NorateUs);
    c.op("OpenLink", &GameManager::OpenLink);
    c.op("GameWin", &GameManager::GameWin);
}

namespace {
// The driver and the results scene name these as "GameManager.<field>".
[[maybe_unused]] const bool kStaticsRegistered = [] {
    // The lambda runs while the program's statics are initialised, before a GameManager exists. It
    // passes addresses, not values, so later changes to the statics show through them.
    tl::RegisterStatic("GameManager.time", &GameManager::time);
    tl::RegisterStatic("GameManager.Iswin", &GameManager::Iswin);
    tl::RegisterStatic("GameManager.instance", &GameManager::instance);
    return true;
}();
}  // namespace
