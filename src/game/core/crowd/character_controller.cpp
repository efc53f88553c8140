/*
 * Seats the crowd on the room's stools and passes reactions on to it and to the opponent.
 * InitializeCharacterPositions fetches positions and prefabs before it creates anyone, because
 * seating reads both. A member's index in _activeCharacters is its seat, so the size of that list
 * names the next free stool. The opponent is held apart from the list: it takes no stool, and the
 * reactions skip it until OpponentEntrance has supplied it.
 */
#include "game/core/crowd/character_controller.h"

#include "game/core/crowd/character.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/core/room/idle_environment.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/services/sound_manager.h"
#include "utilities/generic_extensions.h"

namespace Jestrum {

void CharacterController::OnCreate() {
    CoreEventSystem::OnStoolCountChanged.Subscribe(this, &CharacterController::AddNewCharacters);
    CoreEventSystem::OnEnvironmentChanged.Subscribe(this, &CharacterController::EnvironmentChanged);
    Show(true);
}

void CharacterController::InitializeCharacterPositions() {
    _characterPositions = idleEnvironmentController->ActiveEnvironment()->stoolPositions;
    _usedCharacterPrefabs = DebugOptions::IsNewCharacter ? newCharacterPrefabs : characterPrefabs;
    CreateCharacters(Idle::IdleSaveData::StoolCount);
}

void CharacterController::CreateCharacters(int count) {
    // Old members left in the list would count as seated and take stools from the new crowd.
    DestroyCurrentCharacters();
    Tovarin::Utility::GenericUtilities::Extensions::Shuffle(_usedCharacterPrefabs);

    while (HasFreeStool(count)) {
        SeatNextCharacter();
    }
    CrowdEntrance(CrowdEntranceDuration);
}

void CharacterController::DestroyCurrentCharacters() {
    for (const auto& member : _activeCharacters) {
        Engine::Destroy(Engine::Ref(member->Object()));
    }
    _activeCharacters.clear();
}

void CharacterController::CrowdEntrance(float duration) {
    for (const auto& member : _activeCharacters) {
        member->Entrance(duration);
    }
}

void CharacterController::AddNewCharacters() {
    // Members already seated stay as they are and only new ones drop in; a lower count removes
    // nobody.
    while (HasFreeStool(Idle::IdleSaveData::StoolCount)) {
        SeatNextCharacter().Entrance(CrowdEntranceDuration);
    }
}

bool CharacterController::HasFreeStool(int stoolCount) const {
    const auto seated = std::ssize(_activeCharacters);
    // The smaller limit wins: a count of 6 with 4 positions seats 4. With no prefabs nobody is
    // seated, which also keeps SeatNextCharacter from dividing by zero.
    return seated < stoolCount && seated < std::ssize(_characterPositions) && !_usedCharacterPrefabs.empty();
}

// Call it only after HasFreeStool has answered true, because the position is indexed unchecked.
Character& CharacterController::SeatNextCharacter() {
    const std::size_t seat = _activeCharacters.size();
    // Prefabs repeat only after each has been used: with 3 of them, seats 0 to 4 take 0, 1, 2, 0,
    // 1.
    const auto& prefab = _usedCharacterPrefabs[seat % _usedCharacterPrefabs.size()];

    const auto member = Engine::Instantiate(prefab, _characterPositions[seat]->Position(), Engine::Quat(), Object());
    member->Object()->LookAt(Engine::Vec3(0.0F));
    _activeCharacters.push_back(member);
    return *member;
}

void CharacterController::OpponentEntrance(float duration, const Engine::Ref<OpponentCharacter>& figure) {
    _opponent = figure;
    _opponent->Entrance(duration);
}

void CharacterController::LaughMax() {
    SoundManager::Instance()->PlayHardLaugh();
    Laugh(&Character::LaughMax);
}

void CharacterController::LaughHard() {
    SoundManager::Instance()->PlayHardLaugh();
    Laugh(&Character::LaughHard);
}

void CharacterController::LaughSoft() {
    SoundManager::Instance()->PlayMediumLaugh();
    Laugh(&Character::LaughSoft);
}

// The strength passed in matters only to the crowd; the opponent has a single laugh for them all.
void CharacterController::Laugh(void (Character::*laugh)()) {
    for (const auto& member : _activeCharacters) {
        std::invoke(laugh, *member);
    }
    if (_opponent) {
        _opponent->OpponentLaugh();
    }
}

void CharacterController::DontLaugh(bool isOpponent) {
    SoundManager::Instance()->PlayNoLaugh();
    for (const auto& member : _activeCharacters) {
        member->DontLaugh();
    }

    // The flag decides only what the opponent does; the crowd groans either way.
    if (_opponent && isOpponent) {
        _opponent->OpponentLaugh();
    } else if (_opponent) {
        _opponent->OpponentNoLaugh();
    }
}

void CharacterController::Idle() {
    for (const auto& member : _activeCharacters) {
        member->Idle();
    }
    if (_opponent) {
        _opponent->Idle();
    }
}

} // namespace Jestrum
