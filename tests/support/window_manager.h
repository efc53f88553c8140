#pragma once

#include <string>

/// What a test sees of windows on the display named by DISPLAY.
namespace Testing {

/// Asks a window to close, as a window manager's close button does: the window gets the delete message of its
/// protocols and decides for itself. Says whether the message could be sent.
bool AskWindowToClose(unsigned long window);

/// Whether the window is on the screen; a window that is gone is not.
bool IsWindowShown(unsigned long window);

} // namespace Testing
