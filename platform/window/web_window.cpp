// The window in a page: the canvas "#canvas" with a WebGL2 context, filled to the
// page at the device's pixel ratio, and the HTML5 events of mouse, fingers, keys,
// gamepads and the page's visibility. Between frames the program waits for the
// browser's next animation frame (the build runs under Asyncify), so the game's
// own loop and the driver's stay as they are on the desktop. The browser's events
// arrive while the program waits; they are only queued then, and pump() hands them
// to the game on its own stack, as a desktop's event queue would.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/finger_ids.h"
#include "platform/input/input_bindings.h"
#include "platform/render/gl_renderer.h"
#include "platform/ui/pointer_tracker.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_screen.h"
#include "platform/window/detail/dom_key_names.h"
#include "platform/window/window.h"

// Resolves at the browser's next animation frame: the page draws what was rendered.
// clang-format off
EM_ASYNC_JS(void, tl_web_next_frame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});
// clang-format on

// Copies the data folder to IndexedDB (the page's pre-js mounted it there).
EM_JS(void, tl_web_persist, (), {
    if (Module['tlPersist']) Module['tlPersist']();
});

// The text arrives as an address in the program's memory, which UTF8ToString turns into a
// JavaScript string.
EM_JS(void, tl_web_title, (const char* text), { document.title = UTF8ToString(text); });

namespace tl {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kMousePointer = 0;
constexpr float kStickDeadZone = 0.2f;
constexpr float kLongestLookStep = 0.1f;  // seconds of stick look one pump may add

// The standard gamepad's buttons by the numbers the bindings use for controllers.
int ControllerButton(int standard) {
    // Left is the number in the browser's standard layout, right the one SDL uses: start is 9
    // there and 6 here, d-pad up 12 and 11. Buttons that are not listed, such as the triggers 6
    // and 7, give -1 and are passed over by pollGamepads().
    static const std::map<int, int> kButtons = {{0, 0},   {1, 1},   {2, 2},   {3, 3},
                                                {8, 4},   {9, 6},   {4, 9},   {5, 10},
                                                {12, 11}, {13, 12}, {14, 13}, {15, 14}};
    auto it = kButtons.find(standard);
    return it == kButtons.end() ? -1 : it->second;
}

// The browser already reports -1 to 1, so the value is only cut: 0.15 gives 0, 0.25 stays 0.25.
float StickValue(double raw) {
    const float v = static_cast<float>(raw);
    return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

// Holds the window's state and the browser's callbacks. The callbacks read the ratio and append to
// the queue, and pump() does the rest by applying what was queued. Its address is handed to the
// browser as user data, so it must not move or die while the listeners are set.
struct Window::Impl {
    // A copy of what a callback saw, since the browser's own record is good only during the call.
    // The kind decides which fields count; Resize uses none of them.
    struct Event {
        enum class Kind { Pointer, Button, Finger, Key, Focus, Resize };
        Kind kind = Kind::Pointer;
        PointerEvent::Kind phase = PointerEvent::Kind::Down;  // Pointer and Finger
        long id = 0;                                          // a finger's identifier
        Vec2 pixel{0.0f};
        std::string name;  // Button and Key
        bool on = false;   // Button, Key and Focus
    };

    explicit Impl(Engine& engine)
        : engine(engine), bindings(engine.service<InputBindings>()), pointers(engine.input) {}

    void updateSizes();
    void apply(const Event& e);
    // "mouse 0" stays held until the left button and the last finger are both up.
    void updateMouse0() { bindings.setPhysical("mouse 0", mouseLeft || !fingers.empty()); }
    void focus(bool on);
    void pollGamepads(float sinceLastPump);
    void persistIfCommitted();

    static Impl& Of(void* user);
    static void Listen(Impl* w);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user);
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user);
    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user);
    // A resize, a turn of the device and a change of full screen all mean the same:
    // measure the canvas again.
    template <typename EventData>
    static EM_BOOL OnResize(int, const EventData*, void* user);

    Engine& engine;
    InputBindings& bindings;
    PointerTracker pointers;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    double ratio = 1;  // canvas pixels per CSS pixel
    Vec2 drawable{1280.0f, 720.0f};
    double lastTime = 0;
    // In milliseconds; 0 means no pump has run yet, and lastTime marks the first frame the same
    // way.
    double lastPump = 0;
    FingerIds fingers;  // by the touch identifier
    bool mouseLeft = false;
    // Starts true, so a focus event that arrives first with "on" changes nothing.
    bool focused = true;
    // The buttons held at the last poll, by the bindings' numbers, kept to tell new presses and
    // releases apart.
    std::map<int, bool> padButtons;
    Vec2 stick{0.0f}, lookStick{0.0f};
    float lastHorizontal = 0, lastVertical = 0;
    float stickLook = 40.0f;
    uint64_t persisted = 0;  // the store's commits already copied to IndexedDB
    std::vector<Event> queue;
};

