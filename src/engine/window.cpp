/*
 * Opens an SDL window with an OpenGL ES context, keeps the screen size in step with it, and turns
 * SDL's events into input calls and signals for the caller. `Window::Parts` owns the SDL objects
 * and the sizes that map mouse points to screen pixels; `FitScreen` must have run before
 * `ToScreen` gives useful results. The constructor does this once, and `Poll` repeats it on window
 * events. Haptics hold a raw pointer to the open controller, so they are disconnected before it is
 * closed.
 */
#include "engine/window.h"

#include "engine/core/log.h"
#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/platform/window_watch.h"
#include "engine/render/renderer.h"

#include <SDL.h>
#include <stb_image.h>

namespace Engine {

namespace {

constexpr glm::ivec2 PreferredSize{540, 960};
constexpr glm::ivec2 SmallestSize{180, 320};
/// Width over height; outside these the picture gets black bars.
constexpr float TallestAspect = 9.0F / 21.0F;
constexpr float WidestAspect = 3.0F / 4.0F;
/// Unseen, the window is a canvas that holds the screen in every shape it may be given at the preferred size, from
/// the widest to the tallest: a screen set wider than the window would be drawn only as far as the window goes.
constexpr glm::ivec2 OffscreenCanvas{static_cast<int>(PreferredSize.y * WidestAspect),
                                     static_cast<int>(PreferredSize.x / TallestAspect)};

// Holds a C library's object with its release function, which is not called for null.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// SDL's video subsystem, for as long as the window lives.
struct Video {
    explicit Video(bool isOffscreen) {
        // Otherwise SDL catches SIGINT and SIGTERM itself and turns them into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The click that brings the window to the front also counts as a click in it.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Keeps the desktop's compositor running, which SDL by default asks X11 to bypass.
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Left to itself SDL falls back to a driver without a display, and the game would run unseen.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm");
        if (isOffscreen) {
            // An ordinary hint yields to the environment variable of the same name; this priority
            // does not, so an unseen window stays unseen whatever driver is set there.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        }
        // The driver is chosen here, so its hint has to be set by now.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw Error("Cannot open a window, as there is no display ({}).", SDL_GetError());
        }
    }
    // Ends all of SDL, including the controller subsystem that the `Window` constructor may start.
    ~Video() { SDL_Quit(); }
};

glm::ivec2 SizeThatFitsDesktop() {
    constexpr float ShareOfDesktop = 0.9F;
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
        return PreferredSize;
    }
    // Only the height decides and the window is never enlarged: 1080 usable rows keep 540 by 960,
    // while 800 give a scale of 0.75 and so 405 by 720.
    const float scale = std::min(ShareOfDesktop * static_cast<float>(desktop.h) / PreferredSize.y, 1.0F);
    return Vec2(PreferredSize) * scale;
}

void SetIcon(SDL_Window* window, const std::string& file) {
    constexpr int Channels = 4;
    int width = 0;
    int height = 0;
    const Owned<void> pixels(stbi_load(file.c_str(), &width, &height, nullptr, Channels), stbi_image_free);
    // An icon that cannot be loaded is passed over without an error.
    if (pixels) {
        // The surface borrows `pixels` and does not copy them, so it has to be released first. SDL
        // keeps its own copy of the icon, and both may go at the end.
        const Owned<SDL_Surface> icon(SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 0,
                                                                         width * Channels, SDL_PIXELFORMAT_RGBA32),
                                      SDL_FreeSurface);
        SDL_SetWindowIcon(window, icon.get());
    }
}

// Key codes follow the keyboard layout, so the letters are those printed on the keys and not fixed
// places on the board.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_q: return Key::Q;
    case SDLK_w: return Key::W;
    case SDLK_e: return Key::E;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F1: return Key::F1;
    case SDLK_ESCAPE: return Key::Escape;
    default: return std::nullopt;
    }
}

std::optional<Window::Signal> SignalOf(const SDL_Event& event) {
    using enum Window::Signal;
    if (event.type != SDL_WINDOWEVENT) {
        return event.type == SDL_QUIT ? std::optional(CloseRequested) : std::nullopt;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return FocusLost;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusGained;
    case SDL_WINDOWEVENT_MINIMIZED: return Minimized;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: return Restored;
    // The window's own close is a close on its own: it must not wait for the platform to turn it into a quit.
    case SDL_WINDOWEVENT_CLOSE: return CloseRequested;
    default: return std::nullopt;
    }
}

} // namespace

struct Window::Parts {
    explicit Parts(bool isOffscreen) : video(isOffscreen) {}
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;
    ~Parts() {
        // The context goes before its window. Doing it by hand lets `WindowWatch::Stop` run after
        // the window is gone but before `video`, a member and so destroyed later, shuts SDL down.
        controller.reset();
        context.reset();
        window.reset();
        WindowWatch::Stop();
    }

    void FitScreen() {
        glm::ivec2 pixels;
        glm::ivec2 points;
        SDL_GL_GetDrawableSize(window.get(), &pixels.x, &pixels.y);
        SDL_GetWindowSize(window.get(), &points.x, &points.y);
        drawable = pixels;
        Renderer::SetWindowSize(pixels);
        // On dense displays a window point covers several pixels. The lower bound avoids dividing
        // by zero when the window has no size.
        pixelsPerPoint = drawable / glm::max(Vec2(points), Vec2(1.0F));
        const Vec2 shown = unseenSize.value_or(drawable);
        // Trims the side that is too long: 1920 by 1080 becomes 810 by 1080, and 400 by 1200
        // becomes 400 by 933.
        Screen::SetSize(glm::round(glm::min(shown, Vec2(shown.y * WidestAspect, shown.x / TallestAspect))));
    }

