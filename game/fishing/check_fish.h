// The colour rule of a fish in the colour levels, judged by the tag of the object
// that carries it whenever something enters or leaves its trigger volume: a wrong
// fish ("other") shows a message, zeroes the count and fails the level 4 seconds
// later; a bonus fish shows the bonus message. A right fish ("Blue") only logs.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace tl {
class GameObject;
class Text;
}  // namespace tl
class LureScript;

class CheckFish : public tl::Component {
public:
    tl::Ref<LureScript> lureScript;  // kept for the scene layout; the rule never reads it
    tl::Ref<tl::GameObject> Fail;    // kept for the scene layout; the rule never reads it
    tl::Ref<tl::Text> Runtimetext;

    void OnTriggerEnter(tl::Collider& other) override;
    void OnTriggerExit(tl::Collider& other) override;

    // The two steps, also callable without a physics contact. A null collider on
    // entry does nothing; the leaving one is not looked at.
    void Entry(tl::Collider* other);
    void Exit();

    // Waits 4 s of game time, then ends the level as failed.
    tl::Routine FailCalling();

private:
    void setAnimatorEnabled(bool on);
    void setText(const char* text);
};
