// A catchable fish. It circles its home spot, chases a lure that comes near and
// low enough, bites it and then hangs on it wherever the line goes. The angler
// calls Catch when the line is wound in with this fish on the hook: the fish is
// counted, may earn clock time, updates the counter, may win the level, and glides
// up in front of the camera before it is removed.
#pragma once

#include <string>
#include <vector>

#include "game/fishing/fish_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/template_ref.h"

namespace tl {
class Animation;
class Text;
class Transform;
}  // namespace tl
class LureScript;
class MusicScript;
class TextDisplayer;

class FishScript : public tl::Component {
public:
    using Placement = tl::Ref<tl::Transform>;

    tl::TemplateRef ripplePrefab;
    tl::Vec3 startPoint{0.0f};
    tl::Ref<MusicScript> music;
    tl::Ref<tl::Text> CountText;
    float rippleTime = 0;
    bool below = true;
    FishState aistate = FishState::Idle;
    Placement lure;
    tl::Ref<LureScript> lureScript;
    float timeOffset = 0;
    tl::TemplateRef splashSoundPrefab;
    std::vector<std::string> wisdom;
    int wisdomIndex = 0;
    Placement camParent;
    tl::Ref<tl::Animation> animObj;
    Placement fishHoverSpot;
    float caughtTime = 0;
    int caughtStage = 0;
    tl::Ref<TextDisplayer> texty;

    // Lands the fish (the angler calls it with the line wound in).
    void Catch();
    // The objective is met: the level is won.
    void GameWin();

    void Start() override;
    void Update() override;

private:
    // Rules of the swimming states; each runs only if the state is its own.
    void idle(tl::Vec3& target, double t);
    void chase(tl::Vec3& target, float dt);
    void goHome(tl::Vec3& target, float dt);
    void hang(tl::Vec3& target);
    void swim(float dt, double t);
    void caught(float dt);
    void showNextWisdom();
    void surfaceEffects(double t);
    void crossSurface(bool splashin);
    void spawnRipple(const tl::Vec3& at, bool slow, bool small);
    void hideFirstCatchHint();
    tl::Vec3 lureSpot() const;
};
