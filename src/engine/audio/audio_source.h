#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Engine {

/// Plays one sound. Playing again restarts it. Without a sound device it is silent.
class AudioSource : public Component {
public:
    explicit AudioSource(std::string clip = {}) : clip(std::move(clip)) {}

    /// The name of a file in the content's sounds folder, without its ending.
    std::string clip;
    float volume = 1.0F;

    void Play();
    void Stop();

    float Pitch() const { return _pitch; }
    /// 0 holds the sound where it is; anything else plays it at its own speed.
    void SetPitch(float pitch);

private:
    void OnCreate() override;
    void OnDisable() override { Stop(); }

    Routine PrepareSoon();

    float _pitch = 1.0F;
};

} // namespace Engine
