#include "engine/platform/desktop.h"

#include "engine/core/log.h"
#include "engine/platform/http.h"

#include <SDL.h>

namespace Engine::Desktop {
namespace {

std::string privateClipboard;
std::function<void(const std::string&)> replacementBrowser;

bool HasDisplay() {
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string_view driver = name != nullptr ? name : "";
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
}

bool Browse(const std::string& url) {
    if (replacementBrowser) {
        replacementBrowser(url);
        return true;
    }

    // SDL hands the address to the desktop's opener as one argument; no shell reads it.
    if (HasDisplay() && SDL_OpenURL(url.c_str()) == 0) {
        return true;
    }
    Log::Warning("No browser could show {}", url);
    return false;
}

} // namespace

std::string Clipboard() {
    if (!HasDisplay()) {
        return privateClipboard;
    }

    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(const std::string& text) {
    if (HasDisplay()) {
        SDL_SetClipboardText(text.c_str());
    } else {
        privateClipboard = text;
    }
}

bool OpenUrl(const std::string& url) {
    if (!Http::IsWebAddress(url)) {
        Log::Warning("Refused to open \"{}\": it is no web address", url);
        return false;
    }
    return Browse(url);
}

bool OpenPage(const Path& file) {
    std::string url = "file://";
    for (const Path& step : std::filesystem::absolute(file).lexically_normal().relative_path()) {
        url += "/" + Http::Escape(step.string());
    }
    return Browse(url);
}

void SetBrowser(std::function<void(const std::string& url)> browser) {
    replacementBrowser = std::move(browser);
}

} // namespace Engine::Desktop
