/*
 * Draws the result first and then plays a roulette that is bound to end on it. One tween counts
 * steps, each step sets three neighbouring avatars, and its completion leads to the zoom, after
 * which the object switches itself off. The selected opponent can therefore be read as soon as the
 * search has started.
 */
#include "game/core/card_round/screen/searching_versus_screen.h"

#include "engine/core/random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "game/core/crowd/character.h"
#include "game/core/data/debug_options.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/sound_manager.h"

namespace Jestrum::Versus {
namespace {

constexpr float FinalZoom = 1.5F;

} // namespace

void SearchingVersusScreen::StartSearching() {
    EnableSearching(true);
    searchingText->SetActive(true);
    StartCycle();
}

Engine::Ref<OpponentCharacter> SearchingVersusScreen::GetOpponentSelected() const {
    return _currentOpponents.at(static_cast<std::size_t>(_opponentSelected));
}

void SearchingVersusScreen::StartCycle() {
    _currentAvatars = DebugOptions::IsNewCharacter ? newAvatars : avatars;
    // The index is drawn from the avatars but also used on this list, so the two must match in
    // length and order.
    _currentOpponents = DebugOptions::IsNewCharacter ? newOpponents : opponents;
    _searchScreenIndex = 0;

    const int count = static_cast<int>(_currentAvatars.size());
    _opponentSelected = Engine::Random::Range(0, count);

    // With 8 avatars and number 3 selected this gives 11 steps, and the last one shows 11 % 8 = 3.
    const int steps = _opponentSelected + FullTurnCount * count;
    Engine::TweenValue(this, 0, steps, SearchDuration, [this, count](int step) { SetImages(step % count); })
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete([this] { SelectFinalAvatar(); });
}

void SearchingVersusScreen::SetImages(int index) {
    // The tween can report the same step in several frames; only a change of avatar ticks.
    if (std::exchange(_searchScreenIndex, index) != index) {
        Common::HapticHelper::Play(Common::HapticType::SoftImpact);
        SoundManager::Instance()->PlayOpponentSearching();
    }

    const std::size_t count = _currentAvatars.size();
    const auto centre = static_cast<std::size_t>(index);
    imageCenter->SetSprite(_currentAvatars[centre]);
    // Adding `count` first keeps the unsigned value from wrapping: with 8 avatars, the left
    // neighbour of 0 is 7.
    imageLeft->SetSprite(_currentAvatars[(centre + count - 1) % count]);
    imageRight->SetSprite(_currentAvatars[(centre + 1) % count]);
}

void SearchingVersusScreen::SelectFinalAvatar() {
    for (const auto& opponent : _currentOpponents) {
        opponent->Object()->SetActive(false);
    }

    SoundManager::Instance()->PlayCollectButton();
    searchingText->SetActive(false);
    Engine::TweenScale(imageCenter->Object(), FinalZoom, TotalDuration - SearchDuration).OnComplete([this] {
        EndSearching();
    });
}

} // namespace Jestrum::Versus
