/*
 * Opens an SDL window with an OpenGL context, passes its events to the engine and shows the
 * rendered frames. Create() builds in a fixed order (video, GL attributes, window, context,
 * renderer, hooks into Haptics and UiEventSystem); when a step it checks fails it returns null,
 * and the destructor undoes what was reached. The drawable size is cached in Impl, and
 * updateSizes() refreshes it after creation, resize events and full-screen switches. Input
 * scaling, UiScreen and present() all take that cached value, so they agree on one size.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/core/engine.h"
#include "platform/input/haptics.h"
#include "platform/render/gl_renderer.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_screen.h"
#include "platform/window/detail/drawable_readback.h"
#include "platform/window/detail/sdl_input.h"
#include "platform/window/window_size.h"

namespace tl {

namespace {

constexpr const char* kNoDisplay = "no display: run with --headless or set DISPLAY";

// SDL falls back to its offscreen driver when no display answers; that only counts as a
// display when it was asked for by name (tests, benchmarks).
bool OnlyFallbackDriver() {
    // The driver is only known once video is initialised; before that SDL returns null, which
    // counts as no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string d = driver;
    if (d != "offscreen" && d != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=offscreen the offscreen driver is accepted; with the variable unset,
    // the same driver is refused.
    return !asked || d != asked;
}

}  // namespace

struct Window::Impl {
    explicit Impl(Engine& engine) : input(engine) {}
    detail::SdlInput input;
    // Keyed by joystick instance id, because a removal event carries that id while an added event
    // carries a device index.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    // Zero until the first updateSizes().
    Vec2 drawable{0.0f};
    // Full screen made by hand, as no window manager carried out the request; the
    // window's place and size to go back to.
    bool coveredByHand = false;
    SDL_Rect windowed{};

    // Sends the pulse to every open pad and returns true if at least one took it. The strengths
    // must lie within 0 to 1 to fit 16 bits: 0.5 becomes 32767.
    bool rumble(const Haptics::Pulse& p) {
        bool reached = false;
        for (auto& [id, pad] : controllers)
            reached |= SDL_GameControllerRumble(pad, static_cast<Uint16>(p.low * 0xFFFF),
                                                static_cast<Uint16>(p.high * 0xFFFF),
                                                static_cast<Uint32>(p.ms)) == 0;
        return reached;
    }
};

Window::Window(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(engine)) {}

// The half-built window is held by the unique_ptr, so each early return runs the destructor, which
// copes with a null window, context or renderer.
std::unique_ptr<Window> Window::Create(Engine& engine, std::string& error) {
    std::unique_ptr<Window> w(new Window(engine));
    // Stops SDL from making mouse events out of touches and touches out of the mouse; otherwise
    // one press would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            error = std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
            return nullptr;
        }
        // Set only when the video subsystem was started here, so the destructor leaves running
        // what another owner started.
        w->ownsVideo_ = true;
    }
    // Initialisation can succeed without a real display, so the chosen driver is checked as well.
    if (OnlyFallbackDriver()) {
        error = kNoDisplay;
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const Settings& s = engine.settings;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const WindowSize size = WindowSize::FromSettings(s, engine.log());
    w->window_ = SDL_CreateWindow("Tightline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.width, size.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval and the renderer's GL calls act on the current context, so this comes
    // before them.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(s.getBool("window.vsync", true) ? 1 : 0);
    w->renderer_ = GlRenderer::Create(engine, error);
    if (!w->renderer_) return nullptr;

    w->impl_->input.setLookScale(s.getFloat("input.lookScale", 0.1f));
    // The callback holds a bare pointer to Impl, which is why the destructor takes it back before
    // Impl goes.
    engine.service<Haptics>().setDevice(
        [impl = w->impl_.get()](const Haptics::Pulse& p) { return impl->rumble(p); });
    UiEventSystem& ui = engine.service<UiEventSystem>();
    w->setPointerSink({[&ui](const PointerEvent& e) { ui.onPointer(e); },
                       [&ui](int id) { return ui.pointerStartedOnUi(id); }});
    // The windowed sizes are set first; setFullscreen() measures again if it switches.
    w->updateSizes();
    if (s.getBool("window.fullscreen")) w->setFullscreen(true);
    return w;
}

Window::~Window() {
    // Detached first, as the callback walks the controllers closed on the next line. The service
    // is looked up with findService() because it may be absent.
    if (auto* haptics = engine_.findService<Haptics>()) haptics->setDevice({});
    for (auto& [id, pad] : impl_->controllers) SDL_GameControllerClose(pad);
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        if (renderer_) renderer_->release();  // GL objects go while their context lives
        SDL_GL_DeleteContext(context_);
    }
    // The window goes after the context made for it, and the video subsystem last of all.
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void Window::setPointerSink(PointerSink sink) {
    impl_->input.setPointerSink(std::move(sink));
}

Vec2 Window::drawableSize() const {
    return impl_->drawable;
}

// What the display server holds where it can be asked, else what SDL reports.
Vec2 Window::measureDrawable() const {
    if (auto real = detail::ReadBackDrawableSize(window_)) return *real;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::pixelsPerPoint() const {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &pw, &ph);
    // A 2560x1440 drawable on a 1280x720 window gives 2 for each axis. A side of zero gives 1
    // instead of a division by zero.
    return pw > 0 && ph > 0 ? drawableSize() / Vec2(pw, ph) : Vec2(1.0f);
}

void Window::updateSizes() {
    // Stored before pixelsPerPoint() is called, since that reads the cached value through
    // drawableSize().
    impl_->drawable = measureDrawable();
    const Vec2 drawable = impl_->drawable;
    impl_->input.setScale(pixelsPerPoint(), drawable);
    engine_.service<UiScreen>().size = drawable;
}

bool Window::fullscreen() const {
    // A window covered by hand carries no full-screen flag in SDL, so it needs its own mark.
    return impl_->coveredByHand ||
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (!on) {
        if (impl_->coveredByHand) {
            const SDL_Rect& r = impl_->windowed;
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, r.w, r.h);
            SDL_SetWindowPosition(window_, r.x, r.y);
            impl_->coveredByHand = false;
        } else {
            SDL_SetWindowFullscreen(window_, 0);
        }
        updateSizes();
        return;
    }
    SDL_Rect& r = impl_->windowed;
    // Taken before the switch, while SDL still reports the windowed place and size; coverDisplay()
    // has no other record to go back to.
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.w, &r.h);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!waitForSize()) coverDisplay();
    updateSizes();
}

// A window manager makes the switch in its own time; SDL already reports the size it
// asked for. True once the server's drawable has it too (or cannot be asked).
bool Window::waitForSize() {
    // Twenty tries with 10 ms pauses hold the caller up for roughly 200 ms before giving up.
    constexpr int kTries = 20;
    constexpr Uint32 kPauseMs = 10;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    const Vec2 asked(static_cast<float>(w), static_cast<float>(h));
    for (int i = 0; i < kTries; ++i) {
        auto real = detail::ReadBackDrawableSize(window_);
        if (!real || *real == asked) return true;
        // Lets SDL take in the server's messages without removing events from the queue; pump()
        // still gets them later.
        SDL_PumpEvents();
        SDL_Delay(kPauseMs);
    }
    return false;
}

// No window manager: a borderless window over the whole display does what the
// desktop full-screen mode would.
void Window::coverDisplay() {
    // SDL's own full-screen state has to end first, because border, place and size changes do not
    // reach a window that is in it.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_Rect display{};
    // A negative display index means SDL could not tell, and the first display is used. If the
    // bounds fail too, the window stays as it was before the switch and coveredByHand stays false.
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
        engine_.log().error(std::string("full screen: no display size: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    impl_->coveredByHand = true;
}

void Window::handleWindowEvent(const void* sdlEvent) {
    const auto& e = *static_cast<const SDL_WindowEvent*>(sdlEvent);
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key releases go to another window once focus is lost, so anything held would
            // otherwise stay down.
            impl_->input.releaseAll();
            engine_.setFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.setFocus(true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateSizes();
            break;
        default:
            break;
    }
}

bool Window::pump() {
    engine_.input.setPointerLocked(SDL_GetRelativeMouseMode() == SDL_TRUE);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine_.quit();
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(&e.window);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, so the instance id is asked from the opened pad.
                // A pad that cannot be opened is left out.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    impl_->controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] =
                        pad;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = impl_->controllers.find(e.cdevice.which);
                    it != impl_->controllers.end()) {
                    SDL_GameControllerClose(it->second);
                    impl_->controllers.erase(it);
                }
                break;
            default:
                impl_->input.handle(e);
                break;
        }
    }
    impl_->input.finishPump();
    // Checked once the queue is empty and finishPump() has run, so the toggle happens at most once
    // per pump.
    if (engine_.input.GetKeyDown("Fullscreen")) setFullscreen(!fullscreen());
    return !engine_.quitRequested();
}

float Window::frameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    // A zero lastTick_ stands for no earlier call.
    const bool first = lastTick_ == 0;
    // The ticks are subtracted as integers and divided as doubles, so a large counter loses no
    // precision: 16,000,000 ticks at 1,000,000,000 per second give 0.016.
    const double dt = first ? 1.0 / 60.0
                            : static_cast<double>(now - lastTick_) /
                                  static_cast<double>(SDL_GetPerformanceFrequency());
    lastTick_ = now;
    return static_cast<float>(dt);
}

void Window::present() {
    const Vec2 size = drawableSize();
    renderer_->render(static_cast<int>(size.x), static_cast<int>(size.y));
    SDL_GL_SwapWindow(window_);
}

}  // namespace tl
