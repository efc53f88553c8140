#pragma once

#include "engine/core/event.h"
#include "game/core/flow/base_mini_gameplay_controller.h"

namespace Engine {
class VirtualCamera;
} // namespace Engine

namespace Jestrum {

/// Base of the normal levels that are played for cards: they have one camera, and a win shows the cards before the
/// result panels.
class TableGameController : public BaseMiniGameplayController {
public:
    /// An override calls this one.
    void PrepareMiniGame() override;
    void ChangeCamera(float seconds) override;

protected:
    /// The level's one camera, which each game keeps in a field of its own.
    virtual Engine::Ref<Engine::VirtualCamera> TableCamera() const = 0;
    /// Counts the won level and gives its cards, in the frame that decides the win: the game's show of it may still
    /// run, and is no longer the player's to leave by the home button.
    void WinAhead(const std::vector<int>& ids);
    /// Shows the cards of a won level, which are the player's already, and ends the level once they have been seen.
    void FinishGameWithCardsGiven(const std::vector<int>& ids);
    /// An override calls this one last.
    virtual void ShowCardsEarnedFinished();

    /// Raises `to`, an event of this controller, whenever `from` is raised.
    template <class... Args>
    void Relay(Engine::Event<Args...>& from, const Engine::Event<Args...>& to) {
        from.Subscribe(this, [&to](Args... args) { to.Raise(args...); });
    }
};

} // namespace Jestrum
