/*
 * Two independent bus events drive the overlay: one replaces the text, the other switches the
 * panel, and neither touches the other's state.
 */
#include "game/core/card_round/screen/question_ui.h"

#include "engine/ui/text.h"
#include "game/core/events/ui_event_system.h"

namespace Jestrum::UI {

void QuestionUI::OnCreate() {
    UIEventSystem::OnQuestionDecided.Subscribe(this, [this](const std::string& text) { questionText->SetText(text); });
    UIEventSystem::OnShowQuestionUI.Subscribe(this, [this](bool isOpen) { insidePanel->SetActive(isOpen); });
}

} // namespace Jestrum::UI
