#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

namespace Engine {
class Button;
}

namespace Jestrum {

/// The offer at the end of a bonus game: one more round, with better cards, for an ad. The way to decline appears a
/// little later. Either answer closes the offer and is raised on the game's own bus.
class ReplayOfferUI : public Engine::Component {
public:
    Engine::Ref<Engine::Button> rewardedButton;
    Engine::Ref<Engine::Button> noThanksButton;
    float noThanksDelay = 2.0F;

    /// Switches the offer on.
    void Show();
    void Hide() { Object()->SetActive(false); }
    void OnRewardedClicked();
    void OnNoThanksClicked();

protected:
    ReplayOfferUI(const Engine::Event<>& accepted, const Engine::Event<>& declined)
        : _accepted(accepted), _declined(declined) {}

private:
    void OnCreate() override;

    Engine::Routine ShowNoThanksDelayed();

    const Engine::Event<>& _accepted;
    const Engine::Event<>& _declined;
};

} // namespace Jestrum
