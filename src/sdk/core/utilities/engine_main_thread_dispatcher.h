#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <future>

/// Runs actions and starts routines on the main loop, for callers on any thread. Work waits in the queue until a
/// dispatcher exists; what is queued while the queue is being drained runs in the same frame.
class EngineMainThreadDispatcher : public Engine::Component {
public:
    /// Main thread only.
    static Engine::Ref<EngineMainThreadDispatcher> Instance() { return _instance; }
    static bool IsDispatcherAlive() { return static_cast<bool>(_instance); }

    static void Enqueue(Engine::Routine routine);
    static void Enqueue(std::function<void()> action);
    /// The future holds true once the action has run, or the action's failure.
    static std::future<bool> EnqueueAsync(std::function<void()> action);

private:
    void OnCreate() override;
    void OnFrame() override;

    static inline Engine::Ref<EngineMainThreadDispatcher> _instance;
};
