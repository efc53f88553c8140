#pragma once

#include "game/minigames/card_memory/card_memory_gameplay_controller.h"
#include "game/minigames/table_game/table_game_ui.h"

namespace Jestrum::CardMemoryMiniGame {

/// The memory game's screen: a hint until the first pair of the run is found, and a word of praise for a rare or an
/// epic pair.
class CardMemoryMiniGameUI : public TableGameUI<CardMemoryGameplayController> {
public:
    static constexpr float PopUpDuration = 2.0F;

    Engine::Ref<Engine::SceneObject> description;
    Engine::Ref<Engine::Graphic> greatText;
    Engine::Ref<Engine::Graphic> amazingText;

private:
    void OnCreate() override;
    void OnLevelPrepared() override;

    void CloseDescription() { description->SetActive(false); }
    void ShowGreatText() { PopUp(greatText); }
    void ShowAmazingText() { PopUp(amazingText); }
    void PopUp(const Engine::Ref<Engine::Graphic>& word) const;

    Engine::Vec3 _defaultTextPopUpScale;
};

} // namespace Jestrum::CardMemoryMiniGame