// Runs from pump() only, one queued event at a time in the order they came, so a press and release
// between two frames both reach the game.
void Window::Impl::apply(const Event& e) {
    using K = PointerEvent::Kind;
    switch (e.kind) {
        case Event::Kind::Pointer:
            if (e.phase == K::Move) pointers.move(kMousePointer, e.pixel);
            if (e.phase == K::Down) pointers.down(kMousePointer, e.pixel);
            if (e.phase == K::Up) pointers.up(kMousePointer, e.pixel);
            // A move says nothing about the button, so only a press or a release touches "mouse
            // 0".
            if (e.phase != K::Move) {
                mouseLeft = e.phase == K::Down;
                updateMouse0();
            }
            break;
        case Event::Kind::Button:
        case Event::Kind::Key:
            bindings.setPhysical(e.name, e.on);
            break;
        case Event::Kind::Finger: {
            // The flag is true only for a press. A finger that gets a negative id is ignored.
            const int id = fingers.id(e.id, e.phase == K::Down);
            if (id < 0) break;
            if (e.phase == K::Down) pointers.down(id, e.pixel);
            if (e.phase == K::Move) pointers.move(id, e.pixel);
            if (e.phase == K::Up) {
                pointers.up(id, e.pixel);
                // Given back after up() has used the id, and before updateMouse0() asks whether a
                // finger is left.
                fingers.release(e.id);
            }
            updateMouse0();
            break;
        }
        case Event::Kind::Focus:
            focus(e.on);
            break;
        case Event::Kind::Resize:
            updateSizes();
            break;
    }
}

// Sets the canvas's pixel buffer from its size on the page: 800 by 600 CSS pixels at a ratio of
// 1.5 give 1200 by 900. The pointer callbacks use the same ratio, and present() and the interface
// take the same drawable size.
void Window::Impl::updateSizes() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    ratio = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    const int w = std::max(static_cast<int>(cssW * ratio), UiScreen::kMinSide);
    const int h = std::max(static_cast<int>(cssH * ratio), UiScreen::kMinSide);
    // Setting the size also clears a canvas, so it stays blank until the next frame is rendered.
    emscripten_set_canvas_element_size(kCanvas, w, h);
    drawable = Vec2(static_cast<float>(w), static_cast<float>(h));
    engine.service<UiScreen>().size = drawable;
}

// Leaving a page can bring both a blur and a visibility change; the first one does the work and
// the second returns at once.
void Window::Impl::focus(bool on) {
    if (on == focused) return;
    focused = on;
    if (!on) {
        pointers.releaseAll();
        fingers.clear();
        mouseLeft = false;
        stick = lookStick = Vec2(0.0f);
        bindings.releaseAll();
        engine.input.releaseAll();
        // Zeroed with the rest, so an axis still held at the next pump differs from these and is
        // written again.
        lastHorizontal = lastVertical = 0;
    }
    engine.setFocus(on);
    // A hidden page may never come back: what the game holds is written now.
    if (!on) {
        // The flush comes first, so that a commit it makes is already counted when
        // persistIfCommitted() compares.
        engine.prefs.flush();
        persistIfCommitted();
    }
}

// Starts a copy only when the commit count has moved since the last one, which makes it cheap
// enough for present() to call each frame. The copy is not waited for: persisted counts commits
// handed over, not commits known to be stored.
void Window::Impl::persistIfCommitted() {
    if (engine.prefs.commits() == persisted) return;
    persisted = engine.prefs.commits();
    tl_web_persist();
}

