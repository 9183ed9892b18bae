/*
 * Writes the level's goal into the text component beside it whenever the object is enabled.
 * OnEnable has current gather the figures and Compose word them, then adds the closing line if
 * there is one. The fish total and the clock must be set before that, as the text is not refreshed
 * afterwards.
 */
#include "game/level/goal_text.h"

#include <cmath>

#include "game/fishing/fish_rules.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

TL_REGISTER_COMPONENT(GoalText) {
    c.field("closing", &GoalText::closing);
}

std::string GoalText::Compose(const Goal& g) {
    std::string s =
        "Land " + std::to_string(g.fish) + " fish in " + std::to_string(g.seconds) + " seconds.";
    if (g.wrongFish) s += "\nOnly blue fish count: any other colour ends the level.";
    if (g.bonusFish) s += "\nGolden fish do not count towards it.";
    return s;
}

GoalText::Goal GoalText::current() const {
    Goal g;
    g.fish = GameConstants::TotalEnemy;
    // Rounds to the nearest second, so a clock at 59.98 still reads 60 rather than 59.
    g.seconds = static_cast<int>(std::lround(GameManager::time));
    // Tagged fish are judged only in the colour levels; elsewhere they are plain fish.
    const int mode = GameConstants::currentModeNumber, level = GameConstants::currentLevelNumber;
    if (!FishRules::IsColourLevel(mode, level)) return g;
    // One tagged fish is enough to set a flag, and later fish cannot clear it.
    for (tl::Component* c : engine().findComponents("CheckFish")) {
        const tl::GameObject& fish = c->gameObject();
        g.wrongFish = g.wrongFish || fish.CompareTag(FishRules::kWrongTag);
        g.bonusFish = g.bonusFish || fish.CompareTag(FishRules::kBonusTag);
    }
    return g;
}

void GoalText::OnEnable() {
    tl::Text* text = gameObject().GetComponent<tl::Text>();
    if (!text) return;
    text->text = Compose(current());
    if (!closing.empty()) text->text += "\n" + closing;
}
