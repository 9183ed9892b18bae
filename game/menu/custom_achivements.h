// The rank banner: a picture and a line for 6 seconds. Its object outlives scene
// loads so a rank earned on the results screen finishes showing in the menu; a
// copy in a later scene removes itself and the first keeps its list.
#pragma once

#include <vector>

#include "game/menu/achivements.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class CustomAchivements : public tl::Component {
public:
    static tl::Ref<CustomAchivements> customAchivements;

    static constexpr float kShowSeconds = 6.0f;
    // The code only ever shrinks the picture; the scene grows it back when shown.
    static constexpr float kHiddenScale = 0.1f;

    tl::Ref<tl::Image> achivementImage;
    tl::Ref<tl::Text> achivementText;
    std::vector<Achivements> achivements;

    void Awake() override;
    // Entry i of achivements; an index outside the list raises nothing.
    void showAchivement(int i);
    tl::Routine delayedAchivementHide();
};
