#pragma once

#include "engine/ui/debug_console.h"
#include "scenes/theme/theme.h"

namespace Theme {

/// The face of `Engine::DebugConsole`: F1 opens and closes it. It lists the options by category, and a keypad edits
/// their numbers and times. Nothing is built until it opens, and all of it goes again when it closes.
class DebugConsolePanel : public Engine::Component {
public:
    /// The console's template.
    static Engine::Ref<DebugConsolePanel> Build(Engine::SceneObject& root);

private:
    void OnCreate() override;
    void OnFrame() override;

    void VisibilityChanged(bool isVisible);
    void BuildWindow();
    void AddRow(const Engine::DebugOption& option, const Place& place);
    void AddValueControls(Node row, const Engine::DebugOption& option);
    void OpenKeypad(const Engine::DebugOption& option);
    void RefreshValues();

    /// Runs `action` on a click and then shows whatever it has changed.
    void OnClick(const ThemedButton& button, std::function<void()> action);

    Engine::Ref<Engine::SceneObject> _window;
    Engine::Ref<Engine::ScrollView> _list;
    /// Each puts one option's value on the screen.
    std::vector<std::function<void()>> _refreshers;
};

} // namespace Theme