    Vec2 ToScreen(int x, int y) const {
        const Vec2 fromTopLeft = Vec2(x, y) * pixelsPerPoint;
        // Flips the height, as SDL counts from the top, and takes off the bar. With a drawable of
        // 1920 by 1080 and a screen of 810 by 1080 the bar is 555 wide, so x = 960 becomes 405.
        // Points in the bars fall outside the screen's range.
        return Vec2(fromTopLeft.x, drawable.y - fromTopLeft.y) - (drawable - Screen::Size()) * 0.5F;
    }

    void FeedInput(const SDL_Event& event) const {
        if (event.type == SDL_MOUSEMOTION) {
            Input::Move(ToScreen(event.motion.x, event.motion.y));
        } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            Input::Press(ToScreen(event.button.x, event.button.y));
        } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
            Input::Release();
        } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            if (const auto key = KeyOf(event.key.keysym.sym)) {
                // SDL repeats the key-down event while a key is held, so the same key may be set
                // to pressed many times in a row.
                Input::SetKey(*key, event.type == SDL_KEYDOWN);
            }
        }
    }

    void ConnectMotor() {
        // The connected function uses the old controller's pointer, so it has to go before `reset`
        // closes that controller.
        Haptics::Connect({});
        controller.reset();
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            // Closes the one tried before. Opening gives null for a joystick that SDL does not
            // know as a game controller.
            controller.reset(SDL_GameControllerOpen(index));
            if (controller && SDL_GameControllerHasRumble(controller.get()) == SDL_TRUE) {
                Haptics::Connect([pad = controller.get()](const Haptics::Pulse& pulse) {
                    // Clamped because converting a float beyond the range of `Uint16` is
                    // undefined; 0.5 becomes 32767.
                    const auto strength = static_cast<Uint16>(Clamp01(pulse.strength) * SDL_MAX_UINT16);
                    SDL_GameControllerRumble(pad, strength, strength, static_cast<Uint32>(pulse.seconds * 1000.0F));
                });
                return;
            }
        }
    }

    // Declared first so that it is destroyed last, after the objects that need SDL.
    Video video;
    Owned<SDL_Window> window{nullptr, SDL_DestroyWindow};
    Owned<void> context{nullptr, SDL_GL_DeleteContext};
    Owned<SDL_GameController> controller{nullptr, SDL_GameControllerClose};
    Vec2 drawable;
    Vec2 pixelsPerPoint{1.0F};
    /// The screen's size in an unseen window, which is drawn on a larger canvas.
    std::optional<Vec2> unseenSize;
};

Window::Window(const Settings& settings) : _parts(std::make_unique<Parts>(settings.isOffscreen)) {
    // These attributes are read when the window and the context are created, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, CHAR_BIT);
    }
    // The renderer keeps depth in a target of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const glm::ivec2 size = settings.size.value_or(settings.isOffscreen ? PreferredSize : SizeThatFitsDesktop());
    glm::ivec2 windowSize = size;
    if (settings.isOffscreen) {
        _parts->unseenSize = size;
        // The canvas is at least 720 by 1260; a screen of 540 by 960 lies in its middle.
        windowSize = glm::max(size, OffscreenCanvas);
    }
    _parts->window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          windowSize.x, windowSize.y,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (_parts->window) {
        _parts->context.reset(SDL_GL_CreateContext(_parts->window.get()));
    }
    // Covers both failures, since without a window no context was attempted.
    if (!_parts->context) {
        throw Error("Cannot open a window with OpenGL ES 3.0 ({}).", SDL_GetError());
    }
    // `Poll` only does this on window events, so the first sizes are set here.
    _parts->FitScreen();

    if (!settings.isOffscreen) {
        SDL_SetWindowMinimumSize(_parts->window.get(), SmallestSize.x, SmallestSize.y);
        SDL_GL_SetSwapInterval(1);
        SetIcon(_parts->window.get(), settings.iconFile);
        WindowWatch::Start(_parts->window.get());
        // Without controller support the game just has no rumble. Controllers attached later are
        // picked up in `Poll`.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            _parts->ConnectMotor();
        }
    }
}

Window::~Window() {
    // Runs before `_parts` is destroyed, while the controller that the connected function points
    // to is still open.
    Haptics::Connect({});
}

void Window::Poll(const std::function<void(Signal)>& onSignal) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT) {
            // Done at once and not after the loop, so that mouse events further back in the queue
            // are mapped with the new size.
            _parts->FitScreen();
        } else if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED) {
            _parts->ConnectMotor();
        }
        WindowWatch::Notice(event);
        _parts->FeedInput(event);
        if (const auto signal = SignalOf(event)) {
            if (*signal == Signal::CloseRequested && !WindowWatch::IsLost()) {
                // The quit that follows writes the saves; the player need not watch it.
                SDL_HideWindow(_parts->window.get());
            }
            // May come more than once for one close: SDL follows the closing of the last window
            // with a quit event, and both become `CloseRequested`.
            onSignal(*signal);
        }
    }
    // A lost window is reported after the queue is empty and as an ordinary close, so the caller
    // has a single way to end.
    if (WindowWatch::TakeLoss()) {
        onSignal(Signal::CloseRequested);
    }
}

void Window::Present() {
    if (!WindowWatch::IsLost()) {
        SDL_GL_SwapWindow(_parts->window.get());
    }
}

} // namespace Engine
