// Where focus goes when the player steers the interface with keys or a controller:
// the buttons that can take focus (pressable, on screen, not covered by another
// element, with no key of their own: keyed buttons are pressed by their key) and the
// nearest one in a direction.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace tl {

class Button;
class Engine;

struct FocusTarget {
    Button* button = nullptr;
    UiRect pixels;   // where it is on the window
    int panel = -1;  // draw order of the nearest element round it that catches pointers
};

/// The top-most panel's targets first (the one drawn last: a dialog over a menu), each
/// panel's in reading order: top to bottom, then left to right.
std::vector<FocusTarget> FocusTargets(const Engine& engine, Vec2 screenPixels);
/// The button is still one of FocusTargets() (without gathering them all).
bool CanTakeFocus(const Engine& engine, Vec2 screenPixels, const Button& button);
/// The target nearest `from` in `direction` (window pixels, y down); null when
/// nothing lies that way.
const FocusTarget* NextFocus(const std::vector<FocusTarget>& targets, const UiRect& from,
                             Vec2 direction);

}  // namespace tl
