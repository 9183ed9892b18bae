// The driver's pointers: `tap X Y`, `touch ID down|move|up`, `click PATH`. Taps and
// touches go through the interface's own hit test, as the window's mouse and fingers
// do, so a panel left on top takes the press exactly as it would from a player.
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/driver/driver.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_screen.h"

namespace tl {

namespace {

// Apart from the window's pointers (the mouse 0, fingers from 1), so a script run in a
// window does not lift the player's finger.
constexpr int kTapPointer = 200;
constexpr int kFirstTouchPointer = 300;
constexpr int kMaxTouchId = 99;

}  // namespace

void Driver::initPointers() {
    UiEventSystem& ui = engine_.service<UiEventSystem>();
    pointers_.setSink({[&ui](const PointerEvent& e) { ui.onPointer(e); },
                       [&ui](int id) { return ui.pointerStartedOnUi(id); }});
    pointers_.setLookScale(engine_.settings.getFloat("input.lookScale", 0.1f));
}

bool Driver::NamesPath(const std::vector<ScriptWord>& words) {
    // A field is Class.field; a path has a slash or, for a root object, no dot.
    if (words.size() != 2 || words[1].quoted) return false;
    const std::string& name = words[1].text;
    return name.find('/') != std::string::npos || name.find('.') == std::string::npos;
}

std::optional<Driver::Failure> Driver::pointerCommand(const ScriptCommand& cmd) {
    const std::string& verb = cmd.words[0].text;
    if (verb == "tap") return tap(cmd);
    if (verb == "touch") return touch(cmd);
    return clickPath(cmd.words[1].text);
}

// Words at..at+1 as a point of the screen, turned into interface pixels.
std::optional<Driver::Failure> Driver::screenPixel(const ScriptCommand& cmd, size_t at,
                                                   Vec2& pixel) {
    Vec2 point;
    for (size_t i = 0; i < 2; ++i) {
        auto v = ParseValue(cmd.words[at + i]);
        if (!v || (v->kind != ScriptValue::Kind::Int && v->kind != ScriptValue::Kind::Float) ||
            !std::isfinite(v->f))
            return Failure{kScriptError, "\"" + cmd.words[at + i].text + "\" is not a number"};
        point[static_cast<int>(i)] = static_cast<float>(v->f);
    }
    const Vec2 perPoint = hooks_.pixelsPerPoint ? hooks_.pixelsPerPoint() : Vec2(1.0f);
    const Vec2 screen = engine_.service<UiScreen>().size / perPoint;
    if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y)
        return Failure{kScriptError, "point off the " + std::to_string(std::lround(screen.x)) +
                                         "x" + std::to_string(std::lround(screen.y)) + " screen"};
    pixel = point * perPoint;
    return std::nullopt;
}

std::optional<Driver::Failure> Driver::tap(const ScriptCommand& cmd) {
    if (cmd.words.size() != 3) return Failure{kScriptError, "tap X Y"};
    Vec2 pixel;
    if (auto f = screenPixel(cmd, 1, pixel)) return f;
    pointers_.down(kTapPointer, pixel);
    pointers_.up(kTapPointer, pixel);
    return std::nullopt;
}

std::optional<Driver::Failure> Driver::touch(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    constexpr const char* kUsage = "touch ID down X Y, touch ID move X Y or touch ID up";
    if (w.size() < 3) return Failure{kScriptError, kUsage};
    auto id = ParseValue(w[1]);
    if (!id || id->kind != ScriptValue::Kind::Int || id->i < 0 || id->i > kMaxTouchId)
        return Failure{kScriptError,
                       "a finger's ID is a whole number from 0 to " + std::to_string(kMaxTouchId)};
    const int pointer = kFirstTouchPointer + static_cast<int>(id->i);
    const std::string& what = w[2].text;
    const std::string finger = "finger " + std::to_string(id->i);
    if (what == "up") {
        if (w.size() != 3) return Failure{kScriptError, kUsage};
        if (!pointers_.up(pointer)) return Failure{kScriptError, finger + " is not down"};
        return std::nullopt;
    }
    if ((what != "down" && what != "move") || w.size() != 5) return Failure{kScriptError, kUsage};
    Vec2 pixel;
    if (auto f = screenPixel(cmd, 3, pixel)) return f;
    const bool isDown = pointers_.isDown(pointer);
    if (what == "down") {
        if (isDown) return Failure{kScriptError, finger + " is already down"};
        pointers_.down(pointer, pixel);
    } else {
        if (!isDown) return Failure{kScriptError, finger + " is not down"};
        pointers_.move(pointer, pixel);
    }
    return std::nullopt;
}

std::optional<Driver::Failure> Driver::clickPath(const std::string& path) {
    for (Scene* s : engine_.loadedScenes()) {
        GameObject* go = s->find(path);
        if (!go) continue;
        Button* b = go->GetComponent<Button>();
        if (!b) return Failure{kScriptError, path + " has no button"};
        return pressButton("click", b);
    }
    return Failure{kScriptError, "no object at " + path};
}

}  // namespace tl
