#include "support/window_manager.h"

#include <poll.h>

#include <chrono>
#include <memory>
#include <optional>

// After the standard headers, which the X headers' macros (min, max) would break.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/damageproto.h>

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

/// The damage extension, spoken directly: the display tells of every area of a window that is drawn anew.
class DamageWatch {
public:
    DamageWatch(Display* display, unsigned long window) : _display(display) {
        int error = 0;
        if (XQueryExtension(display, "DAMAGE", &_opcode, &_firstEvent, &error) == 0) {
            return;
        }
        XESetWireToEvent(display, _firstEvent + XDamageNotify, &ToEvent);
        XSelectInput(display, window, StructureNotifyMask);

        // The protocol's request macros name the connection `dpy`.
        Display* const dpy = display;
        LockDisplay(dpy);
        xDamageQueryVersionReq* query = nullptr;
        GetReq(DamageQueryVersion, query);
        query->reqType = static_cast<CARD8>(_opcode);
        query->damageReqType = X_DamageQueryVersion;
        query->majorVersion = 1;
        query->minorVersion = 1;
        xDamageQueryVersionReply reply{};
        const bool isKnown = _XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xTrue) != 0;
        if (isKnown) {
            _damage = XAllocID(dpy);
            xDamageCreateReq* create = nullptr;
            GetReq(DamageCreate, create);
            create->reqType = static_cast<CARD8>(_opcode);
            create->damageReqType = X_DamageCreate;
            create->damage = static_cast<CARD32>(_damage);
            create->drawable = static_cast<CARD32>(window);
            create->level = XDamageReportNonEmpty;
        }
        UnlockDisplay(dpy);
        SyncHandle();
        XSync(display, False);

        // A new watch reports the whole window drawn at once, whoever drew it: that report is no frame.
        if (_damage != 0) {
            Repair();
            XSync(display, False);
            XEvent event{};
            while (XCheckTypedEvent(display, _firstEvent + XDamageNotify, &event) != 0) {
            }
        }
    }

    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    bool IsWatching() const { return _damage != 0; }

    /// Forgets what was drawn so far: the display reports the next drawing anew, once, however much of the window it
    /// covers and however often it is drawn into before the next call.
    void Repair() const {
        Display* const dpy = _display;
        LockDisplay(dpy);
        xDamageSubtractReq* subtract = nullptr;
        GetReq(DamageSubtract, subtract);
        subtract->reqType = static_cast<CARD8>(_opcode);
        subtract->damageReqType = X_DamageSubtract;
        subtract->damage = static_cast<CARD32>(_damage);
        subtract->repair = None;
        subtract->parts = None;
        UnlockDisplay(dpy);
        SyncHandle();
        XFlush(_display);
    }

    /// Whether the window was drawn into since the last repair; false once the window has gone, or by the deadline.
    bool AwaitDrawn(std::chrono::steady_clock::time_point deadline) const {
        while (true) {
            while (XPending(_display) > 0) {
                XEvent event{};
                XNextEvent(_display, &event);
                if (event.type == _firstEvent + XDamageNotify) {
                    return true;
                }
                if (event.type == UnmapNotify || event.type == DestroyNotify) {
                    return false;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd connection{.fd = ConnectionNumber(_display), .events = POLLIN, .revents = 0};
            ::poll(&connection, 1, static_cast<int>(left.count()));
        }
    }

private:
    /// Only the kind of the event is needed: this connection watches one window.
    static Bool ToEvent(Display* /*display*/, XEvent* event, xEvent* wire) {
        event->type = wire->u.u.type & 0x7F;
        return True;
    }

    Display* _display;
    int _opcode = 0;
    int _firstEvent = 0;
    XID _damage = 0;
};

} // namespace

bool CanCountFrames() {
    const Connection display = Connect();
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    return display && XQueryExtension(display.get(), "DAMAGE", &opcode, &firstEvent, &firstError) != 0;
}

bool AwaitFrames(unsigned long window, int frames, std::chrono::milliseconds limit) {
    const Connection display = Connect();
    if (!display) {
        return false;
    }
    const bool isShown = IsWindowShown(window);
    const auto previous = XSetErrorHandler(IgnoreError);
    int drawn = 0;
    if (isShown) {
        const DamageWatch watch(display.get(), window);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // A frame is counted once the display reports the window drawn anew after the last one was counted: each
        // report stands for one frame or more, so the count never runs ahead of the frames.
        while (watch.IsWatching() && drawn < frames && watch.AwaitDrawn(deadline)) {
            watch.Repair();
            ++drawn;
        }
    }
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    return drawn >= frames;
}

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
