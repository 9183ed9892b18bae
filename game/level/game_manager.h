// The gameplay scene's level manager: turns the scene, which holds every mode at
// once, into the chosen level, then runs its clock, its second chance, its panels
// and the ways out of it. One per load of the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/async_operation.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/material.h"
#include "platform/render/sky_material.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class FisherScript;

class GameManager : public tl::Component {
public:
    using ObjectRef = tl::Ref<tl::GameObject>;
    using ObjectList = std::vector<ObjectRef>;

    ObjectRef StartPanal;
    ObjectRef VideoAdMessage;
    ObjectRef ObjectiveDescription;
    ObjectRef levelComplete;
    ObjectRef fail;
    ObjectRef RewardedBtn;
    ObjectRef PauseDialog;
    ObjectRef RateUs;
    ObjectRef RewardedPopup;
    ObjectRef HelpBg;
    ObjectRef Gameplay;
    ObjectRef UrgentCallBg;
    ObjectList Levels;
    ObjectList SpawnPoint;
    ObjectList FishesMode;
    ObjectList BoatFishesLevel;
    ObjectList ColorFishes;
    ObjectList GamePlayControls;
    int count = 0;
    int j = 0;
    tl::Ref<tl::Text> TimeText;
    tl::Ref<tl::Text> CountText;
    tl::Ref<tl::Text> CoinsTxt;
    bool isUpdate = false;
    bool isAds = false;
    std::shared_ptr<tl::AsyncOperation> async;  // unused; not in the scene data (not reflectable)
    tl::Ref<tl::Image> Loading;
    tl::Ref<FisherScript> obj;
    ObjectList Player;
    ObjectList WalkPlayer;
    std::vector<std::string> _objectives;
    tl::Ref<tl::Text> _gameObjectives;
    std::vector<tl::AssetRef<tl::SkyMaterial>> Skybox;
    int temp = 0;
    int newtemp = 0;
    std::vector<tl::AssetRef<tl::Material>> mainTexture;
    std::vector<tl::AssetRef<tl::Texture>> purchasestex;
    static tl::Ref<GameManager> instance;
    ObjectList arrowImages;
    bool IsInfo = false;
    ObjectRef InfoRewardPopup;

    static float time;  // seconds left on the level clock
    static bool Iswin;  // nothing reads it: the outcome flag in use is GameConstants::Iswin

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // Level set-up.
    void LoadGameData();
    void ModeHandlingSimple();
    void ModeHandlingStream();
    void ModeHandlingBoat();
    void ModeHandlingSnow();
    void ModeHandlingForest();

    // The clock: starts the chain of one-frame steps unless one is running already.
    void TimerCall();

    // Buttons.
    void StartingGame();
    void HelpCall();
    void InfoButton();
    void UrgentPopup();
    void Pause();
    void Resume();
    void RewardedVideo();
    void HandleonRewardedVideoViewedSuccessfull();
    void RewardedPopupOff();
    void Restart();
    void OnNext();
    void OnMenu();
    void HomeButton();
    void YesrateUs();
    void NorateUs();
    void OpenLink(int value);
    void GameWin();

    // Timed routines.
    tl::Routine RewardedCall();
    tl::Routine failTxt();
    tl::Routine AdsCall();

private:
    bool listsMissing() const;
    bool saveOutOfRange() const;
    void fallBackToMenu();
    void applyRodFinishes();
    void startMode(int mode, int rod);
    void applyBand(int mode);
    void showStartPanel(int mode);
    void setSky(int mode);
    void showObjective(int entry);

    tl::Routine clockChain();
    void clockStep();
    void timeOut();
    void growSecondChanceBar();
    void snowUrgentCall();

    // True while a clock chain is scheduled; a second start leaves it alone.
    bool clockRunning_ = false;
    tl::RoutineId clockRoutine_ = 0;
};
