// The body of the start and help panels: the level's own goal in numbers (how many
// fish, how long, and the colour rule when the level judges fish by colour), written
// when the panel shows, after the set-up has given the level its clock and target.
#pragma once

#include <string>

#include "platform/core/component.h"

class GoalText : public tl::Component {
public:
    // Shown after the goal, on its own line.
    std::string closing;

    void OnEnable() override;

    struct Goal {
        int fish = 0;
        int seconds = 0;
        bool wrongFish = false;  // fish of other colours end the level
        bool bonusFish = false;  // golden fish swim here and do not count
    };
    static std::string Compose(const Goal& goal);
    // The goal of the level as the set-up left it, from the level clock, the target
    // and the colour-tagged fish that are awake.
    Goal current() const;
};
