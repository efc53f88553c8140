#pragma once

#include "engine/scene/scene.h"

namespace Jestrum {

namespace Idle {
class IdleEnvironmentController;
}

class Character;
class OpponentCharacter;

/// The crowd: one member on each stool that the player owns in the current room. It reacts to every played card,
/// together with the level's opponent.
class CharacterController : public Engine::Component {
public:
    static constexpr float CrowdEntranceDuration = 3.0F;

    Engine::Ref<Jestrum::Idle::IdleEnvironmentController> idleEnvironmentController;
    std::vector<Engine::Template<Character>> characterPrefabs;
    /// Used with `DebugOptions::IsNewCharacter`.
    std::vector<Engine::Template<Character>> newCharacterPrefabs;

    const std::vector<Engine::Ref<Character>>& ActiveCharacters() const { return _activeCharacters; }
    /// The level's opponent, once it has dropped in.
    const Engine::Ref<OpponentCharacter>& Opponent() const { return _opponent; }
    void Show(bool isShown) { Object()->SetActive(isShown); }

    /// Seats a new crowd in the room that is shown.
    void InitializeCharacterPositions();
    void EnvironmentChanged() { InitializeCharacterPositions(); }
    void CreateCharacters(int count);
    void DestroyCurrentCharacters();
    void CrowdEntrance(float duration);
    /// Fills the stools that have been bought since.
    void AddNewCharacters();
    void OpponentEntrance(float duration, const Engine::Ref<OpponentCharacter>& figure);

    void LaughMax();
    void LaughHard();
    void LaughSoft();
    /// An opponent whose own card fell flat laughs all the same.
    void DontLaugh(bool isOpponent);
    void Idle();

private:
    void OnCreate() override;

    bool HasFreeStool(int stoolCount) const;
    Character& SeatNextCharacter();
    void Laugh(void (Character::*laugh)());

    std::vector<Engine::Template<Character>> _usedCharacterPrefabs;
    std::vector<Engine::Ref<Engine::SceneObject>> _characterPositions;
    std::vector<Engine::Ref<Character>> _activeCharacters;
    Engine::Ref<OpponentCharacter> _opponent;
};

} // namespace Jestrum
