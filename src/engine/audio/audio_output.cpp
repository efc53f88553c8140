#include "engine/audio/audio_output.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"

#include <algorithm>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/error.h>

namespace Engine {

namespace {

std::unique_ptr<AudioOutput> currentOutput;

/// The sound library that SDL opens underneath prints its own complaints to the terminal when a machine has no card.
/// Whether a device opened is said once, below, with SDL's reason; its lines would only alarm the player.
void IgnoreSoundLibraryMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                               const char* /*format*/, ...) {}

/// The sound device. Each source that has played keeps one mixer channel until it is stopped.
class MixerOutput final : public AudioOutput {
public:
    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        _clips.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Prepare(const std::string& clip) override { Load(clip); }

    void Play(const AudioSource& source) override {
        if (Mix_Chunk* clip = Load(source.clip)) {
            const int channel = Claim(source);
            Mix_Volume(channel, static_cast<int>(source.volume * MIX_MAX_VOLUME));
            Mix_PlayChannel(channel, clip, 0);
        }
    }

    void Stop(const AudioSource& source) override {
        if (const auto channel = ChannelOf(&source)) {
            Mix_HaltChannel(*channel);
            _channels[static_cast<std::size_t>(*channel)] = nullptr;
        }
    }

    void Hold(const AudioSource& source, bool isHeld) override {
        if (const auto channel = ChannelOf(&source)) {
            (isHeld ? Mix_Pause : Mix_Resume)(*channel);
        }
    }

private:
    using Clip = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

    /// A clip that cannot be loaded is reported once and stays silent.
    Mix_Chunk* Load(const std::string& name) {
        auto entry = _clips.find(name);
        if (entry == _clips.end()) {
            const Path file = Paths::Content() / "sounds" / (name + ".ogg");
            entry = _clips.emplace(name, Clip(Mix_LoadWAV(file.c_str()), Mix_FreeChunk)).first;
            if (!entry->second) {
                Log::Error("Cannot load the sound {}: {}", file.string(), Mix_GetError());
            }
        }
        return entry->second.get();
    }

    std::optional<int> ChannelOf(const AudioSource* source) const {
        const auto found = std::ranges::find(_channels, source);
        return found == _channels.end() ? std::nullopt : std::optional(static_cast<int>(found - _channels.begin()));
    }

    int Claim(const AudioSource& source) {
        if (const auto own = ChannelOf(&source)) {
            return *own;
        }
        if (!ChannelOf(nullptr)) {
            _channels.push_back(nullptr);
            Mix_AllocateChannels(static_cast<int>(_channels.size()));
        }
        const int channel = *ChannelOf(nullptr);
        _channels[static_cast<std::size_t>(channel)] = &source;
        return channel;
    }

    std::map<std::string, Clip> _clips;
    std::vector<const AudioSource*> _channels;
};

} // namespace

AudioOutput& AudioOutput::Current() {
    static AudioOutput silence;
    return currentOutput ? *currentOutput : silence;
}

void AudioOutput::Use(std::unique_ptr<AudioOutput> output) {
    currentOutput = std::move(output);
}

std::unique_ptr<AudioOutput> AudioOutput::OpenDevice() {
    constexpr int SampleRate = 44100;
    constexpr int Stereo = 2;
    constexpr int BufferSamples = 1024;
    snd_lib_error_set_handler(IgnoreSoundLibraryMessage);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, Stereo, BufferSamples) != 0) {
        Log::Info("No sound device ({}); playing silently.", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<MixerOutput>();
}

} // namespace Engine