// The browser sends no events for pad buttons, so each pump compares what is held now with what
// was held before. All pads act as one: their buttons are merged and their sticks added up.
void Window::Impl::pollGamepads(float sinceLastPump) {
    // The sample has to be taken before the pad count and states are asked for. Without one, the
    // earlier state stays as it is.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    stick = lookStick = Vec2(0.0f);
    std::map<int, bool> held;
    for (int i = 0, n = emscripten_get_num_gamepads(); i < n; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS) continue;
        // A pad that is gone adds nothing to the held buttons, so those it held are released
        // below.
        if (!pad.connected) continue;
        for (int b = 0; b < pad.numButtons; ++b) {
            const int button = ControllerButton(b);
            if (button >= 0 && pad.digitalButton[b]) held[button] = true;
        }
        // The browser's stick axes have down +; the game's forward and up +.
        if (pad.numAxes >= 2) stick += Vec2(StickValue(pad.axis[0]), -StickValue(pad.axis[1]));
        // Pads with only two axes move but do not look. Two pads together can pass 1; pump()
        // clamps the movement sum.
        if (pad.numAxes >= 4) lookStick += Vec2(StickValue(pad.axis[2]), -StickValue(pad.axis[3]));
    }
    // With 0 and 1 held before and 1 and 2 now, this releases 0, the next loop presses 2, and 1 is
    // left alone.
    for (const auto& [button, was] : padButtons)
        if (was && !held.count(button))
            bindings.setPhysical("joystick button " + std::to_string(button), false);
    for (const auto& [button, now] : held)
        if (!padButtons.count(button))
            bindings.setPhysical("joystick button " + std::to_string(button), true);
    padButtons = held;
    // The cap limits what one long gap can add: at 40 units a second, a two-second wait turns the
    // view 4 units, not 80.
    const Vec2 look = lookStick * std::clamp(sinceLastPump, 0.0f, kLongestLookStep) * stickLook;
    if (look.x != 0.0f) engine.input.addAxisDelta("Mouse X", look.x);
    if (look.y != 0.0f) engine.input.addAxisDelta("Mouse Y", look.y);
}

Window::Impl& Window::Impl::Of(void* user) {
    return *static_cast<Window::Impl*>(user);
}

// Serves press, release and move. The position is turned from CSS pixels to canvas pixels on
// arrival, with the ratio of that moment: 100 at a ratio of 2 is queued as 200. Moves and the left
// button keep the record's default kind, Pointer.
EM_BOOL Window::Impl::OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    Window::Impl& w = Of(user);
    const Vec2 p = Vec2(static_cast<float>(e->targetX), static_cast<float>(e->targetY)) *
                   static_cast<float>(w.ratio);
    Event ev;
    ev.pixel = p;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        ev.phase = PointerEvent::Kind::Move;
    } else if (e->button != 0) {
        // The DOM's buttons: 0 left, 1 middle, 2 right; the bindings': 0 left, 1 right.
        const int name = e->button == 1 ? 2 : e->button == 2 ? 1 : e->button;
        ev.kind = Event::Kind::Button;
        ev.name = "mouse " + std::to_string(name);
        ev.on = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    } else {
        ev.phase =
            type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
    }
    w.queue.push_back(std::move(ev));
    // True tells the browser the event is used up, which stops its default action.
    return EM_TRUE;
}

EM_BOOL Window::Impl::OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    Window::Impl& w = Of(user);
    // What is neither a start nor a move is an end or a cancel. Both count as a release, so a
    // touch the system takes over does not stay pressed.
    const PointerEvent::Kind phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerEvent::Kind::Down
                                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerEvent::Kind::Move
                                                                          : PointerEvent::Kind::Up;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are merely resting; only those this event is about are
        // queued, one record each.
        if (!t.isChanged) continue;
        Event ev;
        ev.kind = Event::Kind::Finger;
        ev.phase = phase;
        ev.id = t.identifier;
        ev.pixel = Vec2(static_cast<float>(t.targetX), static_cast<float>(t.targetY)) *
                   static_cast<float>(w.ratio);
        w.queue.push_back(std::move(ev));
    }
    return EM_TRUE;  // no mouse events made up from the fingers
}

