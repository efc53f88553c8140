#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"

namespace Engine {

void AudioSource::OnCreate() {
    StartRoutine(PrepareSoon());
}

Routine AudioSource::PrepareSoon() {
    // Decoding takes a while, and the program's first picture should not wait for it.
    co_await Frames(2);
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
