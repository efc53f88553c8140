#pragma once

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/routine.h"
#include "engine/tween/ease.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

namespace Detail {
struct TweenState;
}

enum class LoopType {
    Restart,
    /// Every second loop runs backwards.
    Yoyo,
};

/// A handle to a change over time. A tween first moves in the tween step after its creation and reads its start value
/// then; it eases out-quad unless told otherwise, and dies when it completes or its target is destroyed.
/// Every operation on an empty or dead handle does nothing. `co_await` waits until it has completed or died.
class Tween {
public:
    /// Sets the value for an eased progress.
    using Apply = std::function<void(float progress)>;
    /// Runs when the tween starts: reads the start value and returns how to apply progress.
    using Begin = std::function<Apply()>;
    using Callback = std::function<void()>;

    static constexpr int Forever = -1;

    Tween() = default;
    /// The root of all tweens. Without a target it lives until it completes or is killed.
    static Tween Create(const Ref<Tracked>& target, float duration, Begin begin);

    Tween SetEase(Ease ease) const;
    Tween SetEase(Curve curve) const;
    /// `count` is the number of passes in all, or `Forever`.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Runs on real time, whatever the time scale.
    Tween SetUnscaled(bool isUnscaled = true) const;
    /// Keeps the tween after it completes, so that it can be restarted.
    Tween SetKeepAlive() const;

    /// Each replaces the callback set before.
    Tween OnUpdate(Callback callback) const;
    Tween OnComplete(Callback callback) const;

    bool IsActive() const;
    bool IsPlaying() const;
    void Pause() const;
    void Play() const;
    /// Plays again from the start value that it first read.
    void Restart() const;
    /// Jumps to the end and calls back. An endless tween has no end and ignores this.
    void Complete() const;
    /// Stops where it is, without calling back.
    void Kill() const;

    Wait operator co_await() const;

protected:
    friend class Sequence;

    explicit Tween(std::weak_ptr<Detail::TweenState> state) : _state(std::move(state)) {}

    template <class Change>
    Tween Modify(Change change) const;

    std::weak_ptr<Detail::TweenState> _state;
};

/// Tweens and pauses on one timeline, itself a tween (linear unless eased). A tween that is added belongs to
/// the sequence from then on; set its ease and loops before adding it.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create(const Ref<Tracked>& target);

    /// After everything added so far.
    Sequence Append(const Tween& tween) const;
    /// At the same time as the last thing appended.
    Sequence Join(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;

private:
    using Tween::Tween;
};

/// Calls back after a while, unless `target` has been destroyed or its tweens killed.
Tween DelayedCall(const Ref<Tracked>& target, float seconds, Tween::Callback callback);

/// Moves a value (float, int, vector or colour) from what `get` answers at the start to `to`.
template <class Value>
Tween TweenValue(const Ref<Tracked>& target, std::function<std::type_identity_t<Value>()> get,
                 std::function<void(std::type_identity_t<Value>)> set, Value to, float duration) {
    return Tween::Create(target, duration, [get = std::move(get), set = std::move(set), to]() -> Tween::Apply {
        return [from = get(), set, to](float progress) {
            if constexpr (std::is_integral_v<Value>) {
                set(static_cast<Value>(std::llround(std::lerp(double(from), double(to), double(progress)))));
            } else {
                set(progress == 1.0F ? to : LerpUnclamped(from, to, progress));
            }
        };
    });
}

/// The same from a given start.
template <class Value>
Tween TweenValue(const Ref<Tracked>& target, Value from, Value to, float duration,
                 std::function<void(std::type_identity_t<Value>)> set) {
    return TweenValue<Value>(
        target, [from] { return from; }, std::move(set), to, duration);
}

/// Acts on every tween whose target is exactly `target`.
void KillTweens(const Ref<Tracked>& target);
void CompleteTweens(const Ref<Tracked>& target);

/// The frame loop's side.
namespace Tweens {

void Advance();
void Clear();
int Count();

} // namespace Tweens

} // namespace Engine
