#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace Jestrum::UI {

class SwipeTutorial;

/// What the screen shows over the open collection book: the close button and, the very first time, a hint to swipe,
/// which holds that button back until the player has touched the screen.
class CardCollectionPanel : public Engine::Component {
public:
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<SwipeTutorial> swipeTutorial;

    Engine::Event<> OnCardCollectionPanelClosed;

    void OpenCardCollectionPanel();
    void CloseCardCollectionPanel();

private:
    void OnCreate() override;
    void OnFrame() override;

    void CloseButtonClicked();
    void CheckIfTutorialNeeded();
    Engine::Routine ShowCloseButton();
    Engine::Routine ShowSwipeTutorial();

    bool _isCheckTutorialActive = false;
};

} // namespace Jestrum::UI
