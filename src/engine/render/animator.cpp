/*
 * Adds eased keyframe offsets to the pose each node had when the clips were first bound. Each
 * frame moves time on, goes back to idle once a clip with a length has run out, then sums the
 * current clip's tracks per node and channel and blends that with the offsets shown when the clip
 * began. Binding comes before any trigger, since it records the resting pose.
 */
#include "engine/render/animator.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

/// Each animator starts its idle clip up to this far in, so that a crowd does not breathe as one.
constexpr float LongestIdleShift = 10.0F;

// One generator serves all animators: with one each, the same seed would give them all the same
// shift.
RandomGenerator idleShifts(1);

} // namespace

Vec3 AnimationTrack::Sample(float time) const {
    if (repeats && keys.back().time > 0.0F) {
        time = Repeat(time, keys.back().time);
    }

    // The next key is strictly later than the time, so the two keys around it never coincide and
    // smoothstep has a span to divide by. With keys at 0 and 2, a time of 0.5 gives 0.156 of the
    // way.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin() || next == keys.end()) {
        return next == keys.begin() ? keys.front().offset : keys.back().offset;
    }
    const Key& previous = *std::prev(next);
    return Lerp(previous.offset, next->offset, glm::smoothstep(previous.time, next->time, time));
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!HasTrigger(trigger)) {
        throw Error("The animator of '{}' has no trigger '{}'.", Object()->name, trigger);
    }
    // Left to the next frame, binding would start the idle clip over this one.
    BindNodes();
    Start(trigger);
}

void Animator::OnFrame() {
    Advance(Time::Delta() * speed);
}

void Animator::Advance(float seconds) {
    BindNodes();
    _time += seconds;
    if (_current != nullptr && _current->second.length > 0.0F && _time >= _current->second.length) {
        Start(IdleClip);
    }
    Pose();
}

void Animator::BindNodes() {
    if (_isBound || !clips) {
        return;
    }

    _isBound = true;
    for (const auto& [name, clip] : *clips) {
        for (const AnimationTrack& track : clip.tracks) {
            BindingFor(track);
        }
    }
    Start(IdleClip);
    _fadeDuration = 0.0F;
}

std::size_t Animator::BindingFor(const AnimationTrack& track) {
    const Ref<SceneObject> node = track.node.empty() ? Object() : Object()->Find(track.node);
    const auto found = std::ranges::find_if(
        _bindings, [&](const Binding& binding) { return binding.node == node && binding.channel == track.channel; });
    if (found != _bindings.end()) {
        return static_cast<std::size_t>(found - _bindings.begin());
    }

    // A figure may lack a node that shared clips move, such as a hat; its tracks move nothing.
    Binding& binding = _bindings.emplace_back(Binding{node, track.channel});
    if (node) {
        binding.rest = track.channel == AnimationChannel::Move ? node->LocalPosition() : node->LocalScale();
        binding.restRotation = node->LocalRotation();
    }
    // An index stays valid when the vector grows, unlike a pointer.
    return _bindings.size() - 1;
}

void Animator::Start(std::string_view name) {
    const auto found = clips->find(name);
    _current = found != clips->end() ? &*found : nullptr;
    _time = 0.0F;
    // The shift moves only the sampling; length and fade still count from 0.
    _timeShift = name == IdleClip ? idleShifts.Range(0.0F, LongestIdleShift) : 0.0F;
    _fadeDuration = _current != nullptr ? _current->second.fade : AnimationClip::DefaultFade;

    _trackBindings.clear();
    if (_current != nullptr) {
        for (const AnimationTrack& track : _current->second.tracks) {
            _trackBindings.push_back(BindingFor(track));
        }
    }
    // Fading from the offset last posed, even in mid-fade, keeps nodes from jumping.
    for (Binding& binding : _bindings) {
        binding.fadeStart = binding.offset;
    }
}

void Animator::Pose() {
    for (std::size_t index = 0; index < _trackBindings.size(); ++index) {
        _bindings[_trackBindings[index]].sampled += _current->second.tracks[index].Sample(_time + _timeShift);
    }

    const float fade = glm::smoothstep(0.0F, 1.0F, Progress(_time, _fadeDuration));
    // A binding that the current clip has no track for sampled 0, so it eases back to rest: from
    // an offset of 2, a fade of 0.5 gives 1.
    for (Binding& binding : _bindings) {
        const Vec3 offset = glm::mix(binding.fadeStart, std::exchange(binding.sampled, Vec3(0.0F)), fade);
        if (std::exchange(binding.offset, offset) == offset || !binding.node) {
            continue;
        }

        switch (binding.channel) {
        case AnimationChannel::Move: binding.node->SetLocalPosition(binding.rest + offset); break;
        case AnimationChannel::Turn: binding.node->SetLocalRotation(binding.restRotation * Euler(offset)); break;
        case AnimationChannel::Grow: binding.node->SetLocalScale(binding.rest + offset); break;
        }
    }
}

} // namespace Engine
