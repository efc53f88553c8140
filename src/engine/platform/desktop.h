#pragma once

#include "engine/platform/file_system.h"

#include <functional>

/// What the program asks of the desktop around it. Without a display the clipboard is private to the process and no
/// browser is started. Main thread only.
namespace Engine::Desktop {

std::string Clipboard();
void SetClipboard(const std::string& text);

/// Shows an http or https address in the user's browser. Anything else is refused with a warning.
bool OpenUrl(const std::string& url);

/// Shows one of the program's own pages in the user's browser.
bool OpenPage(const Path& file);

/// Receives the addresses in place of the browser; an empty function restores it.
void SetBrowser(std::function<void(const std::string& url)> browser);

} // namespace Engine::Desktop
