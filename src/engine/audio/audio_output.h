#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioSource;

/// Where audio sources send their sound, one voice to a source. This base is the silent output; a test may derive its
/// own.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Gets a clip ready, so that its first playing does not stall a frame.
    virtual void Prepare(const std::string& /*clip*/) {}
    virtual void Play(const AudioSource& /*source*/) {}
    virtual void Stop(const AudioSource& /*source*/) {}
    virtual void Hold(const AudioSource& /*source*/, bool /*isHeld*/) {}

    static AudioOutput& Current();
    /// Nothing selects the silent output.
    static void Use(std::unique_ptr<AudioOutput> output);
    /// The machine's sound device, or nothing when it has none.
    static std::unique_ptr<AudioOutput> OpenDevice();
};

} // namespace Engine
