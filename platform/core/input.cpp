/*
 * Turns reported key states into held keys and edges: setKey records an edge only when the state
 * differs from held_, and endFrame drops edges and deltas while held keys and axis values stay.
 */
#include "platform/core/input.h"

namespace tl {

void Input::setKey(const std::string& key, bool held) {
    bool was = held_.count(key) > 0;
    if (held && !was) {
        held_.insert(key);
        pressed_.insert(key);
    } else if (!held && was) {
        held_.erase(key);
        released_.insert(key);
    }
}

bool Input::IsAxisName(const std::string& axis) {
    return axis == "Horizontal" || axis == "Vertical" || axis == "Mouse X" || axis == "Mouse Y";
}

void Input::endFrame() {
    pressed_.clear();
    released_.clear();
    deltas_.clear();
}

// Held keys get a release edge that lasts until endFrame; cleared axes read as 0 in GetAxis.
void Input::releaseAll() {
    for (auto& k : held_) released_.insert(k);
    held_.clear();
    axes_.clear();
}

float Input::GetAxis(const std::string& axis) const {
    float v = 0;
    if (auto it = axes_.find(axis); it != axes_.end()) v += it->second;
    if (auto it = deltas_.find(axis); it != deltas_.end()) v += it->second;
    return v;
}

std::string Input::keyOf(const std::string& button) const {
    auto it = buttons_.find(button);
    return it == buttons_.end() ? button : it->second;
}

}  // namespace tl
