/*
 * Deals pairs of cards, shows them all once, then lets the player turn them up two at a time.
 * OnFrame finds the tapped card, CardToggle keeps the first pick or starts CompareCards with the
 * second, and that routine collects or rejects the pair. Input is off while a comparison runs, so
 * two never overlap. Initialize must come before StartShowCards, which works on the dealt cards.
 */
#include "game/minigames/card_memory/memory_handler.h"

#include "engine/render/particle_system.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/flow/game_manager.h"
#include "game/core/room/particle_pool.h"
#include "utilities/extensions.h"
#include "utilities/generic_extensions.h"
#include "utilities/input_handler.h"

namespace Jestrum::CardMemoryMiniGame {

using namespace Engine;

using Tovarin::Utility::GenericUtilities::InputHandler;

namespace {
constexpr float TouchReach = 20.0F;
constexpr Vec3 FirstFoundPosition{0.0F, 0.0F, 1.75F};
constexpr float FoundSpacing = 0.7F;
constexpr float DropStagger = 0.1F;
} // namespace

void MemoryHandler::Initialize(int pairCount) {
    pairCount = std::min(pairCount, maxPairCount);
    // Two copies of each pair in two rows make pairCount cards a row. With a spacing of 0.5 and 4
    // pairs the natural width is 2, so a rowWidth of 1 gives a scale of 0.5.
    const float naturalWidth = ordererUpperLine->distanceBetweenCard * static_cast<float>(pairCount);
    Object()->SetLocalScale(std::min(rowWidth / naturalWidth, maxScale));

    for (const MemeCardHandle& drawn :
         Korvath::Utilities::Extensions::GetRandom(CollectionController::Instance()->AllCards(), pairCount)) {
        _cardPropertiesIdList.push_back(drawn->id);
        for (int copy = 0; copy < 2; ++copy) {
            _cardList.push_back(Instantiate(cardPrefab, Object()));
            _cardList.back()->Initialize(drawn);
        }
    }
    Tovarin::Utility::GenericUtilities::Extensions::Shuffle(_cardList);
    PlaceIt();
}

Routine MemoryHandler::Place() {
    co_await NextFrame();
    std::array<std::vector<Ref<MemoryCard>>, 2> rows;
    // Even indices go to the upper row and odd ones to the lower; the number of cards is even, so
    // the rows are equally long.
    for (std::size_t i = 0; i < _cardList.size(); ++i) {
        rows[i % 2].push_back(_cardList[i]);
    }
    ordererUpperLine->SetCards(rows[0], false);
    ordererLowerLine->SetCards(rows[1], false);
    // Comes after the rows are set, as each card stores the position it has at this moment as its
    // own.
    for (const Ref<MemoryCard>& card : _cardList) {
        card->SetDefaultTransform();
    }
}

Routine MemoryHandler::CardShowCoroutine() {
    co_await NextFrame();
    for (const Ref<MemoryCard>& card : _cardList) {
        card->Open(openTime, openHeight);
    }
    co_await Seconds(firstShowTime + openTime);
    for (const Ref<MemoryCard>& card : _cardList) {
        card->Close(openTime);
    }
    // Closing takes openTime, so with 0.5 the input opens 0.75 seconds after the cards start to
    // turn, a quarter of a second after they lie face down.
    co_await Seconds(1.5F * openTime);
    _isInputActive = true;
}

void MemoryHandler::OnFrame() {
    const bool isTap = _isInputActive && InputHandler::GetMouseButtonDown() && InputHandler::IsPointerOverWorld() &&
                       GameManager::Instance()->IsInternetConnectionActive();
    RaycastHit hit;
    if (isTap && InputHandler::RaycastWithMousePosition(hit, TouchReach, layerMaskCard)) {
        if (const Ref<MemoryCard> card = hit.object->Get<MemoryCard>(); card->IsTouchable()) {
            CardToggle(card);
        }
    }
}

void MemoryHandler::CardToggle(const Ref<MemoryCard>& card) {
    // Taking the first pick out here ends the attempt on every path. A tap on the open first card
    // just closes it, and the next card tapped starts a new attempt.
    const Ref<MemoryCard> first = std::exchange(_selectedCard, nullptr);
    if (card->IsOpen()) {
        card->Close(openTime);
        return;
    }
    card->Open(openTime, openHeight);
    if (first) {
        StartRoutine(CompareCards(first, card));
    } else {
        _selectedCard = card;
    }
}

Routine MemoryHandler::CompareCards(Ref<MemoryCard> first, Ref<MemoryCard> second) {
    _isInputActive = false;
    // Compared by id, not by deal: a meme drawn twice lies as four copies, and any two of them
    // match.
    const bool isPair = first->ID() == second->ID();
    // CollectPair raises the count later, so this pair is added by hand: with three pairs and two
    // found, 2 + 1 equals 3. The event has to go out before the first wait.
    if (isPair && _correctCardCount + 1 == std::ssize(_cardPropertiesIdList)) {
        OnLastPairFound.Raise(_cardPropertiesIdList);
    }
    co_await Seconds(openTime);
    if (isPair) {
        co_await CollectPair(first, second);
    } else {
        co_await RejectPair(first, second);
    }

    if (_correctCardCount == std::ssize(_cardPropertiesIdList)) {
        OnFinishGame.Raise(_cardPropertiesIdList);
    } else {
        _isInputActive = true;
    }
}

Routine MemoryHandler::CollectPair(Ref<MemoryCard> lower, Ref<MemoryCard> upper) {
    upper->Merge(mergeTime, true);
    lower->Merge(mergeTime, false);
    co_await Seconds(mergeTime);

    for (const Ref<MemoryCard>& card : {upper, lower}) {
        card->PlayOutlineEffect(true);
        card->PlayShinyEffect(true);
    }
    Celebrate(upper->GetRarity());
    co_await Seconds(openTime);

    // The place depends on the number of pairs found before this one, so it is worked out before
    // the count goes up.
    const Vec3 place = FindNewPosition();
    if (++_correctCardCount == 1) {
        OnFirstMatch.Raise();
    }
    upper->MoveAside(place, correctMoveTime);
    lower->MoveAside(place, correctMoveTime);
    co_await Seconds(correctMoveTime);

    // The lower card starts down first, so the upper one follows it instead of passing through it.
    lower->MoveDown(openHeight, mergeTime);
    co_await Seconds(DropStagger);
    upper->MoveDown(openHeight, mergeTime);
    co_await Seconds(mergeTime);
}

Routine MemoryHandler::RejectPair(Ref<MemoryCard> first, Ref<MemoryCard> second) {
    first->FalseAnim(falseAnswerAnimTime);
    second->FalseAnim(falseAnswerAnimTime);
    co_await Seconds(falseAnswerAnimTime);

    first->Close(openTime);
    second->Close(openTime);
    co_await Seconds(openTime);
}

void MemoryHandler::Celebrate(Rarity rarity) const {
    const Ref<ParticleSystem> confetti = Idle::ParticlesController::Instance()->confettiPool->GetParticle();
    Tovarin::Utility::GenericUtilities::Extensions::SetParentAndResetTransform(*confetti->Object(), Object());
    confetti->Play();

    if (rarity == Rarity::Rare) {
        OnRareMerge.Raise();
    } else if (rarity == Rarity::Epic) {
        OnEpicMerge.Raise();
    }
}

Vec3 MemoryHandler::FindNewPosition() const {
    // With 0 found the pair goes to the middle, then 1 gives -0.7, 2 gives 0.7, 3 gives -1.4 and 4
    // gives 1.4. The integer division moves a step outwards after every second pair.
    const int steps = (_correctCardCount + 1) / 2;
    const float side = _correctCardCount % 2 == 1 ? -1.0F : 1.0F;
    return FirstFoundPosition + Axis::Right * (FoundSpacing * side * static_cast<float>(steps));
}

void MemoryHandler::Reset() {
    // Must come first: a comparison or first look cut halfway would go on moving cards and switch
    // the input back on. After a reset the input stays off until StartShowCards has run again.
    StopAllRoutines();
    _selectedCard = nullptr;
    _correctCardCount = 0;
    _isInputActive = false;
    for (const Ref<MemoryCard>& card : _cardList) {
        card->Reset();
    }
}

} // namespace Jestrum::CardMemoryMiniGame
