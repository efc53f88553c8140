#pragma once

#include <array>
#include <chrono>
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

/// Whether the display can tell when a window is drawn into (its damage extension), which AwaitFrames needs.
bool CanCountFrames();

/// Waits until the window has shown `frames` new frames since the call, drawn by its program, as the display reports
/// the window drawn anew after each frame counted. Says false when the window is gone or the display cannot tell, or
/// when the program draws no such frames within `limit`.
bool AwaitFrames(unsigned long window, int frames, std::chrono::milliseconds limit = std::chrono::minutes(1));

} // namespace Testing
