#pragma once

#include "engine/core/event.h"
#include "engine/platform/paths.h"
#include "engine/window.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Engine {

/// The running engine: its folders, its window if it has one, the frame loop and the life cycle. One exists at a time.
/// Destroying it destroys the scene, but announces no quit and stores nothing; call `Quit` first for an orderly end.
class Application {
public:
    struct Settings {
        Path dataFolder;
        /// Its files are merged over the shipped configuration.
        std::optional<Path> configFolder;
        /// Without a window nothing is drawn or heard, and everything else runs.
        std::optional<Window::Settings> window;
    };

    /// Throws, with a message fit to show to the user, when a folder, a configuration file or the display is unusable.
    explicit Application(const Settings& settings);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    /// Runs frames in real time until the window is closed or a quit is requested;
    /// then quits.
    void Run();
    /// One frame that lasts `realSeconds`. While paused nothing runs, and the time passes on the real clock alone.
    void Step(double realSeconds, bool shouldDraw = true);

    /// Each tells the components, if the state changes, and stores the settings that they wrote.
    void SetFocused(bool hasFocus);
    void SetPaused(bool isPaused);
    /// Focus loss, pause, then quit.
    void Quit();

    static void RequestQuit();
    /// Makes SIGINT and SIGTERM request the quit. Call it first of all, so that a signal during the start is orderly
    /// too.
    static void QuitOnSignals();
    /// Limits `Run` to this many frames a second; below 1 the usual 60 apply.
    static void SetTargetFrameRate(int framesPerSecond);

    /// Raised as each frame ends, just before the stored settings are written: what a listener stores then reaches
    /// the disk with the rest of the frame.
    static inline Event<> OnFrameEnd;
    /// Raised at the end of every store (a frame's end, a focus loss, a pause, the quit), after the stored settings'
    /// write and what waited for it were sent, whether or not that write succeeded: what a listener writes then reaches
    /// the disk after them, and before the next frame begins. An error of one listener is logged, and the rest still
    /// run.
    static inline Event<> OnStored;
    /// Sends once the disk holds all that the stored settings hold now: after this frame's write, or the first write
    /// after it that succeeds (a frame's, a pause's or the quit's). A kill before then loses it, with what it reports.
    static void SendOnceStored(std::function<void()> send);
    /// Writes the stored settings now, sends what waited for them once the disk holds them, and raises OnStored; false
    /// when the write failed or the file is held, and what waited waits on for a write that succeeds. What reports a
    /// change that it has just stored queues its report with `SendOnceStored` and then stores: the report goes out at
    /// once when the write succeeds, and never when the disk does not hold the change.
    static bool Store();
    /// Whether what waited for the disk is being sent now: what it reports goes out in the queue's order, behind
    /// nothing that still waits.
    static bool IsSendingStored() { return _sendingStored > 0; }
    /// Whether a frame is running and has not yet reached its end.
    static bool IsInFrame() { return _isInFrame; }
    /// The object of the type that belongs to this run of the engine: made at its first use, it lasts until the run
    /// ends, after the scene has gone, so that whatever the scene's teardown does still finds it. A new run makes a new
    /// one. Nothing while no engine runs.
    template <class T>
    static T* RunState() {
        if (_running == nullptr) {
            return nullptr;
        }
        std::shared_ptr<void>& state = _running->_runStates[std::type_index(typeid(T))];
        if (!state) {
            state = std::make_shared<T>();
        }
        return static_cast<T*>(state.get());
    }

private:
    void Handle(Window::Signal signal);

    DataFolderLock _dataFolderLock;
    std::optional<Window> _window;
    bool _hasFocus = true;
    bool _isPaused = false;
    static inline bool _isInFrame = false;
    static inline Application* _running = nullptr;
    std::map<std::type_index, std::shared_ptr<void>> _runStates;
    static inline std::vector<std::function<void()>> _unsentUntilStored;
    static inline int _sendingStored = 0;
};

} // namespace Engine
