#include "engine/platform/window_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

// The X headers' macros (None, Bool, Status and the like) must reach no other file: this one is compiled alone.

namespace Engine::WindowWatch {
namespace {

std::atomic<::Window> watched = 0;
std::atomic<bool> isLost = false;
std::atomic<bool> isLossTaken = false;
Display* display = nullptr;
XErrorHandler previousHandler = nullptr;

int OnError(Display* from, XErrorEvent* error) {
    if (watched != 0 && (isLost || error->resourceid == watched)) {
        // Whatever was still on its way to the window fails as well, and means nothing more.
        isLost = true;
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(from, error) : 0;
}

} // namespace

void Start(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    display = info.info.x11.display;
    watched = info.info.x11.window;
    isLost = false;
    isLossTaken = false;
    previousHandler = XSetErrorHandler(OnError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void Stop() {
    if (watched != 0) {
        // The answers to the window's own destruction are awaited here, while they still reach this handler.
        XSync(display, False);
        XSetErrorHandler(previousHandler);
        watched = 0;
        display = nullptr;
    }
}

void Notice(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && watched != 0 && x.xdestroywindow.window == watched) {
        isLost = true;
    }
}

bool TakeLoss() {
    return isLost && !isLossTaken.exchange(true);
}

bool IsLost() {
    return isLost;
}

} // namespace Engine::WindowWatch
