#pragma once

#include <string>

namespace Testing {

/// Asks a window on the display named by DISPLAY to close, as a window manager's close button does: the window gets
/// the delete message of its protocols and decides for itself. Says whether the message could be sent.
bool AskWindowToClose(unsigned long window);

} // namespace Testing
