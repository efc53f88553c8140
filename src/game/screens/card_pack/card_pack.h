#pragma once

#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/core/collection/meme_card_properties.h"
#include "utilities/engine_serialized_dictionary.h"

#include <deque>

namespace Engine {
class MeshRenderer;
}

namespace Jestrum::PackSelectionGame {

class CardPackEffectCanvas;
class CardPackOpener;
class PackCard;

/// How many cards of each rarity a pack holds.
struct CardPackSetup {
    int commonCardCount = 0;
    int rareCardCount = 0;
    int epicCardCount = 0;
};
BOOST_DESCRIBE_STRUCT(CardPackSetup, (), (commonCardCount, rareCardCount, epicCardCount))

using PackCardLookup = Korvath::Utilities::EngineSerializedDictionary<Rarity, CardPackSetup>;

/// A foil pack of one rarity, upright in its x-y plane and facing -z. Its user creates it, calls `SetPackData`, brings
/// it before the camera and calls `SelectCards` (or `DrawFromCatalog`) and `StartOpeningPack`. The player then tears it
/// open and taps through its cards. The user hears of the end by `PackSelectionEvents::OnPackOpened`, and is left with
/// a pack that is off.
class CardPack : public Engine::Component {
public:
    Engine::Template<PackCard> packCardPrefab;
    /// A pack that is only for show has none.
    Engine::Ref<CardPackOpener> packOpener;
    std::vector<Engine::Ref<Engine::MeshRenderer>> meshRenderers;
    Engine::Template<CardPackEffectCanvas> effectCanvasPrefab;
    /// Three of each, which the stack goes through in turn.
    std::vector<Engine::Vec3> cardPositions;
    std::vector<Engine::Vec3> cardRotations;

    // The bump of a card that comes on top
    float scaleUpTime = 0.5F;
    float scaleUpAmount = 0.15F;
    float scaleDownTime = 0.0F;
    Engine::Ease scaleDownEase = Engine::Ease::OutQuad;
    float bumpDelay = 0.5F;

    // The highlight
    float goUpAmount = 0.0F;
    float goUpTime = 0.0F;

    // The flight to the camera
    float cameraPointMovementUpAmount = 0.0F;
    float cameraPointMovementUpTime = 0.0F;
    Engine::Ease cameraPointMovementUpEase = Engine::Ease::OutQuad;
    float cameraPointMovementTime = 0.0F;
    Engine::Ease cameraPointMovementEase = Engine::Ease::OutQuad;

    Engine::MaterialHandle commonMaterial;
    Engine::MaterialHandle rareMaterial;
    Engine::MaterialHandle epicMaterial;
    Engine::MaterialHandle surpriseMaterial;
    Engine::Vec3 effectCanvasPosition;
    /// From one card of the stack to the next.
    float zOffset = 0.036F;
    PackCardLookup packCardLookup;

    void SetPackData(Rarity rarity);
    void ChangeMaterial(Rarity rarity);
    Rarity GetRarity() const { return _rarity; }
    int CardCount() const;
    float GoUpTime() const { return goUpTime; }

    /// Takes the present height as the one at rest.
    void InitWavePositions();
    /// Rises once and sinks back.
    void GoUp();
    /// Sinks back.
    void StopMovement();
    /// Rises and stays.
    void StayUp();
    Engine::Routine MoveToCameraPosition(Engine::Ref<Engine::SceneObject> point);

    /// Draws the pack's cards from these, none twice: the common ones first and the epic ones last. The reveal stamps
    /// those that the player owned.
    void SelectCards(const CardList& commonCards, const CardList& rareCards, const CardList& epicCards);
    void StartOpeningPack();
    /// Fills the pack from the whole catalog, owned or not, and gives its cards to the player at once, with a bonus
    /// level's coins (`GiveEarnedCards`): from here on nothing that ends the program can lose them. The reveal still
    /// stamps only the cards that were owned before.
    void DrawFromCatalog(bool isBonusLevel);
    /// `DrawFromCatalog` of a pack that no bonus level gives, then `StartOpeningPack`.
    void OpenFromCatalog();
    /// In pack order.
    std::vector<int> CardIds() const;
    /// Shows off the top card and waits for the tap that takes it.
    void StartSwiping();
    /// Whether a tap now takes the top card.
    bool CanSwipe() const { return _canSwipe; }

private:
    static constexpr std::size_t StackPoseCount = 3;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    const Engine::MaterialHandle& MaterialOf(Rarity rarity) const;
    void MoveHighlight();
    /// One frame of the highlight's movement; gives the new height.
    float Rise(float direction);

    void DrawCards(CardList cards, int count);
    void CreateCardObjects();
    void StackCards();
    Engine::Tween BumpTopCard();
    Engine::Routine TakeTopCard();
    static Engine::Routine MoveCardAway(Engine::Ref<PackCard> card);
    void Finish();

    /// Those not yet tapped away, the top one first.
    std::deque<Engine::Ref<PackCard>> _cardObjects;
    bool _canSwipe = false;
    float _goUpTarget = 0.0F;
    bool _isMovingUpAndDown = false;
    bool _isMovingUp = false;
    float _startY = 0.0F;
    bool _isStayUp = false;
    Rarity _rarity = Rarity::Common;
    CardList _cards;
    /// By place in `_cards`: the player owned the card before this pack.
    std::vector<bool> _wasOwned;
};

/// Packs answer a tap anywhere, but not while the game stands still: then it is meant for the ad or notice on top.
bool IsTapOnRunningGame();

/// Shuffles the packs and stands them in a row, from `start` in steps of `offset`.
void PlaceInRow(std::vector<Engine::Ref<CardPack>>& packs, Engine::Vec3 start, Engine::Vec3 offset,
                Engine::Vec3 angles);

} // namespace Jestrum::PackSelectionGame
