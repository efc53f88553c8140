/*
 * Shows and hides the memory game's hint and words of praise in answer to the controller's events.
 * Both words start hidden with each prepared level and share one pop-up animation.
 */
#include "game/minigames/card_memory/card_memory_mini_game_ui.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Jestrum::CardMemoryMiniGame {

using namespace Engine;

void CardMemoryMiniGameUI::OnCreate() {
    TableGameUI::OnCreate();
    // Taken from one word but used for both, so they need the same resting scale.
    _defaultTextPopUpScale = amazingText->Object()->LocalScale();
}

void CardMemoryMiniGameUI::OnLevelPrepared() {
    amazingText->Object()->SetActive(false);
    greatText->Object()->SetActive(false);
    controller->OnFirstMatch.Subscribe(this, &CardMemoryMiniGameUI::CloseDescription);
    controller->OnEpicMerge.Subscribe(this, &CardMemoryMiniGameUI::ShowAmazingText);
    controller->OnRareMerge.Subscribe(this, &CardMemoryMiniGameUI::ShowGreatText);
}

void CardMemoryMiniGameUI::PopUp(const Ref<Graphic>& word) const {
    constexpr float EndScale = 1.2F;
    const Ref<SceneObject> object = word->Object();
    // An earlier pop-up of this word may still be running; its end would hide the word in the
    // middle of the new one.
    KillTweens(word);
    object->SetActive(true);
    object->SetLocalScale(_defaultTextPopUpScale);
    word->SetAlpha(1.0F);

    Sequence::Create(word)
        .Append(TweenScale(object, EndScale, PopUpDuration))
        .Join(TweenFade(word, 0.0F, PopUpDuration))
        .OnComplete([object] { object->SetActive(false); });
}

} // namespace Jestrum::CardMemoryMiniGame
