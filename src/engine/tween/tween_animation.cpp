/*
 * Builds the tween on first play and keeps it after completion, so later plays and restarts reuse
 * it.
 */
#include "engine/tween/tween_animation.h"

namespace Engine {

void TweenAnimation::Play() {
    if (!_tween.IsActive() && factory) {
        _tween = factory(*Object()).SetKeepAlive();
    }
    _tween.Play();
}

void TweenAnimation::Restart() {
    Play();
    _tween.Restart();
}

void TweenAnimation::OnEnable() {
    if (playOnEnable) {
        Restart();
    }
}

} // namespace Engine
