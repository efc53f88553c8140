#include "support/window_manager.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

// The X headers' macros must reach no other file: this one is compiled alone.

namespace Testing {

namespace {

using Connection = std::unique_ptr<Display, int (*)(Display*)>;

Connection Connect() {
    return {XOpenDisplay(nullptr), XCloseDisplay};
}

/// Answers errors about a window that has just gone without ending the test.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

} // namespace

bool AskWindowToClose(unsigned long window) {
    const Connection display = Connect();
    if (!display) {
        return false;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    return XSendEvent(display.get(), window, False, NoEventMask, &event) != 0;
}

bool IsWindowShown(unsigned long window) {
    const Connection display = Connect();
    if (!display) {
        return false;
    }
    const auto previous = XSetErrorHandler(IgnoreError);
    XWindowAttributes attributes{};
    const bool isShown =
        XGetWindowAttributes(display.get(), window, &attributes) != 0 && attributes.map_state == IsViewable;
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    return isShown;
}

std::optional<std::array<int, 3>> ColourAt(unsigned long window, int x, int y) {
    if (!IsWindowShown(window)) {
        return std::nullopt;
    }
    const Connection display = Connect();
    const auto previous = XSetErrorHandler(IgnoreError);
    const auto destroy = [](XImage* picture) { XDestroyImage(picture); };
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display.get(), window, x, y, 1, 1, AllPlanes, ZPixmap), destroy);
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    if (!image) {
        return std::nullopt;
    }
    constexpr int Byte = 0xFF;
    const unsigned long pixel = XGetPixel(image.get(), 0, 0);
    const auto channel = [&](unsigned long mask) {
        const int shift = __builtin_ctzl(mask);
        return static_cast<int>((pixel & mask) >> shift) & Byte;
    };
    return std::array{channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)};
}

} // namespace Testing
