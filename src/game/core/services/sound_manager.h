#pragma once

#include "engine/audio/audio_source.h"

#include <vector>

namespace Jestrum {

/// The game's sound effects, one operation each. Playing an effect again restarts it. Nothing sounds while the player
/// has sound switched off or the device is offline.
class SoundManager : public Engine::Component {
public:
    using Source = Engine::Ref<Engine::AudioSource>;

    /// The sources that fall silent while offline.
    std::vector<Source> audioSources;

    Source noLaugh;
    Source mediumLaugh;
    Source hardLaugh;
    Source cardDraw;
    Source handHit;
    Source handHitAlternate;
    Source hardDrop;

    Source upgrade;
    Source pageSwipe;
    Source closeButton;
    Source playButton;
    Source collectButton;
    Source panelClick;
    Source cardBump;
    Source progressBar;
    Source nextEnvironment;
    Source cardPackOpen;
    Source questionUI;
    Source opponentSearching;
    Source coinSound;

    static Engine::Ref<SoundManager> Instance() { return _instance; }

    void SetActive(bool isActive);
    /// Stops the sounds of the table; those of the interface are short and may finish.
    void StopAll();
    void ChangeAudioSourcePitches(bool isOnline);

    // The table
    void PlayNoLaugh();
    void PlayMediumLaugh() { Play(mediumLaugh); }
    void PlayHardLaugh() { Play(hardLaugh); }
    void PlayCardDraw() { Play(cardDraw); }
    void PlayHandHit1() { Play(handHit); }
    void PlayHandHit2() { Play(handHitAlternate); }
    void PlayRandomHandHit();
    void PlayHardDrop() { Play(hardDrop); }

    // The interface and events, which sound only with `DebugOptions::IsNewSoundsOpen`
    void PlayUpgrade() { PlayNewSound(upgrade); }
    void PlayPageSwipe() { PlayNewSound(pageSwipe); }
    void PlayCloseButton() { PlayNewSound(closeButton); }
    void PlayPlayButton() { PlayNewSound(playButton); }
    void PlayCollectButton() { PlayNewSound(collectButton); }
    void PlayPanelClick() { PlayNewSound(panelClick); }
    void PlayCardBump() { PlayNewSound(cardBump); }
    void PlayProgressBar() { PlayNewSound(progressBar); }
    void PlayNextEnvironment() { PlayNewSound(nextEnvironment); }
    void PlayCardPackOpen() { PlayNewSound(cardPackOpen); }
    void PlayQuestionUI() { PlayNewSound(questionUI); }
    void PlayOpponentSearching() { PlayNewSound(opponentSearching); }
    void PlayCoinSound() { PlayNewSound(coinSound); }

private:
    void OnCreate() override;

    void Play(const Source& source) const;
    void PlayNewSound(const Source& source) const;
    Engine::Routine CutNoLaughShort();

    static inline Engine::Ref<SoundManager> _instance;

    bool _isActive = false;
};

} // namespace Jestrum
