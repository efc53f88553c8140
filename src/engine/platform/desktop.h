#pragma once

#include "engine/platform/file_system.h"

#include <functional>

/// What the program asks of the desktop around it. Without a display the clipboard is private to the process and no
/// browser is started. Main thread only.
namespace Engine::Desktop {

std::string Clipboard();
void SetClipboard(const std::string& text);

/// Told the address of a page that no browser shows, on the main thread.
using NotShown = std::function<void(const std::string& url)>;

/// Shows an http or https address in the user's browser. Anything else is refused with a warning. When the desktop
/// has no browser, or its opener gives up on the address, a warning names the address and `whenNotShown` hears it:
/// at once, or in a later frame once the opener has ended.
void OpenUrl(const std::string& url, const NotShown& whenNotShown = {});

/// Shows one of the program's own pages in the user's browser, as `OpenUrl` does.
void OpenPage(const Path& file, const NotShown& whenNotShown = {});

/// Receives the addresses in place of the browser and says whether it showed them; an empty function restores it.
void SetBrowser(std::function<bool(const std::string& url)> browser);

} // namespace Engine::Desktop
