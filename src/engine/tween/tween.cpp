/*
 * Plays tweens by seeking: Tweens::Advance moves the playhead of running tweens that are not
 * nested, and RunTo, Seek and Show turn that time into a pass, an eased progress and a call to
 * apply. In a sequence, Show also seeks the children to the matching time. The tweens list and
 * parent sequences own the states, while Tween handles hold weak references and make changes
 * through Modify, which does nothing once a tween is inactive or gone. Callbacks may add tweens,
 * so loops over the list use an index and a count taken beforehand.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <limits>
#include <optional>
#include <vector>

namespace Engine {

/// A tween is a function of its playhead: `Seek` puts the target into the state for a time. A sequence seeks its
/// children, which is all that nesting, looping and completing need.
struct Detail::TweenState {
    struct Child {
        double start = 0.0;
        std::shared_ptr<TweenState> tween;
    };

    /// Frame lengths are summed in floating point; a tween of exactly n frames must not slip to n + 1.
    static constexpr double Slack = 1e-6;

    bool IsActive() const { return !isKilled && !target.HasLostTarget(); }

    double Length() const {
        return loops == Tween::Forever ? std::numeric_limits<double>::infinity() : duration * loops;
    }

    /// Callbacks may replace themselves, so each runs from a copy.
    void Notify(Tween::Callback callback) const {
        if (callback && IsActive()) {
            RunLogged(callback);
        }
    }

    void Seek(double time) {
        playhead = time;
        if (!IsActive()) {
            return;
        }
        // Runs once in a tween's life; Rewind leaves hasBegun set, so a restart or a new loop
        // reuses the first start value.
        if (!std::exchange(hasBegun, true) && begin) {
            apply = begin();
        }

        const bool isAtEnd = time + Slack >= Length();
        // A sequence keeps seeking children past their end; this stops onComplete from firing each
        // time.
        if (isAtEnd && isComplete) {
            return;
        }
        // Duration 2 with 3 loops: time 3 gives passes 1.5, so pass 1 at 0.5, while time 6 is the
        // end of pass 2, not the start of a pass 3.
        const double passes = duration > 0.0 ? time / duration : 0.0;
        const int pass = isAtEnd ? loops - 1 : static_cast<int>(passes);
        // Finishes the pass being left, so its children reach their ends before they are rewound.
        // With duration 2, a step from 1.9 to 2.1 shows pass 0 at 1, then pass 1 at 0.05.
        if (pass > currentPass) {
            Show(currentPass, 1.0F);
        }
        // Yoyo plays back from where the children stand, so they are not rewound.
        if (pass != currentPass && loopType != LoopType::Yoyo) {
            RewindChildren();
        }
        currentPass = pass;
        Show(pass, isAtEnd || duration <= 0.0 ? 1.0F : static_cast<float>(passes - pass));
        Notify(onUpdate);

        // Set before onComplete, so that a Restart from the callback can clear it and RunTo then
        // keeps the tween.
        isComplete = isAtEnd;
        if (isAtEnd) {
            Notify(onComplete);
        }
    }

    void Show(int pass, float progress) {
        // Mirrored before easing, so the way back retraces the way out.
        if (loopType == LoopType::Yoyo && pass % 2 == 1) {
            progress = 1.0F - progress;
        }
        const float eased = curve ? curve->EvaluateAtShare(progress) : Evaluate(ease, progress);
        if (apply && IsActive()) {
            apply(eased);
        }
        SeekChildren(eased * duration);
    }

    void SeekChildren(double time) {
        // Going backwards, later children are undone first, so that the earlier ones have the last word.
        const bool isForward = time >= std::exchange(childTime, time);
        const std::size_t count = children.size();
        for (std::size_t i = 0; i < count && IsActive(); ++i) {
            const Child child = children[isForward ? i : count - 1 - i];
            const double local = time - child.start;
            const bool isReached = local + Slack >= 0.0;
            // An unreached child that has not run is left alone, or it would read its start value
            // too early; one that has run goes back to 0. For a start of 2, time 1.5 gives local
            // -0.5, which is unreached.
            if (isReached || child.tween->playhead > 0.0) {
                child.tween->Seek(isReached ? std::max(local, 0.0) : 0.0);
            }
        }
    }

    /// Puts every child back to its start without calling back, last one first.
    void RewindChildren() {
        // With two moves of one object, the first must write last for its start value to remain.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            child->tween->Rewind();
        }
        childTime = 0.0;
    }

    void Rewind() {
        RewindChildren();
        if (apply && IsActive()) {
            apply(0.0F);
        }
        playhead = 0.0;
        currentPass = 0;
        isComplete = false;
    }

    /// Seeks as a tween of its own: a failure kills it, and so does completing unless it is kept.
    void RunTo(double time) {
        // Children are driven by Seek, not RunTo, so a failure in one ends the whole sequence, and
        // completing does not kill them before the next loop.
        try {
            Seek(time);
        } catch (const std::exception& error) {
            isKilled = true;
            Log::Write(Log::Level::Error, error.what());
        }
        isKilled = isKilled || (isComplete && !keepsAlive);
    }

    void Adopt(double start, const std::shared_ptr<TweenState>& child) {
        if (child) {
            child->isNested = true;
            child->loops = std::max(child->loops, 1);
            children.push_back({start, child});
            // Worked out once, so later changes to the child's loops do not lengthen the sequence.
            // Children of 2 and 3 seconds that both start at 0 make it 3.
            duration = std::max(duration, start + child->Length());
        }
    }

    Ref<Tracked> target;
    Tween::Begin begin;
    Tween::Apply apply;
    Tween::Callback onUpdate;
    Tween::Callback onComplete;

    double duration = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> curve;
    bool isUnscaled = false;
    bool keepsAlive = false;

    std::vector<Child> children;
    double lastAppendTime = 0.0;
    double childTime = 0.0;

    double playhead = 0.0;
    int currentPass = 0;
    bool hasBegun = false;
    bool isPaused = false;
    bool isComplete = false;
    bool isKilled = false;
    bool isNested = false;
};

namespace {
using Detail::TweenState;

/// In order of creation. A tween that joined a sequence leaves at the next step.
std::vector<std::shared_ptr<TweenState>> tweens;

template <class Action>
void ForEachTweenOf(const Ref<Tracked>& target, Action action) {
    // An empty target matches nothing, rather than the tweens made without one.
    const std::size_t count = target ? tweens.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *tweens[i];
        if (!tween.isNested && tween.IsActive() && tween.target == target) {
            action(tween);
        }
    }
}

void CompleteNow(TweenState& tween) {
    if (tween.loops != Tween::Forever && !tween.isComplete) {
        tween.RunTo(tween.Length());
    }
}
} // namespace

Tween Tween::Create(const Ref<Tracked>& target, float duration, Begin begin) {
    const auto state = std::make_shared<TweenState>();
    state->target = target;
    state->duration = duration > 0.0F ? duration : 0.0F;
    state->begin = std::move(begin);
    tweens.push_back(state);
    return Tween(state);
}

template <class Change>
Tween Tween::Modify(Change change) const {
    // The change may call back into code that destroys this very handle.
    Tween handle = *this;
    // The locked pointer keeps the state alive while the change runs, even if a callback clears
    // the list.
    if (const auto state = _state.lock(); state && state->IsActive()) {
        change(*state);
    }
    return handle;
}

Tween Tween::SetEase(Ease ease) const {
    return Modify([ease](TweenState& tween) {
        tween.ease = ease;
        tween.curve.reset();
    });
}

Tween Tween::SetEase(Curve curve) const {
    return curve.Keys().empty() ? *this : Modify([&](TweenState& tween) { tween.curve = std::move(curve); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return Modify([=](TweenState& tween) {
        // Negative counts loop forever, and 0 plays once.
        tween.loops = count < 0 ? Forever : std::max(count, 1);
        tween.loopType = type;
    });
}

Tween Tween::SetUnscaled(bool isUnscaled) const {
    return Modify([isUnscaled](TweenState& tween) { tween.isUnscaled = isUnscaled; });
}

Tween Tween::SetKeepAlive() const {
    return Modify([](TweenState& tween) { tween.keepsAlive = true; });
}

Tween Tween::OnUpdate(Callback callback) const {
    return Modify([&](TweenState& tween) { tween.onUpdate = std::move(callback); });
}

Tween Tween::OnComplete(Callback callback) const {
    return Modify([&](TweenState& tween) { tween.onComplete = std::move(callback); });
}

bool Tween::IsActive() const {
    const auto state = _state.lock();
    return state && state->IsActive();
}

bool Tween::IsPlaying() const {
    const auto state = _state.lock();
    return state && state->IsActive() && !state->isPaused && !state->isComplete;
}

void Tween::Pause() const {
    Modify([](TweenState& tween) { tween.isPaused = true; });
}

void Tween::Play() const {
    Modify([](TweenState& tween) { tween.isPaused = false; });
}

// Works only while the tween is active, so one that has completed without SetKeepAlive cannot be
// restarted afterwards.
void Tween::Restart() const {
    Modify([](TweenState& tween) {
        tween.isPaused = false;
        tween.Rewind();
    });
}

void Tween::Complete() const {
    Modify(CompleteNow);
}

void Tween::Kill() const {
    Modify([](TweenState& tween) { tween.isKilled = true; });
}

Wait Tween::operator co_await() const {
    return Until([weak = _state] {
        const auto state = weak.lock();
        return !state || !state->IsActive() || state->isComplete;
    });
}

Sequence Sequence::Create(const Ref<Tracked>& target) {
    Sequence sequence;
    // Linear, because the default OutQuad would bend the children's time. The length starts at 0
    // and grows in Adopt.
    sequence._state = Tween::Create(target, 0.0F, {}).SetEase(Ease::Linear)._state;
    return sequence;
}

Sequence Sequence::Append(const Tween& tween) const {
    // Append 2 seconds, Join 1, Append 1: the first two start at 0, the third at 2, and the
    // sequence lasts 3.
    Modify([](TweenState& sequence) { sequence.lastAppendTime = sequence.duration; });
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    Modify([&](TweenState& sequence) { sequence.Adopt(sequence.lastAppendTime, tween._state.lock()); });
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    return Append(Tween::Create({}, seconds, {}));
}

Tween DelayedCall(const Ref<Tracked>& target, float seconds, Tween::Callback callback) {
    // With 0 seconds the call comes at the next Advance, even while time stands still.
    return Tween::Create(target, seconds, {}).OnComplete(std::move(callback));
}

void KillTweens(const Ref<Tracked>& target) {
    ForEachTweenOf(target, [](TweenState& tween) { tween.isKilled = true; });
}

void CompleteTweens(const Ref<Tracked>& target) {
    ForEachTweenOf(target, CompleteNow);
}

void Tweens::Advance() {
    // Tweens made by a callback of this step first move in the next one.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *tweens[i];
        const float delta = tween.isUnscaled ? Time::RealDelta() : Time::Delta();
        // A step of 0 is skipped so that stopped time triggers no updates, but a tween of no
        // length must still complete.
        if (!tween.isNested && !tween.isPaused && !tween.isComplete && (delta > 0.0F || tween.Length() <= 0.0)) {
            tween.RunTo(tween.playhead + delta);
        }
    }
    // Erased after the loop, since removal would shift the indexes. Nested tweens stay owned by
    // their sequence, and completed ones with keepsAlive are still active and stay listed.
    std::erase_if(tweens, [](const auto& tween) { return tween->isNested || !tween->IsActive(); });
}

void Tweens::Clear() {
    tweens.clear();
}
int Tweens::Count() {
    return static_cast<int>(tweens.size());
}

} // namespace Engine
