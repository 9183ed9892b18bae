/*
 * Opens an OpenGL 3.3 core window through SDL and runs it frame by frame. Create() builds video,
 * window, context and renderer in that order, each resting on the one before, and the destructor
 * takes down however much of it exists. pump() drains SDL's queue, deals with quit, window and
 * controller events itself and hands the rest to the input object; present() then renders and
 * swaps. Size changes end in updateSizes(), which keeps pointer scaling and the interface's screen
 * size in step.
 */
#include <SDL.h>

#include <cstdlib>
#include <map>

#include "platform/core/engine.h"
#include "platform/input/haptics.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_screen.h"
#include "platform/window/detail/sdl_input.h"
#include "platform/window/window.h"

namespace tl {

namespace {

constexpr const char* kNoDisplay = "no display: run with --headless or set DISPLAY";

// SDL falls back to its offscreen driver when no display answers; that only counts as a
// display when it was asked for by name (tests, benchmarks).
bool OnlyFallbackDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string d = driver;
    if (d != "offscreen" && d != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With the offscreen driver running, SDL_VIDEODRIVER=offscreen makes this false; an unset
    // variable makes it true.
    return !asked || d != asked;
}

}  // namespace

struct Window::Impl {
    explicit Impl(Engine& engine) : engine(engine), input(engine) {}
    void updateSizes();
    void handleWindowEvent(const SDL_WindowEvent& e);
    Vec2 drawableSize() const;
    Vec2 pixelsPerPoint() const;

    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The GL objects behind it are released in ~Window(), because this pointer itself dies with
    // Impl, after the context is gone.
    std::unique_ptr<GlRenderer> renderer;
    uint64_t lastTick = 0;
    // Set only when Create() started SDL's video itself, so the destructor leaves alone what was
    // already running.
    bool ownsVideo = false;
    detail::SdlInput input;
    // Keyed by instance id, which is what SDL names in a removal event. The pads are open handles,
    // closed on removal or in ~Window().
    std::map<SDL_JoystickID, SDL_GameController*> controllers;

    // Sends the pulse to each open pad and reports whether at least one took it; SDL returns 0 for
    // success. Strengths are fractions of full power: 0.5 becomes 32767 of 65535.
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

// On failure returns null with the reason in error. The half-built window is then destroyed by its
// unique_ptr, which is why ~Window() checks each piece before undoing it.
std::unique_ptr<Window> Window::Create(Engine& engine, std::string& error) {
    std::unique_ptr<Window> w(new Window(engine));
    // Both translations are off, so one press does not arrive twice, once as a finger and once as
    // a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            error = std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
            return nullptr;
        }
        // Noted before the driver check below, so that its early return shuts video down again
        // too.
        w->impl_->ownsVideo = true;
    }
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
    if (s.getBool("window.fullscreen")) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->impl_->window =
        SDL_CreateWindow("Tightline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(s.getInt("window.width", 1280), UiScreen::kMinSide),
                         std::max(s.getInt("window.height", 720), UiScreen::kMinSide), flags);
    if (!w->impl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent().
    SDL_GL_SetSwapInterval(s.getBool("window.vsync", true) ? 1 : 0);
    w->impl_->renderer = GlRenderer::Create(engine, error);
    if (!w->impl_->renderer) return nullptr;

    w->impl_->input.setLookScale(s.getFloat("input.lookScale", 0.1f));
    // The callback holds a bare pointer to Impl; ~Window() takes it back before Impl goes.
    engine.service<Haptics>().setDevice(
        [impl = w->impl_.get()](const Haptics::Pulse& p) { return impl->rumble(p); });
    UiEventSystem& ui = engine.service<UiEventSystem>();
    w->setPointerSink({[&ui](const PointerEvent& e) { ui.onPointer(e); },
                       [&ui](int id) { return ui.pointerStartedOnUi(id); }});
    // Measured once here, so the first frame does not depend on a resize event.
    w->impl_->updateSizes();
    return w;
}

// Undoes Create() backwards: the haptics callback and the pads first, then GL objects, context,
// window and, if started here, SDL's video.
Window::~Window() {
    if (auto* haptics = engine_.findService<Haptics>()) haptics->setDevice({});
    Impl& m = *impl_;
    for (auto& [id, pad] : m.controllers) SDL_GameControllerClose(pad);
    if (m.context) {
        SDL_GL_MakeCurrent(m.window, m.context);
        if (m.renderer) m.renderer->release();  // GL objects go while their context lives
        SDL_GL_DeleteContext(m.context);
    }
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

GlRenderer& Window::renderer() {
    return *impl_->renderer;
}

void Window::setPointerSink(PointerSink sink) {
    impl_->input.setPointerSink(std::move(sink));
}

Vec2 Window::Impl::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::drawableSize() const {
    return impl_->drawableSize();
}

// A 2560-pixel drawable on a window 1280 points wide gives 2. A window without a size gives 1
// instead of dividing by zero.
Vec2 Window::Impl::pixelsPerPoint() const {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window, &pw, &ph);
    return pw > 0 && ph > 0 ? drawableSize() / Vec2(pw, ph) : Vec2(1.0f);
}

Vec2 Window::pixelsPerPoint() const {
    return impl_->pixelsPerPoint();
}

void Window::Impl::updateSizes() {
    const Vec2 drawable = drawableSize();
    input.setScale(pixelsPerPoint(), drawable);
    engine.service<UiScreen>().size = drawable;
}

// SDL's desktop full-screen flag contains the plain full-screen bit, so this is true for either
// mode.
bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Measures at once instead of waiting for the size event to come through the queue.
void Window::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->updateSizes();
}

