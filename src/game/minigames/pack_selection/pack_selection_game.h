#pragma once

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace Engine {
class ParticleSystem;
}

namespace Jestrum::PackSelectionGame {

class CardPack;

/// A row of at least two packs that bob in turn, to and fro. One tap anywhere takes the pack whose turn comes next, and
/// that one flies to the player to be opened. A row gives one pack.
class PackSelectionGame : public Engine::Component {
public:
    Engine::Template<CardPack> cardPackPrefab;
    Engine::Vec3 packLocalStartPosition;
    Engine::Vec3 packOffset;
    Engine::Vec3 packLocalRotation;
    /// Seconds from one pack's bob to the next one's.
    float packGoUpInterval = 0.0F;

    int commonPackCount = 0;
    int rarePackCount = 0;
    int epicPackCount = 0;
    /// What `UseRewardedPacks` makes of them, as far as the row goes.
    int rewardedCommonCount = 0;
    int rewardedRareCount = 10;
    int rewardedEpicCount = 10;

    float outOfScreenTime = 0.0F;
    Engine::Ease outOfScreenEase = Engine::Ease::OutQuad;
    /// Played when the row lands.
    std::vector<Engine::Ref<Engine::ParticleSystem>> downParticles;
    float moveDownTime = 0.0F;
    Engine::Ease moveDownEase = Engine::Ease::OutQuad;
    float scaleOutTime = 0.0F;
    Engine::Ease scaleOutEase = Engine::Ease::OutQuad;

    int PackCount() const { return commonPackCount + rarePackCount + epicPackCount; }
    /// From left to right, once they are placed.
    const std::vector<Engine::Ref<CardPack>>& Packs() const { return _packs; }
    /// Whether a tap now picks a pack.
    bool IsPicking() const { return _hasInternetConnection && _isGameStarted && _allowInput; }

    void SetPackOpenPoint(const Engine::Ref<Engine::SceneObject>& point) { _packOpenPoint = point; }
    void CreatePacks();
    void UseRewardedPacks() { Recolor(rewardedCommonCount, rewardedRareCount, rewardedEpicCount); }
    void PlacePacks();

    void StartGame();
    void AllowInput() { _allowInput = true; }
    void InternetConnectionChanged(bool hasConnection) { _hasInternetConnection = hasConnection; }

    /// Switches the row off when it is there.
    void MoveOutOfScreen(Engine::Vec3 localPosition);
    Engine::Tween MoveDown(Engine::Vec3 localPosition);
    Engine::Tween ScaleOut();

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    void Recolor(int commonCount, int rareCount, int epicCount);
    Engine::Routine SelectionGameRoutine();
    void AdvanceHighlight();
    Engine::Routine SelectPack();

    std::vector<Engine::Ref<CardPack>> _packs;
    bool _isGameStarted = false;
    /// Always one step ahead of what the player sees.
    std::size_t _selectionIndex = 0;
    bool _isIncrementing = false;
    bool _allowInput = false;
    bool _hasInternetConnection = true;
    Engine::Ref<Engine::SceneObject> _packOpenPoint;
};

} // namespace Jestrum::PackSelectionGame
