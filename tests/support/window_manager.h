#pragma once

#include <array>
#include <optional>
#include <string>

/// What a test sees of windows on the display named by DISPLAY.
namespace Testing {

/// Asks a window to close, as a window manager's close button does: the window gets the delete message of its
/// protocols and decides for itself. Says whether the message could be sent.
bool AskWindowToClose(unsigned long window);

/// Whether the window is on the screen; a window that is gone is not.
bool IsWindowShown(unsigned long window);

/// The red, green and blue of one pixel of the window as the screen shows it, from its top left; nothing while the
/// window is not on the screen.
std::optional<std::array<int, 3>> ColourAt(unsigned long window, int x, int y);

/// Waits until the window has shown `frames` whole new frames since the call, drawn by its program, as the display
/// reports each change of the window's picture. Says false when the window is gone or the display cannot tell first,
/// or when the program draws no such frames within a minute.
bool AwaitFrames(unsigned long window, int frames);

} // namespace Testing
