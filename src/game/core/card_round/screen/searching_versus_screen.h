#pragma once

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Engine {
class Image;
}

namespace Jestrum {

class OpponentCharacter;

namespace Versus {

/// The roulette of avatars that picks a level's opponent: once through the whole list, then slowing to a stop.
class SearchingVersusScreen : public Engine::Component {
public:
    static constexpr int FullTurnCount = 1;
    static constexpr float SearchDuration = 3.2F;
    /// With the closing zoom.
    static constexpr float TotalDuration = 3.9F;

    /// An avatar shows the opponent at the same place of the matching list. The new ones are used with
    /// `DebugOptions::IsNewCharacter`.
    std::vector<Engine::SpriteHandle> avatars;
    std::vector<Engine::SpriteHandle> newAvatars;
    std::vector<Engine::Ref<OpponentCharacter>> opponents;
    std::vector<Engine::Ref<OpponentCharacter>> newOpponents;

    Engine::Ref<Engine::Image> imageLeft;
    Engine::Ref<Engine::Image> imageRight;
    Engine::Ref<Engine::Image> imageCenter;
    Engine::Ref<Engine::SceneObject> searchingText;

    void StartSearching();
    Engine::Ref<OpponentCharacter> GetOpponentSelected() const;
    void EnableSearching(bool isEnabled) { Object()->SetActive(isEnabled); }
    void EndSearching() { EnableSearching(false); }

private:
    void StartCycle();
    void SetImages(int index);
    void SelectFinalAvatar();

    std::vector<Engine::SpriteHandle> _currentAvatars;
    std::vector<Engine::Ref<OpponentCharacter>> _currentOpponents;
    int _opponentSelected = 0;
    /// The avatar that is in the centre now.
    int _searchScreenIndex = 0;
};

} // namespace Versus
} // namespace Jestrum
