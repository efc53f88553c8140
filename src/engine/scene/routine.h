#pragma once

#include "engine/core/ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Component;

namespace Detail {
struct RoutineState;
}

/// A timed sequence, written as a coroutine and run by `Component::StartRoutine`. It can `co_await` the waits below, a
/// tween, a `RoutineHandle`, or another routine, which then runs as a part of this one.
///
/// A routine ends early when it is stopped or its owner's object is switched off or destroyed. If that happens while it
/// is running, it runs on to its next wait. It takes its arguments by value and is never a capturing lambda, because
/// both would be gone before it resumes.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    struct promise_type {
        Detail::RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    bool await_ready() const { return false; }
    void await_suspend(Coroutine caller) const;
    void await_resume() const;

private:
    friend struct Detail::RoutineState;

    explicit Routine(Coroutine coroutine) : _coroutine(coroutine) {}

    Coroutine _coroutine;
};

/// Something a routine waits for. Made by the functions below.
class [[nodiscard]] Wait {
public:
    enum class Kind { Frame, GameTime, RealTime, Condition, EndOfFrame };

    explicit Wait(Kind kind, double until = 0.0) : _kind(kind), _until(until) {}
    explicit Wait(std::function<bool()> condition) : _kind(Kind::Condition), _condition(std::move(condition)) {}

    bool await_ready() const { return _kind == Kind::Condition && _condition(); }
    void await_suspend(Routine::Coroutine routine);
    void await_resume() const {}

private:
    friend struct Detail::RoutineState;

    Kind _kind;
    double _until = 0.0;
    std::function<bool()> _condition;
};

/// Timed waits last at least until the next frame.
Wait Frames(int count);
inline Wait NextFrame() {
    return Frames(1);
}
Wait Seconds(float gameSeconds);
Wait RealSeconds(float realSeconds);
/// Until this frame has been drawn.
Wait EndOfFrame();
/// Asks once a frame, and does not wait at all when the condition already holds. The lambda may capture `this` and
/// references only: GCC 12 destroys other captures twice inside a `co_await` expression.
Wait Until(std::function<bool()> condition);

/// Refers to a started routine without keeping it alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const;
    /// Does nothing when the routine has ended.
    void Stop() const;
    Wait operator co_await() const;

private:
    std::weak_ptr<Detail::RoutineState> _state;
};

/// The scheduler behind `Component::StartRoutine`, driven by the frame loop.
namespace Routines {

RoutineHandle Start(Component& owner, Routine routine);
void StopAllOf(const Component& owner);
void ResumeDue();
void ResumeAtEndOfFrame();
void Clear();
int Count();

} // namespace Routines

} // namespace Engine
