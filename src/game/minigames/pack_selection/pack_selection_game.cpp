/*
 * Builds a row of packs, passes the highlight from one to the next, and ends the round when a tap
 * picks one. `CreatePacks` comes first, then any recolouring, then `PlacePacks`, which shuffles
 * the same `_packs` that the round walks by index. The loop in `SelectionGameRoutine` and the tap
 * check in `OnFrame` share `_selectionIndex` and `_isGameStarted`.
 */
#include "game/minigames/pack_selection/pack_selection_game.h"

#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/data/global_save_data.h"
#include "game/core/flow/game_manager.h"
#include "game/screens/card_pack/card_pack.h"

#include <utility>

namespace Jestrum::PackSelectionGame {

void PackSelectionGame::OnFirstFrame() {
    GameManager::Instance()->OnInternetStateChanged.Subscribe(this, &PackSelectionGame::InternetConnectionChanged);
}

void PackSelectionGame::CreatePacks() {
    _packs.clear();
    for (int index = 0; index < PackCount(); ++index) {
        _packs.push_back(Engine::Instantiate(cardPackPrefab, Object()));
    }
    Recolor(commonPackCount, rarePackCount, epicPackCount);
}

// Hands out rarities in list order and stops at the last pack, so surplus counts are ignored: six
// packs with counts 0, 10 and 10 all become rare. Packs beyond the sum of the counts keep the
// rarity they had.
void PackSelectionGame::Recolor(int commonCount, int rareCount, int epicCount) {
    auto pack = _packs.begin();
    const auto recolorNext = [&](int count, Rarity rarity) {
        for (; count > 0 && pack != _packs.end(); --count, ++pack) {
            (*pack)->SetPackData(rarity);
        }
    };

    recolorNext(commonCount, Rarity::Common);
    recolorNext(rareCount, Rarity::Rare);
    recolorNext(epicCount, Rarity::Epic);
}

void PackSelectionGame::PlacePacks() {
    PlaceInRow(_packs, packLocalStartPosition, packOffset, packLocalRotation);
}

void PackSelectionGame::StartGame() {
    _isGameStarted = true;
    StartRoutine(SelectionGameRoutine());
}

Engine::Routine PackSelectionGame::SelectionGameRoutine() {
    while (_isGameStarted) {
        _packs.at(_selectionIndex)->GoUp();
        AdvanceHighlight();
        co_await Engine::Seconds(packGoUpInterval);
    }
}

// Turns round at either end: three packs take their turns as 0, 1, 2, 1, 0, 1. Index 0 sets the
// direction forward, so the initial value of `_isIncrementing` does not matter.
void PackSelectionGame::AdvanceHighlight() {
    if (_selectionIndex == 0 || _selectionIndex + 1 == _packs.size()) {
        _isIncrementing = _selectionIndex == 0;
    }
    _selectionIndex = _isIncrementing ? _selectionIndex + 1 : _selectionIndex - 1;
}

void PackSelectionGame::OnFrame() {
    if (IsPicking() && IsTapOnRunningGame()) {
        StartRoutine(SelectPack());
    }
}

Engine::Routine PackSelectionGame::SelectPack() {
    // Ends the highlight loop at its next check and makes `IsPicking` false at once, so a second
    // tap cannot start another pick.
    _isGameStarted = false;

    const Engine::Ref<CardPack> chosen = _packs.at(_selectionIndex);
    for (const auto& pack : _packs) {
        if (pack == chosen) {
            pack->StayUp();
        } else {
            pack->StopMovement();
        }
    }

    // The tap is the pick: what paid for the row stored it as owed, and the draw gives the chosen pack's cards and
    // settles it in one write, in this frame. The flight only shows it; a program ended during it leaves the cards to
    // be shown at the next launch, never a pick to make again.
    GlobalSaveData::Unshown.packRow = OwedPackRow::None;
    chosen->DrawFromCatalog(true);
    co_await chosen->MoveToCameraPosition(_packOpenPoint);
    chosen->StartOpeningPack();
}

void PackSelectionGame::MoveOutOfScreen(Engine::Vec3 localPosition) {
    Engine::TweenLocalMove(Object(), localPosition, outOfScreenTime).SetEase(outOfScreenEase).OnComplete([this] {
        Object()->SetActive(false);
    });
}

Engine::Tween PackSelectionGame::MoveDown(Engine::Vec3 localPosition) {
    return Engine::TweenLocalMove(Object(), localPosition, moveDownTime).SetEase(moveDownEase).OnComplete([this] {
        for (const auto& particles : downParticles) {
            particles->Play();
        }
    });
}

Engine::Tween PackSelectionGame::ScaleOut() {
    return Engine::TweenScale(Object(), 0.0F, scaleOutTime).SetEase(scaleOutEase);
}

} // namespace Jestrum::PackSelectionGame
