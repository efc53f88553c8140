#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimationChannel { Move, Turn, Grow };

/// Offsets over time from a node's resting position, Euler angles or scale, eased from key to key.
/// Tracks on the same node add up.
struct AnimationTrack {
    struct Key {
        float time = 0.0F;
        Vec3 offset{0.0F};
    };

    std::string node; ///< The name of an object below the animator; empty for the animator's own.
    AnimationChannel channel = AnimationChannel::Move;
    std::vector<Key> keys; ///< In order of time; at least one.
    bool repeats = false;  ///< Starts over after its last key instead of holding it.

    Vec3 Sample(float time) const;
};

struct AnimationClip {
    static constexpr float DefaultFade = 0.2F;

    std::vector<AnimationTrack> tracks;
    /// Seconds until the animator goes back to "idle". 0: the clip stays until the next trigger.
    float length = 0.0F;
    float fade = DefaultFade; ///< Seconds of cross-fade into the clip.
};

/// Clips by the name of the trigger that starts them.
using AnimationClips = std::map<std::string, AnimationClip, std::less<>>;

/// Plays keyframe clips on the objects below it, starting with "idle" if there is such a clip. The nodes rest where
/// they stand when it first runs; it writes only the channels that some clip has a track for.
class Animator : public Component {
public:
    static constexpr std::string_view IdleClip = "idle";

    std::shared_ptr<const AnimationClips> clips;
    float speed = 1.0F;

    /// Cross-fades to the clip of this name, from its start. Throws when there is none.
    void SetTrigger(std::string_view trigger);
    bool HasTrigger(std::string_view trigger) const { return clips && clips->contains(trigger); }

    /// Moves time on and poses the nodes, as each frame does.
    void Advance(float seconds);

private:
    /// One channel of one node.
    struct Binding {
        Ref<SceneObject> node;
        AnimationChannel channel;
        Vec3 rest;
        Quat restRotation;
        Vec3 offset{0.0F};
        Vec3 fadeStart{0.0F};
        Vec3 sampled{0.0F};
    };

    void OnFrame() override;
    void BindNodes();
    std::size_t BindingFor(const AnimationTrack& track);
    void Start(std::string_view name);
    void Pose();

    bool _isBound = false;
    std::vector<Binding> _bindings;
    const AnimationClips::value_type* _current = nullptr;
    std::vector<std::size_t> _trackBindings;
    float _time = 0.0F;
    float _timeShift = 0.0F;
    float _fadeDuration = 0.0F;
};

} // namespace Engine
