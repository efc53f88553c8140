/*
 * Holds a queue of actions behind a mutex; any thread may fill it, and the dispatcher's OnFrame
 * empties it. Routines and tasks with a future are wrapped as plain actions, so all work takes the
 * same path and starts in the order in which it was queued.
 */
#include "sdk/core/utilities/engine_main_thread_dispatcher.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

#include <mutex>
#include <queue>

namespace {

std::mutex queueMutex;
std::queue<std::function<void()>> executionQueue;

/// Empty when the queue is. The lock is not held while the action runs, so the action may wait for a thread that
/// enqueues.
std::function<void()> Dequeue() {
    const std::scoped_lock lock(queueMutex);
    if (executionQueue.empty()) {
        return {};
    }

    std::function<void()> action = std::move(executionQueue.front());
    executionQueue.pop();
    return action;
}

} // namespace

void EngineMainThreadDispatcher::Enqueue(Engine::Routine routine) {
    // The shared pointer keeps the lambda copyable, as std::function requires, while the routine
    // itself is only moved.
    Enqueue(
        [held = std::make_shared<Engine::Routine>(std::move(routine))] { _instance->StartRoutine(std::move(*held)); });
}

void EngineMainThreadDispatcher::Enqueue(std::function<void()> action) {
    // An empty action must not enter the queue: OnFrame takes an empty function as the sign that
    // nothing is left and would stop early.
    if (action) {
        const std::scoped_lock lock(queueMutex);
        executionQueue.push(std::move(action));
    }
}

std::future<bool> EngineMainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    // The packaged task catches what the action throws and puts it in the future. An empty action
    // is not dropped here: calling it throws std::bad_function_call, which the future then holds.
    const auto task = std::make_shared<std::packaged_task<bool()>>([action = std::move(action)] {
        action();
        return true;
    });
    std::future<bool> result = task->get_future();
    Enqueue([task] { (*task)(); });
    return result;
}

void EngineMainThreadDispatcher::OnCreate() {
    if (!_instance) {
        _instance = this;
        Engine::Scene::KeepAcrossLoads(*Object());
    }
}

void EngineMainThreadDispatcher::OnFrame() {
    while (const std::function<void()> action = Dequeue()) {
        Engine::RunLogged(action);
    }
}
