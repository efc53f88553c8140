#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"

namespace Engine {

void AudioSource::OnCreate() {
    AudioOutput::Current().Prepare(clip);
}

void AudioSource::Play() {
    if (IsActiveAndEnabled()) {
        AudioOutput::Current().Play(*this);
        SetPitch(_pitch);
    }
}

void AudioSource::Stop() {
    AudioOutput::Current().Stop(*this);
}
void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    AudioOutput::Current().Hold(*this, pitch == 0.0F);
}

} // namespace Engine
