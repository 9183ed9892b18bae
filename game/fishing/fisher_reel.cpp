// The reel buttons: a press kicks the spindle's spin to ±4, which then settles
// and keeps paying line out (negative) or winding it in (positive).
#include <algorithm>

#include "game/fishing/fisher_script.h"
#include "game/fishing/number_text.h"
#include "game/fishing/spin_math.h"
#include "platform/core/engine.h"

void FisherScript::forwardReel(float dt) {
    log("Forward");
    spindleRot = -0.01f;
    if (spindleSpin > 0) spindleSpin = 0;
    spindleSpin = spindleSpin + dt * -0.01f * 300;
    log(NumberText(spindleRot) + "--" + NumberText(spindleSpin));
    if (spindleSpin > -4 && spindleSpin < 4) {
        log("Enter in Reel");
        log("Reel Throwing");
        spindleSpin = -4;
    }
    settleSpindle(dt);
}

void FisherScript::backReel(float dt) {
    log("Reverse");
    spindleRot = -0.01f;
    if (spindleSpin > 0) spindleSpin = 0;
    spindleSpin = spindleSpin - 3 * dt;
    if (spindleSpin > -4 && spindleSpin < 4) {
        spindleSpin = 4;
        log(NumberText(spindleSpin));
    }
    settleSpindle(dt);
}

void FisherScript::settleSpindle(float dt) {
    spindleSpin = ClampSpin(SettleSpin(spindleSpin, dt));
    spindleSpin = DampSpin(spindleSpin, dt);
    log("reel back");
    turnSpindle(spindleSpin * dt * 100);
}

void FisherScript::turnSpindle(float degrees) {
    if (spindle) spindle->transform().Rotate({degrees, 0, 0});
}

// A held reel button brakes a cast's free pay-out; outside a cast nothing pays out.
void FisherScript::feather(float dt) {
    if (reel.casting && (isForwardReel || isReverseReel))
        reel.featherFactor = std::max(reel.featherFactor - dt, 0.0f);
    if (!reel.casting) reel.featherFactor = 0;
}
