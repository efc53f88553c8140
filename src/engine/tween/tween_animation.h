#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Engine {

/// A tween that a scene builder authors on an object and that code only plays, pauses and restarts.
/// It stands still while its object is switched off.
class TweenAnimation : public Component {
public:
    using Factory = std::function<Tween(SceneObject& object)>;

    TweenAnimation() = default;
    explicit TweenAnimation(Factory factory, bool playOnEnable = true)
        : factory(std::move(factory)), playOnEnable(playOnEnable) {}

    /// Makes the tween, once, when it is first played.
    Factory factory;
    bool playOnEnable = true;

    void Play();
    void Pause() { _tween.Pause(); }
    void Restart();
    bool IsPlaying() const { return _tween.IsPlaying(); }

private:
    void OnEnable() override;
    void OnDisable() override { Pause(); }
    void OnDestroy() override { _tween.Kill(); }

    Tween _tween;
};

} // namespace Engine
