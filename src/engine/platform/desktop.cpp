#include "engine/platform/desktop.h"

#include "engine/core/log.h"
#include "engine/core/tasks.h"
#include "engine/platform/http.h"

#include <SDL.h>

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Engine::Desktop {
namespace {

/// The desktop's own program for showing an address, found on the search path.
constexpr const char* Opener = "xdg-open";
/// How often a running opener is asked whether it has ended.
constexpr std::chrono::milliseconds OpenerPoll{50};
/// An opener finds a way to show the address, or finds none, well within this. One that is still running then has a
/// browser showing the page in its own place; how that browser ends later says nothing about the page.
constexpr std::chrono::seconds OpenerSearch{3};
/// How often an opener that holds a browser is asked whether it has ended, to collect it.
constexpr std::chrono::milliseconds BrowserPoll{500};

std::string privateClipboard;
std::function<bool(const std::string&)> replacementBrowser;

bool HasDisplay() {
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string_view driver = name != nullptr ? name : "";
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
}

void TellNotShown(const std::string& url, const NotShown& whenNotShown) {
    Log::Warning("No browser could show {}", url);
    if (whenNotShown) {
        whenNotShown(url);
    }
}

/// Starts the opener with the address as one argument (no shell reads it), or says why it could not.
std::optional<pid_t> StartOpener(const std::string& url) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = Opener;
    std::string address = url;
    char* const arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, Opener, &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (error != 0) {
        return std::nullopt;
    }
    return child;
}

/// The opener ends soon after it has handed the address to a browser; it ends with a failure when none takes it.
/// Or it runs the browser itself and lasts as long as that: then its end is judged no more once the search is over,
/// yet still awaited, so that it leaves no dead process behind while the game goes on. A quit stops the watch at once,
/// and the opener goes on alone.
void WatchOpener(pid_t child, const std::string& url, const NotShown& whenNotShown) {
    Workers::Run([child, url, whenNotShown](const std::stop_token& stop) {
        const auto searchEnds = std::chrono::steady_clock::now() + OpenerSearch;
        std::mutex lock;
        std::condition_variable_any stopped;
        std::unique_lock held(lock);
        // When the opener was last seen running: an end seen after the mark may have come before it.
        auto seenRunning = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            int status = 0;
            const pid_t ended = waitpid(child, &status, WNOHANG);
            if (ended == child) {
                const bool isSearching = seenRunning < searchEnds;
                if (isSearching && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
                    MainThread::Post([url, whenNotShown] { TellNotShown(url, whenNotShown); });
                }
                return;
            }
            if (ended < 0) {
                return;
            }
            seenRunning = std::chrono::steady_clock::now();
            const bool isSearching = seenRunning < searchEnds;
            stopped.wait_for(held, stop, isSearching ? OpenerPoll : BrowserPoll, [] { return false; });
        }
    });
}

void Browse(const std::string& url, const NotShown& whenNotShown) {
    if (replacementBrowser) {
        if (!replacementBrowser(url)) {
            TellNotShown(url, whenNotShown);
        }
        return;
    }

    const std::optional<pid_t> opener = HasDisplay() ? StartOpener(url) : std::nullopt;
    if (!opener) {
        TellNotShown(url, whenNotShown);
        return;
    }
    WatchOpener(*opener, url, whenNotShown);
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

void OpenUrl(const std::string& url, const NotShown& whenNotShown) {
    if (!Http::IsWebAddress(url)) {
        Log::Warning("Refused to open \"{}\": it is no web address", url);
        return;
    }
    Browse(url, whenNotShown);
}

void OpenPage(const Path& file, const NotShown& whenNotShown) {
    std::string url = "file://";
    for (const Path& step : std::filesystem::absolute(file).lexically_normal().relative_path()) {
        url += "/" + Http::Escape(step.string());
    }
    Browse(url, whenNotShown);
}

void SetBrowser(std::function<bool(const std::string& url)> browser) {
    replacementBrowser = std::move(browser);
}

} // namespace Engine::Desktop
