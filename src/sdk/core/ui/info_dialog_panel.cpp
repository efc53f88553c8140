/*
 * Places the toast and drives its opacity. ShowInfoMessage only records a start time and the text;
 * OnFrame then works out the opacity from the message's age, so no fade state has to be kept
 * between frames.
 */
#include "sdk/core/ui/info_dialog_panel.h"

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Tovarin::MarketingSDK::Core::UI {

void InfoDialogPanel::Initialize(const Settings& settings) {
    const Engine::Ref<Engine::RectTransform> rect = Engine::RectOf(*infoMessagePanel);
    const float height = settings.InfoDialogVerticalPosition;
    // Both anchors get the same y, so the toast hangs on one line, and the zero offset below puts
    // it right there; the x values are kept.
    rect->SetAnchors({rect->AnchorMin().x, height}, {rect->AnchorMax().x, height});
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0.0F});
    _isInitialized = true;
}

void InfoDialogPanel::ShowInfoMessage(const std::string& message) {
    if (!_isInitialized) {
        Engine::Log::Error("Info Dialog Panel not initialized. Canceling show info message request.");
        return;
    }

    _showMessageTime = Engine::Time::RealNow();
    // Cleared at once, so the new text does not appear at the old message's opacity before the
    // next frame.
    infoMessagePanel->SetAlpha(0.0F);
    infoMessageText->SetText(message);
}

void InfoDialogPanel::OnCreate() {
    infoMessagePanel->SetAlpha(0.0F);
}

void InfoDialogPanel::OnFrame() {
    if (!_showMessageTime) {
        return;
    }

    const auto age = static_cast<float>(Engine::Time::RealNow() - *_showMessageTime);
    const float fadedIn = Engine::Progress(age, ShowMessageFadeInDuration);
    const float fadedOut =
        Engine::Progress(age - ShowMessageFadeInDuration - ShowMessageStayDuration, ShowMessageFadeOutDuration);
    // With Progress running from 0 to 1: at age 0.2 this is 0.5 - 0 = 0.5; at 1.0 it is 1 - 0 = 1;
    // at 1.7 it is 1 - 0.3 / 0.6 = 0.5; from 2.0 on it is 0.
    infoMessagePanel->SetAlpha(fadedIn - fadedOut);
}

} // namespace Tovarin::MarketingSDK::Core::UI
