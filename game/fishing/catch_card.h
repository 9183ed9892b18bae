// The card the gameplay screen shows for a moment when a fish is landed: the fish's
// picture, what kind it is, and the counter as the catch left it. Each catch is also
// written to the level's CatchRecord, which the results screen opens with.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace tl {
class GameObject;
class Image;
class Text;
}  // namespace tl
class FishScript;

class CatchCard : public tl::Component {
public:
    tl::Ref<tl::GameObject> card;
    tl::Ref<tl::Image> picture;
    tl::Ref<tl::Text> kind;
    tl::Ref<tl::Text> count;
    float seconds = 2.5f;  ///< of game time the card stays

    // The fish was just landed and counted; `counter` is what the counter now reads.
    void show(const FishScript& fish, const std::string& counter);
    // Seconds the card has been up; negative while it is down.
    float shownFor() const { return shown_; }

    void Start() override;
    void Update() override;

private:
    float shown_ = -1;
};

// Shows the landing on the scene's catch card, when it has one, and records it.
void OnLanded(FishScript& fish);
