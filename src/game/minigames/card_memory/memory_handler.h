#pragma once

#include "engine/scene/scene.h"
#include "game/minigames/card_memory/memory_card.h"
#include "game/minigames/card_trade/ordering.h"

namespace Jestrum::CardMemoryMiniGame {

/// The rules of the memory game: one look at the whole deal, then as many tries as it takes to clear the table. It
/// cannot be lost.
class MemoryHandler : public Engine::Component {
public:
    Engine::Template<MemoryCard> cardPrefab;
    Engine::LayerMask layerMaskCard = 0;
    Engine::Ref<CardTradeMiniGame::Ordering> ordererUpperLine;
    Engine::Ref<CardTradeMiniGame::Ordering> ordererLowerLine;
    /// The most pairs that the table holds.
    int maxPairCount = 6;
    /// The game is scaled so that a row is this wide, but to no more than `maxScale`.
    float rowWidth = 1.0F;
    float maxScale = 1.0F;

    /// Seconds of the first look, not counting the turning.
    float firstShowTime = 0.0F;
    float openTime = 0.5F;
    float openHeight = 0.5F;
    float mergeTime = 0.3F;
    float correctMoveTime = 0.3F;
    float falseAnswerAnimTime = 0.5F;

    Engine::Event<> OnFirstMatch;
    Engine::Event<> OnRareMerge;
    Engine::Event<> OnEpicMerge;
    /// Raised in the frame of the tap that turns up the last pair, which wins the game whatever its show does after;
    /// carries one id for each pair.
    Engine::Event<const std::vector<int>&> OnLastPairFound;
    /// Raised once the last pair's show has ended; carries the same ids.
    Engine::Event<const std::vector<int>&> OnFinishGame;

    /// Deals the pairs, which need not all differ.
    void Initialize(int pairCount);
    /// Lays the dealt cards out in the next frame.
    void PlaceIt() { StartRoutine(Place()); }
    void StartShowCards() { StartRoutine(CardShowCoroutine()); }
    /// Turns the same deal face down again.
    void Reset();

    const std::vector<Engine::Ref<MemoryCard>>& Cards() const { return _cardList; }
    bool IsInputActive() const { return _isInputActive; }

private:
    void OnFrame() override;

    Engine::Routine Place();
    Engine::Routine CardShowCoroutine();
    void CardToggle(const Engine::Ref<MemoryCard>& card);
    Engine::Routine CompareCards(Engine::Ref<MemoryCard> first, Engine::Ref<MemoryCard> second);
    Engine::Routine CollectPair(Engine::Ref<MemoryCard> lower, Engine::Ref<MemoryCard> upper);
    Engine::Routine RejectPair(Engine::Ref<MemoryCard> first, Engine::Ref<MemoryCard> second);
    void Celebrate(Rarity rarity) const;
    /// Found pairs line up from the middle outwards, left before right.
    Engine::Vec3 FindNewPosition() const;

    std::vector<Engine::Ref<MemoryCard>> _cardList;
    std::vector<int> _cardPropertiesIdList;
    /// The first open card of an attempt.
    Engine::Ref<MemoryCard> _selectedCard;
    int _correctCardCount = 0;
    bool _isInputActive = false;
};

} // namespace Jestrum::CardMemoryMiniGame
