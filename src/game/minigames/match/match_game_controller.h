#pragma once

#include "engine/scene/scene.h"
#include "game/minigames/match/link.h"
#include "game/minigames/table_game/table_game_controller.h"

namespace Jestrum::MatchGame {

/// The match game: the player draws a line from each meme to the emoji that fits it. The third line has them judged,
/// and the memes that were linked rightly are won. Win or lose, the next match shows the next puzzle.
class MatchGameController : public TableGameController {
public:
    Engine::Ref<Engine::VirtualCamera> minigameCamera;
    /// In the order of a puzzle's lists.
    std::vector<Engine::Ref<MatchGameEmojiObject>> emojiObjects;
    std::vector<Engine::Ref<MatchGameMemeObject>> memeObjects;
    Engine::Template<Link> linkPrefab;
    std::vector<LinkLevelAsset> levels;

    const LinkLevelAsset& CurrentLevel() const;
    /// Whether lines can be drawn.
    bool IsActive() const { return _isActive; }

    void PrepareMiniGame() override;
    void StartMiniGame() override { _isActive = true; }
    void ResetMiniGame() override;

private:
    Engine::Ref<Engine::VirtualCamera> TableCamera() const override { return minigameCamera; }
    void OnFrame() override;

    void InitializeMatchGame();
    void Listen(MatchGameObject& object);
    void CreateNewLine(MatchGameObject& object);
    void TryMatchObject(MatchGameObject& object);
    void DropCurrentLine();
    void DestroyLink(Link& link) { std::erase(_links, &link); }
    static void DestroyLinkOfObject(const MatchGameObject& object) { object.OnLinkDestroy(); }
    void AllLinksAreMade();
    Engine::Routine EndMiniGame(std::vector<int> wonIds);
    /// The next match shows the next puzzle.
    void CountPuzzle();

    /// In the order in which they were completed.
    std::vector<Engine::Ref<Link>> _links;
    /// The line that follows the finger.
    Engine::Ref<Link> _currentLink;
    bool _isActive = false;
};

} // namespace Jestrum::MatchGame