// Returning false leaves the key to the browser, as happens for keys without a name. Returning
// true keeps the page from acting on it, such as scrolling on space.
EM_BOOL Window::Impl::OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    Window::Impl& w = Of(user);
    const std::string name = detail::DomKeyName(e->code);
    if (name.empty()) return EM_FALSE;
    // The browser's own shortcuts stay the browser's.
    if (e->ctrlKey || e->metaKey) return EM_FALSE;
    if (name == "f11" && type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // Full screen must be asked for inside the key's own event.
        EmscriptenFullscreenChangeEvent s;
        emscripten_get_fullscreen_status(&s);
        // The 0 means do not put the request off: the code is already inside a key event. The
        // change then arrives through OnResize(), which has the canvas measured again.
        s.isFullscreen ? emscripten_exit_fullscreen() : emscripten_request_fullscreen(kCanvas, 0);
        return EM_TRUE;
    }
    // Repeats are not queued, yet still return true below, so holding a key does not set the page
    // scrolling.
    if (!e->repeat) {
        Event ev;
        ev.kind = Event::Kind::Key;
        ev.name = name;
        ev.on = type == EMSCRIPTEN_EVENT_KEYDOWN;
        w.queue.push_back(std::move(ev));
    }
    return EM_TRUE;
}

// A hidden page counts as one that lost the focus, which also triggers the saving in focus().
EM_BOOL Window::Impl::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Event ev;
    ev.kind = Event::Kind::Focus;
    ev.on = !e->hidden;
    Of(user).queue.push_back(std::move(ev));
    return EM_FALSE;
}

EM_BOOL Window::Impl::OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    Event ev;
    ev.kind = Event::Kind::Focus;
    ev.on = type == EMSCRIPTEN_EVENT_FOCUS;
    Of(user).queue.push_back(std::move(ev));
    return EM_FALSE;
}

// A template because each of the three listeners wants a callback with its own event type, though
// none of the data is read.
template <typename EventData>
EM_BOOL Window::Impl::OnResize(int, const EventData*, void* user) {
    Event ev;
    ev.kind = Event::Kind::Resize;
    Of(user).queue.push_back(std::move(ev));
    return EM_FALSE;
}

// Registers the callbacks with w as their user data. Mouse presses and moves count on the canvas,
// but releases are heard on the whole window, so a drag that ends outside the canvas does not
// leave the button held. Keys are heard there too, so the canvas needs no keyboard focus.
void Window::Impl::Listen(Window::Impl* w) {
    emscripten_set_mousedown_callback(kCanvas, w, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, w, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, w, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, w, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, w, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, w, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(w, EM_TRUE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE, OnFocus);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, w, EM_TRUE,
                                   OnResize<EmscriptenUiEvent>);
    emscripten_set_orientationchange_callback(w, EM_TRUE,
                                              OnResize<EmscriptenOrientationChangeEvent>);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, w, EM_TRUE,
                                             OnResize<EmscriptenFullscreenChangeEvent>);
}

