/*
 * Moves the interface scale along four fixed steps and writes it as a percentage. No position is
 * kept here: each press reads the scale from UiScreen, finds the nearest step and moves on from
 * there.
 */
#include "game/menu/ui_scale_control.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_screen.h"

namespace {
constexpr std::array<float, 4> kSteps = {0.75f, 1.0f, 1.25f, 1.5f};

// The step nearest the scale in use (a setting may hold any value in range).
int NearestStep(float scale) {
    int best = 0;
    // The strict comparison keeps the lower step on a tie: 0.875 gives 0.75.
    for (int i = 1; i < static_cast<int>(kSteps.size()); ++i)
        if (std::abs(kSteps[i] - scale) < std::abs(kSteps[best] - scale)) best = i;
    return best;
}
}  // namespace

void UiScaleControl::step(int direction) {
    tl::UiScreen& screen = engine().service<tl::UiScreen>();
    const int last = static_cast<int>(kSteps.size()) - 1;
    // From 1.1, Larger starts at 1.0 and lands on 1.25; at 1.5 the clamp keeps it there.
    const int next = std::clamp(NearestStep(screen.scale()) + direction, 0, last);
    screen.setScale(kSteps[static_cast<size_t>(next)]);
    show();
}

void UiScaleControl::show() {
    if (!label) return;
    const float scale = engine().service<tl::UiScreen>().scale();
    // Rounding keeps a product just under a whole number from losing one percent.
    label->text = std::to_string(static_cast<int>(std::lround(scale * 100))) + "%";
}

TL_REGISTER_COMPONENT(UiScaleControl) {
    c.field("label", &UiScaleControl::label);
    c.op("Smaller", &UiScaleControl::Smaller);
    c.op("Larger", &UiScaleControl::Larger);
}
