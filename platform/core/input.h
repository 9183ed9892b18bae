// Input by name: axes ("Horizontal", "Mouse X"), buttons ("Jump") and keys
// ("space", "escape", "mouse 1"). Backends (the window, the script driver) only report
// states; the frame loop turns them into down/up edges once a frame.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tl {

class Input {
public:
    // Backend side.
    void setKey(const std::string& key, bool held);
    void setAxis(const std::string& axis, float value) { axes_[axis] = value; }
    // Adds to an axis for this frame only (mouse motion).
    void addAxisDelta(const std::string& axis, float delta) { deltas_[axis] += delta; }
    void bindButton(const std::string& button, const std::string& key) { buttons_[button] = key; }
    // The window reports whether the mouse pointer is captured by the game.
    void setPointerLocked(bool locked) { pointerLocked_ = locked; }
    // Called by the frame loop after the frame's callbacks: edges and deltas end.
    void endFrame();
    void releaseAll();

    /// The axes the backends report: "Horizontal", "Vertical", "Mouse X", "Mouse Y".
    static bool IsAxisName(const std::string& axis);

    // Game side.
    float GetAxis(const std::string& axis) const;
    float GetAxisRaw(const std::string& axis) const { return GetAxis(axis); }
    bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
    bool GetKeyDown(const std::string& key) const { return pressed_.count(key) > 0; }
    bool GetKeyUp(const std::string& key) const { return released_.count(key) > 0; }
    // Some key went down or up this frame.
    bool anyKeyEdge() const { return !pressed_.empty() || !released_.empty(); }
    bool GetButton(const std::string& button) const { return GetKey(keyOf(button)); }
    bool GetButtonDown(const std::string& button) const { return GetKeyDown(keyOf(button)); }
    bool GetButtonUp(const std::string& button) const { return GetKeyUp(keyOf(button)); }
    bool GetMouseButton(int n) const { return GetKey("mouse " + std::to_string(n)); }
    bool GetMouseButtonDown(int n) const { return GetKeyDown("mouse " + std::to_string(n)); }
    bool pointerLocked() const { return pointerLocked_; }

private:
    std::string keyOf(const std::string& button) const;
    std::unordered_map<std::string, float> axes_;
    std::unordered_map<std::string, float> deltas_;
    std::unordered_map<std::string, std::string> buttons_{
        {"Jump", "space"}, {"Fire1", "mouse 0"}, {"Cancel", "escape"}};
    std::unordered_set<std::string> held_, pressed_, released_;
    bool pointerLocked_ = false;
};

}  // namespace tl
