/*
 * Carries a pack from its place in the row to its last card. The rarity picks both the material
 * and the card counts; flags set by `GoUp`, `StopMovement` and `StayUp` are turned into motion by
 * `MoveHighlight`. Cards must be drawn before `StartOpeningPack`; the opener's `OnReadyForSwipe`
 * then leads to `StartSwiping`, and each tap takes one card until `Finish` reports them all.
 * `_cards` keeps the whole draw while `_cardObjects` shrinks, and the difference tells which card
 * is on top.
 */
#include "game/screens/card_pack/card_pack.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/screens/card_pack/card_pack_effect_canvas.h"
#include "game/screens/card_pack/card_pack_opener.h"
#include "game/screens/card_pack/pack_card.h"
#include "game/screens/card_pack/pack_selection_events.h"
#include "utilities/generic_extensions.h"
#include "utilities/input_handler.h"

namespace Jestrum::PackSelectionGame {

using Tovarin::Utility::GenericUtilities::InputHandler;
using Tovarin::Utility::GenericUtilities::Extensions::Shuffle;

void CardPack::OnEnable() {
    if (packOpener) {
        packOpener->OnReadyForSwipe.Subscribe(this, &CardPack::StartSwiping);
    }
}

void CardPack::OnDisable() {
    if (packOpener) {
        packOpener->OnReadyForSwipe.Unsubscribe(this, &CardPack::StartSwiping);
    }
}

void CardPack::OnFrame() {
    if (_canSwipe && IsTapOnRunningGame()) {
        StartRoutine(TakeTopCard());
    }
    MoveHighlight();
}

void CardPack::SetPackData(Rarity rarity) {
    _rarity = rarity;
    ChangeMaterial(rarity);
}

void CardPack::ChangeMaterial(Rarity rarity) {
    const Engine::MaterialHandle& material = MaterialOf(rarity);
    for (const auto& renderer : meshRenderers) {
        renderer->materials = {material};
    }
}

const Engine::MaterialHandle& CardPack::MaterialOf(Rarity rarity) const {
    switch (rarity) {
    case Rarity::Common: return commonMaterial;
    case Rarity::Rare: return rareMaterial;
    case Rarity::Epic: return epicMaterial;
    case Rarity::Surprise: return surpriseMaterial;
    }
    // Reached only by a value outside the four cases, such as a bad cast.
    throw Engine::ArgumentOutOfRangeError("rarity", rarity);
}

int CardPack::CardCount() const {
    // Throws for a rarity that has no entry in the lookup.
    const CardPackSetup& setup = packCardLookup.at(_rarity);
    return setup.commonCardCount + setup.rareCardCount + setup.epicCardCount;
}

// Records heights in local space, so it must run after the pack has been placed; `MoveHighlight`
// compares against both.
void CardPack::InitWavePositions() {
    _startY = Object()->LocalPosition().y;
    _goUpTarget = _startY + goUpAmount;
}

void CardPack::GoUp() {
    _isMovingUpAndDown = true;
    _isMovingUp = true;
}

// Sends the pack down to its start height rather than freezing it where it is; `MoveHighlight`
// clears the flag on arrival.
void CardPack::StopMovement() {
    _isMovingUpAndDown = true;
    _isMovingUp = false;
}

// Clearing the bob flag keeps the pack from sinking again once it has reached the top.
void CardPack::StayUp() {
    _isStayUp = true;
    _isMovingUpAndDown = false;
}

void CardPack::MoveHighlight() {
    if (_isStayUp) {
        _isStayUp = Rise(1.0F) < _goUpTarget;
    }
    if (!_isMovingUpAndDown) {
        return;
    }

    // The two phases of a bob: the first ends at `_goUpTarget`, and the next frame begins the
    // descent, which ends the bob at `_startY`.
    if (_isMovingUp) {
        _isMovingUp = Rise(1.0F) < _goUpTarget;
    } else {
        _isMovingUpAndDown = Rise(-1.0F) > _startY;
    }
}

float CardPack::Rise(float direction) {
    // With an amount of 0.3 and a time of 0.5, a frame of 0.02 seconds moves the pack 0.012.
    // `goUpTime` must not be zero.
    const float distance = direction * goUpAmount / goUpTime * Engine::Time::Delta();
    Object()->SetPosition(Object()->Position() + Object()->Up() * distance);
    // The step follows the pack's own up axis, but the limits are local heights, so that is what
    // callers get.
    return Object()->LocalPosition().y;
}

Engine::Routine CardPack::MoveToCameraPosition(Engine::Ref<Engine::SceneObject> point) {
    const Engine::Ref<Engine::SceneObject> pack = Object();
    // Measured from the current height, as the pack may be picked in the middle of a bob.
    const float liftedHeight = pack->LocalPosition().y + cameraPointMovementUpAmount;

    const Engine::Sequence flight = Engine::Sequence::Create(pack);
    flight.Append(
        Engine::TweenLocalMoveY(pack, liftedHeight, cameraPointMovementUpTime).SetEase(cameraPointMovementUpEase));
    // The target is read as the sequence is built, so the flight does not follow a point that
    // moves later.
    flight.Append(Engine::TweenMove(pack, point->Position(), cameraPointMovementTime).SetEase(cameraPointMovementEase));
    flight.Join(Engine::TweenRotate(pack, point->Rotation(), cameraPointMovementTime).SetEase(cameraPointMovementEase));
    co_await flight;
}

void CardPack::DrawFromCatalog(bool isBonusLevel) {
    const auto collection = CollectionController::Instance();
    SelectCards(collection->AllCommonCards(), collection->AllRareCards(), collection->AllEpicCards());
    GiveEarnedCards(CardIds(), isBonusLevel);
}

void CardPack::OpenFromCatalog() {
    DrawFromCatalog(false);
    StartOpeningPack();
}

std::vector<int> CardPack::CardIds() const {
    std::vector<int> ids;
    for (const MemeCardHandle& card : _cards) {
        ids.push_back(card->id);
    }
    return ids;
}

void CardPack::SelectCards(const CardList& commonCards, const CardList& rareCards, const CardList& epicCards) {
    const CardPackSetup& setup = packCardLookup.at(_rarity);
    _cards.clear();
    DrawCards(commonCards, setup.commonCardCount);
    DrawCards(rareCards, setup.rareCardCount);
    DrawCards(epicCards, setup.epicCardCount);

    // Ownership is noted before `DrawFromCatalog` gives the cards; read afterwards, it could count
    // the copies just drawn and mark new cards as duplicates.
    _wasOwned.clear();
    for (const MemeCardHandle& card : _cards) {
        const CardSaveData& entry = GlobalSaveData::CollectedCardDictionary.at(card->id);
        _wasOwned.push_back(entry.isOpened && entry.count > 0);
    }
    CreateCardObjects();
}

// Takes the list by value, so shuffling leaves the caller's order alone. The first `count` entries
// of the shuffled copy are drawn without repeating an entry; a list shorter than `count` makes
// `at` throw.
void CardPack::DrawCards(CardList cards, int count) {
    if (count < 1) {
        return;
    }

    Shuffle(cards);
    for (int index = 0; index < count; ++index) {
        _cards.push_back(cards.at(static_cast<std::size_t>(index)));
    }
}

void CardPack::CreateCardObjects() {
    for (std::size_t index = 0; index < _cards.size(); ++index) {
        const Engine::Ref<PackCard> card = Engine::Instantiate(packCardPrefab, Object());
        _cardObjects.push_back(card);
        card->Object()->SetLocalEuler(cardRotations.at(index % StackPoseCount));
        card->Initialize(_cards[index]);
        // Cards stay invisible inside the closed pack until `StartOpeningPack` turns their
        // renderers on.
        card->SetRendererActive(false);
    }
    StackCards();
}

void CardPack::StackCards() {
    for (std::size_t index = 0; index < _cardObjects.size(); ++index) {
        // The front card lies one `zOffset` deep, the next two. Running this again after a card is
        // taken moves the rest up one place.
        const Engine::Vec3 depth = Engine::Axis::Forward * zOffset * static_cast<float>(index + 1);
        _cardObjects[index]->Object()->SetLocalPosition(cardPositions.at(index % StackPoseCount) + depth);
    }
}

void CardPack::StartOpeningPack() {
    const Engine::Ref<CardPackEffectCanvas> burst = Engine::Instantiate(effectCanvasPrefab, Object());
    burst->Object()->SetLocalPosition(effectCanvasPosition);
    burst->PlaySunPop();

    for (const auto& card : _cardObjects) {
        card->SetRendererActive(true);
    }
    UIEventSystem::RaiseOnShowPackTutorial();
    packOpener->StartOpening();
}

void CardPack::StartSwiping() {
    BumpTopCard();
    // With five cards drawn and three left, the top one is index 2 of the draw, which is also its
    // place in `_wasOwned`.
    const std::size_t top = _cards.size() - _cardObjects.size();
    if (_wasOwned.at(top)) {
        _cardObjects.at(0)->StampDuplicate();
    }
    _canSwipe = true;
}

Engine::Tween CardPack::BumpTopCard() {
    PackCard& card = *_cardObjects.at(0);
    card.PlayShinyEffect(true);
    card.PlayOutlineEffect(true);
    card.PlayRarityEffect();

    const Engine::Vec3 restScale = card.Object()->LocalScale();
    // Only x and z grow; the scale along y stays as it was.
    const Engine::Vec3 bumpedScale = restScale + Engine::Vec3(scaleUpAmount, 0.0F, scaleUpAmount);
    return Engine::Sequence::Create(Object())
        .Append(Engine::TweenScale(card.Object(), bumpedScale, scaleUpTime))
        .Append(Engine::TweenScale(card.Object(), restScale, scaleDownTime).SetEase(scaleDownEase));
}

Engine::Routine CardPack::TakeTopCard() {
    const Engine::Ref<PackCard> card = _cardObjects.front();
    _cardObjects.pop_front();
    // Blocks further taps until `StartSwiping` allows them again after `bumpDelay`.
    _canSwipe = false;
    StartRoutine(MoveCardAway(card));

    // `StartSwiping` needs a top card, so the last one ends the pack here instead.
    if (_cardObjects.empty()) {
        Finish();
        co_return;
    }

    co_await Engine::Seconds(bumpDelay);
    StackCards();
    StartSwiping();
}

// The reference is taken by value, so the routine keeps its own copy after `TakeTopCard` has
// dropped the card from the stack.
Engine::Routine CardPack::MoveCardAway(Engine::Ref<PackCard> card) {
    card->HideRarity();
    card->HideDuplicate();
    co_await card->MoveOutOfScreen();
    card->Object()->SetActive(false);
}

void CardPack::Finish() {
    // Also ends the last card's `MoveCardAway`, which has only just begun; the pack disappears at
    // once.
    StopAllRoutines();
    Object()->SetActive(false);
    PackSelectionEvents::RaiseOnPackOpened(CardIds());
}

bool IsTapOnRunningGame() {
    // A time scale of zero makes taps count for nothing, both for picking a pack and for swiping
    // cards.
    return InputHandler::GetMouseButtonDown() && Engine::Time::Scale() > 0.0F;
}

void PlaceInRow(std::vector<Engine::Ref<CardPack>>& packs, Engine::Vec3 start, Engine::Vec3 offset,
                Engine::Vec3 angles) {
    // Shuffles the caller's own list, so an index afterwards means a place in the row and rarities
    // no longer sit in groups.
    Shuffle(packs);
    for (std::size_t index = 0; index < packs.size(); ++index) {
        CardPack& pack = *packs[index];
        // With an offset of 2 along x, the third pack stands 4 from the start.
        pack.Object()->SetLocalPosition(start + offset * static_cast<float>(index));
        pack.Object()->SetLocalEuler(angles);
        pack.InitWavePositions();
    }
}

} // namespace Jestrum::PackSelectionGame