void Window::Impl::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys let go while another window has the focus send no event here, so they are
            // released before the engine hears of the loss.
            input.releaseAll();
            engine.setFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.setFocus(true);
            break;
        // SDL may send both for one change; the second just measures again.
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
                // The loop still empties the queue after a quit; the request shows in pump()'s
                // return value.
                engine_.quit();
                break;
            case SDL_WINDOWEVENT:
                impl_->handleWindowEvent(e.window);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here "which" is a device index, good only for opening; the instance id is asked
                // of the opened pad. SDL also sends this event for pads connected at the start, so
                // no separate search is needed.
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
    // The queue is empty by now, so the axes and the full-screen key below see the whole pump's
    // input.
    impl_->input.finishPump();
    if (engine_.input.GetKeyDown("Fullscreen")) setFullscreen(!fullscreen());
    return !engine_.quitRequested();
}

// The first call has nothing to measure from and returns 1/60 second. Later ones return the true
// gap without a cap: a two-second stall gives 2.
float Window::frameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    uint64_t& last = impl_->lastTick;
    const bool first = last == 0;
    const double dt = first ? 1.0 / 60.0
                            : static_cast<double>(now - last) /
                                  static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    return static_cast<float>(dt);
}

void Window::present() {
    const Vec2 size = drawableSize();
    impl_->renderer->render(static_cast<int>(size.x), static_cast<int>(size.y));
    SDL_GL_SwapWindow(impl_->window);
}

// Renders a fresh frame and reads it back without a swap, so taking the picture does not change
// what is on the screen.
bool Window::screenshot(const std::filesystem::path& file, std::string& error) {
    const Vec2 size = drawableSize();
    impl_->renderer->render(static_cast<int>(size.x), static_cast<int>(size.y));
    TextureData image;
    if (!impl_->renderer->readPixels(image)) {
        error = file.string() + ": nothing was drawn";
        return false;
    }
    return WritePng(file, image, error);
}

bool Window::screenshot(const std::filesystem::path& file) {
    std::string error;
    if (screenshot(file, error)) return true;
    engine_.log().error("screenshot: " + error);
    return false;
}

}  // namespace tl