Window::Window(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {}

// On failure returns null with error filled in, and the unique_ptr destroys what was built so far.
std::unique_ptr<Window> Window::Create(Engine& engine, std::string& error) {
    std::unique_ptr<Window> w(new Window(engine));
    Impl& m = *w->impl_;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_FALSE;
    attrs.alpha = EM_FALSE;
    // Screenshots and tests read the canvas after the frame was shown.
    attrs.preserveDrawingBuffer = EM_TRUE;
    m.context = emscripten_webgl_create_context(kCanvas, &attrs);
    // Emscripten reports failure as zero or a negative handle; the destructor makes the same test.
    if (m.context <= 0) {
        error = "this browser has no WebGL2";
        return nullptr;
    }
    // The renderer makes its GL objects in the current context, so this has to come before
    // GlRenderer::Create().
    emscripten_webgl_make_context_current(m.context);
    m.updateSizes();
    w->renderer_ = GlRenderer::Create(engine, error);
    if (!w->renderer_) return nullptr;
    const Settings& s = engine.settings;
    m.pointers.setLookScale(s.getFloat("input.lookScale", 0.1f));
    m.stickLook = s.getFloat("input.stickLook", 40.0f);
    UiEventSystem& ui = engine.service<UiEventSystem>();
    w->setPointerSink({[&ui](const PointerEvent& e) { ui.onPointer(e); },
                       [&ui](int id) { return ui.pointerStartedOnUi(id); }});
    // Set last, once the steps that can fail are done. The address stays good when the Window
    // pointer is handed on, because Impl has its own allocation.
    Impl::Listen(&m);
    tl_web_title("Tightline");
    return w;
}

// The listeners go first, since they hold the address of Impl. The renderer's GL objects follow
// while their context still exists, and the context goes last.
Window::~Window() {
    emscripten_html5_remove_all_event_listeners();
    if (renderer_) renderer_->release();
    if (impl_->context > 0) emscripten_webgl_destroy_context(impl_->context);
}

void Window::setPointerSink(PointerSink sink) {
    impl_->pointers.setSink(std::move(sink));
}

// The size from the last updateSizes(), not a fresh measurement, so it agrees with the canvas
// buffer until a queued resize is applied.
Vec2 Window::drawableSize() const {
    return impl_->drawable;
}

Vec2 Window::pixelsPerPoint() const {
    return Vec2(static_cast<float>(impl_->ratio));
}

bool Window::fullscreen() const {
    EmscriptenFullscreenChangeEvent s;
    emscripten_get_fullscreen_status(&s);
    return s.isFullscreen;
}

// The 1 lets the request wait for such a moment; leaving full screen needs none. So fullscreen()
// can still be false right after setFullscreen(true).
void Window::setFullscreen(bool on) {
    // Browsers grant full screen only inside a press or key: it waits for the next one.
    on ? emscripten_request_fullscreen(kCanvas, 1) : emscripten_exit_fullscreen();
}

bool Window::pump() {
    Impl& m = *impl_;
    std::vector<Impl::Event> events;
    // The queue is emptied in one step, so the loop walks a list that no callback can lengthen.
    events.swap(m.queue);
    for (const Impl::Event& e : events) m.apply(e);
    const double now = emscripten_get_now();
    // The clock counts milliseconds, the look speed seconds. The first pump passes 0 and adds no
    // stick look.
    const float since = m.lastPump == 0 ? 0.0f : static_cast<float>((now - m.lastPump) / 1000.0);
    m.lastPump = now;
    // After the events and before the axes: the sticks it reads are added to the movement keys
    // below.
    m.pollGamepads(since);
    const Input& in = engine_.input;
    // Reads bound action names, after the queued keys were applied. Both held give 0.
    auto axis = [&in](const char* minus, const char* plus) {
        return (in.GetKey(plus) ? 1.0f : 0.0f) - (in.GetKey(minus) ? 1.0f : 0.0f);
    };
    // Summed, then clamped: a key at 1 and the stick at 0.5 give 1, a key against a stick at -0.4
    // gives 0.6.
    const float h = std::clamp(axis("MoveLeft", "MoveRight") + m.stick.x, -1.0f, 1.0f);
    const float v = std::clamp(axis("MoveBackward", "MoveForward") + m.stick.y, -1.0f, 1.0f);
    // Only changes are written, so a scripted axis is not overwritten every frame.
    if (h != m.lastHorizontal) engine_.input.setAxis("Horizontal", h);
    if (v != m.lastVertical) engine_.input.setAxis("Vertical", v);
    m.lastHorizontal = h;
    m.lastVertical = v;
    return !engine_.quitRequested();
}

// Returns 1/60 second for the first frame and the true gap after that. Nothing caps it: browsers
// pause animation frames on a hidden page, so ten seconds away can come back as a step of 10.
float Window::frameDelta() {
    const double now = emscripten_get_now();
    const bool first = impl_->lastTime == 0;
    const double dt = first ? 1.0 / 60.0 : (now - impl_->lastTime) / 1000.0;
    impl_->lastTime = now;
    return static_cast<float>(dt);
}

// Renders, starts a copy of newly committed data if there is any, then waits for the browser.
// Callbacks get their turn during that wait, and what they queue is applied by the next pump().
void Window::present() {
    Impl& m = *impl_;
    renderer_->render(static_cast<int>(m.drawable.x), static_cast<int>(m.drawable.y));
    m.persistIfCommitted();
    tl_web_next_frame();
}

}  // namespace tl
