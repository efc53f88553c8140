#include "engine/application.h"

#include "engine/assets/localization.h"
#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/core/tasks.h"
#include "engine/core/tell_once.h"
#include "engine/core/time.h"
#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/config.h"
#include "engine/platform/http.h"
#include "engine/platform/reachability.h"
#include "engine/platform/stored_settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/debug_console.h"
#include "engine/ui/ui_events.h"

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

namespace Engine {

namespace {
constexpr int DefaultFrameRate = 60;

std::atomic<bool> isQuitRequested = false;
int targetFrameRate = DefaultFrameRate;

void DeliverInput() {
    Input::BeginFrame();
    Canvas::FollowScreen();
    UiEvents::Process();

    std::optional<Ray> pointerRay;
    if (Input::IsHeld() && !UiEvents::IsPointerOverUi() && Camera::Main()) {
        pointerRay = Camera::Main()->ScreenPointToRay(Input::PointerPosition());
    }
    Physics::SendPointerEvents(pointerRay, Input::WasPressed());
}

void AdvanceRealClockOnly(double realSeconds) {
    const float scale = Time::Scale();
    Time::SetScale(0.0F);
    Time::Advance(realSeconds);
    Time::SetScale(scale);
}

} // namespace

Application::Application(const Settings& settings) : _dataFolderLock(settings.dataFolder) {
    // What was said once is said again in a new run; what waited for a store went with the last one.
    TellOnce::ResetAll();
    _unsentUntilStored.clear();
    Paths::SetData(settings.dataFolder);
    Paths::SetContent(Paths::ProgramFolder() / "content");
    Paths::SetConfig(Paths::ProgramFolder() / "config");
    Config::Open(settings.configFolder);
    Reachability::ApplyConfig();
    StoredSettings::Open(settings.dataFolder / StoredSettings::FileName);

    if (settings.window) {
        _window.emplace(*settings.window);
        Renderer::Start();
        if (!settings.window->isOffscreen) {
            AudioOutput::Use(AudioOutput::OpenDevice());
        }
    }
    _running = this;
}

Application::~Application() {
    Workers::StopAll();
    Scene::Clear();
    Tweens::Clear();
    Physics::Reset();
    UiEvents::Reset();
    DebugConsole::Reset();
    Localization::Reset();
    Http::AbortAll();
    MainThread::DiscardPosted();
    _runStates.clear();
    _running = nullptr;
    StoredSettings::Close();
    AudioOutput::Use(nullptr);
    Input::Reset();
    Time::Reset();
    if (_window) {
        Renderer::Stop();
    }
}

void Application::Run() {
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::duration<double>;

    auto frameStart = Clock::now();
    auto lastStep = frameStart;
    while (!isQuitRequested) {
        if (_window) {
            _window->Poll([this](Window::Signal signal) { Handle(signal); });
        }
        if (isQuitRequested) {
            // The window is gone from the screen: no frame more is made for it, and the quit stores at once.
            break;
        }
        const auto now = Clock::now();
        Step(Duration(now - std::exchange(lastStep, now)).count());

        const auto frameLength = std::chrono::duration_cast<Clock::duration>(Duration(1.0 / targetFrameRate));
        frameStart = std::max(frameStart + frameLength, Clock::now());
        std::this_thread::sleep_until(frameStart);
    }
    Quit();
}

void Application::Step(double realSeconds, bool shouldDraw) {
    if (_isPaused) {
        // Whoever hears of the return must already be able to read how long the absence was.
        AdvanceRealClockOnly(realSeconds);
        return;
    }

    _isInFrame = true;
    const std::unique_ptr<bool, void (*)(bool*)> frameEnds(&_isInFrame, [](bool* isInFrame) { *isInFrame = false; });
    Time::Advance(realSeconds);
    DeliverInput();
    MainThread::RunPosted();
    Http::Poll();

    Scene::RunFirstFrameHooks();
    Physics::Step(Time::Delta());
    Scene::RunFrameHooks();
    Routines::ResumeDue();
    Tweens::Advance();
    // What this frame created gets its first hook before it is first seen.
    Scene::RunFirstFrameHooks();
    Scene::RunLateFrameHooks();
    Haptics::Advance();

    if (_window && shouldDraw) {
        Renderer::DrawFrame();
        _window->Present();
    }

    Routines::ResumeAtEndOfFrame();
    Scene::CollectDestroyed();
    _isInFrame = false;
    OnFrameEnd.Raise();
    Store();
}

void Application::SendOnceStored(std::function<void()> send) {
    _unsentUntilStored.push_back(std::move(send));
}

bool Application::Store() {
    const bool isStored = StoredSettings::FlushIfChanged();
    if (isStored) {
        struct Sending {
            Sending() { ++_sendingStored; }
            ~Sending() { --_sendingStored; }
            Sending(const Sending&) = delete;
            Sending& operator=(const Sending&) = delete;
        } sending;
        for (const std::function<void()>& send : std::exchange(_unsentUntilStored, {})) {
            // One that fails costs only itself.
            try {
                send();
            } catch (const std::exception& error) {
                Log::Error("A report could not be sent. {}", error.what());
            }
        }
    }
    // What is written now follows the settings and the reports that they record, so that a kill between the two
    // writes leaves a stored change whose reports are not yet written, never reports of a change not stored.
    // Each listener writes a file of its own: one that fails costs none of the others.
    OnStored.RaiseEachLogged();
    return isStored;
}

void Application::Handle(Window::Signal signal) {
    switch (signal) {
    case Window::Signal::FocusLost: SetFocused(false); break;
    case Window::Signal::FocusGained: SetFocused(true); break;
    case Window::Signal::Minimized: SetPaused(true); break;
    case Window::Signal::Restored: SetPaused(false); break;
    case Window::Signal::CloseRequested: RequestQuit(); break;
    }
}

void Application::SetFocused(bool hasFocus) {
    if (std::exchange(_hasFocus, hasFocus) == hasFocus) {
        return;
    }
    if (!hasFocus) {
        Input::Cancel();
    }
    Scene::NotifyFocus(hasFocus);
    Store();
}

void Application::SetPaused(bool isPaused) {
    if (std::exchange(_isPaused, isPaused) != isPaused) {
        Scene::NotifyPause(isPaused);
        Store();
    }
}

void Application::Quit() {
    SetFocused(false);
    SetPaused(true);
    Scene::NotifyQuit();
    Store();
}

void Application::RequestQuit() {
    isQuitRequested = true;
}

void Application::QuitOnSignals() {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { RequestQuit(); });
    }
    std::signal(SIGPIPE, SIG_IGN);
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond >= 1 ? framesPerSecond : DefaultFrameRate;
}

} // namespace Engine
