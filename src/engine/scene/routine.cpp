/*
 * Runs coroutines as timed sequences on the frame loop. `Routines::Start` wraps one in a
 * `RoutineState` and runs its first step; a `co_await` then leaves a `Wait` in that state or puts
 * the awaited routine on its chain. `ResumeEach` goes through the shared list, resumes what is due
 * and afterwards drops what has ended. Stopping only sets a flag, so it may be done from inside a
 * running step.
 */
#include "engine/scene/routine.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"

#include <optional>
#include <vector>

namespace Engine {

/// One started routine: the chain of coroutines that await each other, and what the innermost one waits for.
struct Detail::RoutineState {
    RoutineState(Component& owner, Routine routine) : owner(owner), root(std::move(routine)) { Enter(root._coroutine); }

    // The last in the chain is the one that runs. These handles own nothing: `root` owns the
    // outermost coroutine, and an awaited one belongs to its own `Routine` object.
    void Enter(Routine::Coroutine coroutine) {
        coroutine.promise().state = this;
        chain.push_back(coroutine);
    }

    bool IsRunning() const { return !isStopped && !chain.empty() && owner; }
    bool WaitsForEndOfFrame() const { return wait && wait->_kind == Wait::Kind::EndOfFrame; }

    bool IsDue() const {
        // Frame lengths are summed in floating point; a wait of exactly n frames must not slip to n + 1.
        constexpr double Slack = 1e-6;
        // Keeps a wait from ending here in the frame in which it began, even for `Seconds(0)`.
        if (!wait || waitingSinceFrame == Time::FrameCount()) {
            return false;
        }
        switch (wait->_kind) {
        case Wait::Kind::Frame: return Time::FrameCount() >= wait->_until;
        case Wait::Kind::GameTime: return Time::Now() + Slack >= wait->_until;
        case Wait::Kind::RealTime: return Time::RealNow() + Slack >= wait->_until;
        case Wait::Kind::Condition: return wait->_condition();
        case Wait::Kind::EndOfFrame: break;
        }
        return false;
    }

    /// Runs until the routine waits or ends.
    void Resume() {
        wait.reset();
        while (!wait && IsRunning()) {
            const Routine::Coroutine innermost = chain.back();
            innermost.resume();
            // When an awaited routine ends, the loop goes straight on with its caller, whose
            // `await_resume` rethrows any error. One that nobody catches reaches the root and is
            // logged below.
            if (innermost.done()) {
                chain.pop_back();
            }
        }
        if (chain.empty()) {
            RunLogged([this] { root.await_resume(); });
        }
    }

    Ref<Component> owner;
    Routine root;
    std::vector<Routine::Coroutine> chain;
    std::optional<Wait> wait;
    int waitingSinceFrame = 0;
    bool isStopped = false;
};

namespace {
/// In starting order. Ended routines leave only between resumptions, so no coroutine is freed while it runs.
std::vector<std::shared_ptr<Detail::RoutineState>> routines;

void ResumeEach(bool (Detail::RoutineState::*isDue)() const) {
    // Routines started during the loop land behind `count`; `Start` has already run their first
    // step.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Detail::RoutineState& routine = *routines[i];
        try {
            if (routine.IsRunning() && (routine.*isDue)()) {
                routine.Resume();
            }
        } catch (const std::exception& failedCondition) {
            // A condition that throws ends its own routine and the others go on. Errors inside a
            // coroutine are kept in its promise instead.
            routine.isStopped = true;
            Log::Write(Log::Level::Error, failedCondition.what());
        }
    }
    std::erase_if(routines, [](const auto& routine) { return !routine->IsRunning(); });
}
} // namespace

Routine::~Routine() {
    // Empty after a move.
    if (_coroutine) {
        _coroutine.destroy();
    }
}

void Routine::await_suspend(Coroutine caller) const {
    caller.promise().state->Enter(_coroutine);
}

void Routine::await_resume() const {
    if (const std::exception_ptr error = _coroutine.promise().error) {
        std::rethrow_exception(error);
    }
}

void Wait::await_suspend(Routine::Coroutine routine) {
    Detail::RoutineState& state = *routine.promise().state;
    state.waitingSinceFrame = Time::FrameCount();
    state.wait = std::move(*this);
}

// The target is fixed by this call, not by the `co_await`: `Frames(3)` in frame 10 is due in frame
// 13.
Wait Frames(int count) {
    return Wait(Wait::Kind::Frame, static_cast<double>(Time::FrameCount()) + count);
}
Wait Seconds(float gameSeconds) {
    return Wait(Wait::Kind::GameTime, Time::Now() + gameSeconds);
}
Wait RealSeconds(float realSeconds) {
    return Wait(Wait::Kind::RealTime, Time::RealNow() + realSeconds);
}
Wait EndOfFrame() {
    return Wait(Wait::Kind::EndOfFrame);
}
Wait Until(std::function<bool()> condition) {
    return Wait(std::move(condition));
}

bool RoutineHandle::IsRunning() const {
    const auto state = _state.lock();
    return state && state->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const auto state = _state.lock()) {
        state->isStopped = true;
    }
}

// Also ends when the routine was stopped or failed; its error is not passed on.
Wait RoutineHandle::operator co_await() const {
    return Until([handle = *this] { return !handle.IsRunning(); });
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
    const auto state = std::make_shared<Detail::RoutineState>(owner, std::move(routine));
    // Listed before its first step, so that a `StopAllOf` during that step finds it.
    routines.push_back(state);
    state->Resume();
    return RoutineHandle(state);
}

void Routines::StopAllOf(const Component& owner) {
    for (const auto& routine : routines) {
        if (routine->owner == &owner) {
            routine->isStopped = true;
        }
    }
}

void Routines::ResumeDue() {
    ResumeEach(&Detail::RoutineState::IsDue);
}
void Routines::ResumeAtEndOfFrame() {
    ResumeEach(&Detail::RoutineState::WaitsForEndOfFrame);
}
void Routines::Clear() {
    routines.clear();
}
// Includes ended routines until the next pass removes them.
int Routines::Count() {
    return static_cast<int>(routines.size());
}

} // namespace Engine
