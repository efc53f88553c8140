/*
 * Plays sound effects through two gates: Play needs sound to be switched on, and PlayNewSound
 * needs a debug option as well. Being offline is handled apart from both, through the pitch of the
 * listed sources.
 */
#include "game/core/services/sound_manager.h"

#include "engine/core/random.h"
#include "game/core/data/debug_options.h"
#include "game/core/flow/game_manager.h"

namespace Jestrum {
namespace {

constexpr float NoLaughDuration = 4.0F;

} // namespace

void SoundManager::OnCreate() {
    _instance = this;
    GameManager::Instance()->OnInternetStateChanged.Subscribe(this, &SoundManager::ChangeAudioSourcePitches);
}

// The flag starts as false, so Play stays silent until this is called with true. The flag gates
// new sounds only, which is why switching off must also stop those already playing.
void SoundManager::SetActive(bool isActive) {
    _isActive = isActive;
    if (!isActive) {
        StopAll();
    }
}

void SoundManager::StopAll() {
    for (const Source& source : {noLaugh, mediumLaugh, hardLaugh, cardDraw, handHit, handHitAlternate, hardDrop}) {
        source->Stop();
    }
}

void SoundManager::ChangeAudioSourcePitches(bool isOnline) {
    for (const Source& source : audioSources) {
        source->SetPitch(isOnline ? 1.0F : 0.0F);
    }
}

void SoundManager::PlayNoLaugh() {
    if (_isActive) {
        noLaugh->Play();
        StartRoutine(CutNoLaughShort());
    }
}

Engine::Routine SoundManager::CutNoLaughShort() {
    co_await Engine::Seconds(NoLaughDuration);
    noLaugh->Stop();
}

void SoundManager::PlayRandomHandHit() {
    // The upper bound is exclusive, so the draw is 0 or 1.
    if (Engine::Random::Range(0, 2) == 1) {
        PlayHandHit2();
    } else {
        PlayHandHit1();
    }
}

void SoundManager::Play(const Source& source) const {
    if (_isActive) {
        source->Play();
    }
}

void SoundManager::PlayNewSound(const Source& source) const {
    if (DebugOptions::IsNewSoundsOpen) {
        Play(source);
    }
}

} // namespace Jestrum
