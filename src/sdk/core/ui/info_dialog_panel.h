#pragma once

#include "engine/scene/component.h"
#include "sdk/core/settings.h"

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

namespace Tovarin::MarketingSDK::Core::UI {

/// The toast that shows the SDK's messages to the player. It fades in, stays and fades out, in real time.
class InfoDialogPanel : public Engine::Component {
public:
    static constexpr float ShowMessageFadeInDuration = 0.4F;
    static constexpr float ShowMessageStayDuration = 1.0F;
    static constexpr float ShowMessageFadeOutDuration = 0.6F;

    Engine::Ref<Engine::CanvasGroup> infoMessagePanel;
    Engine::Ref<Engine::Text> infoMessageText;

    bool IsInitialized() const { return _isInitialized; }
    /// Moves the toast to the height that the settings give.
    void Initialize(const Settings& settings);
    /// Replaces a message that is still showing.
    void ShowInfoMessage(const std::string& message);

private:
    void OnCreate() override;
    void OnFrame() override;

    bool _isInitialized = false;
    std::optional<double> _showMessageTime;
};

} // namespace Tovarin::MarketingSDK::Core::UI
