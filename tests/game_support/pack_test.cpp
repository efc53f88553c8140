/*
 * Plays the opening of card packs through touches, and turns the results into lists and counts
 * that tests can compare. A bonus level is reached by raising the events that end an ordinary
 * level; then a pack is awaited, torn by a drag and tapped through card by card. Each gesture
 * waits for the pack to accept it, since a touch made too early could be lost.
 */
#include "game_support/pack_test.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/cards/duplicate_stamp.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/minigames/card_scratch/card_scratch_object.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/card_pack/card_pack_opener.h"
#include "game/screens/card_pack/pack_card.h"

namespace Testing {

using namespace Engine;
using namespace Jestrum;
using namespace Jestrum::PackSelectionGame;

void PackTest::LaunchIntoBonusLevel(BonusLevelType type) {
    StartAt(6);
    LaunchWithAds();
    StartBonusLevel(type);
}

void PackTest::StartBonusLevel(BonusLevelType type) {
    GlobalSaveData::CurrentBonusLevelType = type;
    StartLevel();
    CoreEventSystem::RaiseOnGameplayFullyFinished();
    CoreEventSystem::RaiseOnReachOpenPack(true);
    // A failed ASSERT leaves this helper only; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(RunUntilState(GameState::MainGameplay));
}

PackTest::Pack PackTest::AwaitSealedPack() {
    Pack sealed;
    const auto findSealed = [&] {
        // The search does not stop at a match, so if several packs are opening, the last one found
        // is given.
        for (const Pack& pack : Scene::FindAll<CardPack>()) {
            if (pack->packOpener && pack->packOpener->IsOpening()) {
                sealed = pack;
            }
        }
        return static_cast<bool>(sealed);
    };
    if (!RunUntil(findSealed, 10.0)) {
        throw Error("No pack came to be opened.");
    }
    return sealed;
}

void PackTest::Tear(const Pack& pack) {
    Drag(At(0.2F, 0.68F), At(0.8F, 0.68F), 20);
    if (!RunUntil([&] { return pack->CanSwipe(); }, 5.0)) {
        throw Error("A drag across the pack did not open it.");
    }
}

CardList PackTest::OpenNextPack() {
    const Pack pack = AwaitSealedPack();
    Tear(pack);

    CardList cards;
    for (const auto& card : pack->Object()->GetAllInChildren<PackCard>()) {
        // Waits before every tap, and a timeout is recorded without stopping the loop. The card is
        // noted before the tap that moves the pack on.
        EXPECT_TRUE(RunUntil([&] { return pack->CanSwipe(); }, 5.0));
        cards.push_back(card->Property());
        Tap(At(0.5F, 0.5F));
    }
    return cards;
}

Vec2 PackTest::On(const CardScratchGame::CardScratchObject& card, float right, float up) {
    // The offset is added along the world's axes, x to the right and z up the card, so it does not
    // follow a turn of the card.
    return Camera::Main()->WorldToScreenPoint(card.Object()->Position() + Vec3(right, 0.045F, up));
}

void PackTest::ScratchAllOf(const CardScratchGame::CardScratchObject& card) {
    // At most six strokes, at 0.5, 0.3, 0.1, -0.1, -0.3 and -0.5. The limit lies between the last
    // stroke and the next step, so rounding cannot drop one.
    for (float up = 0.5F; up > -0.6F && card.CanBeSelected(); up -= 0.2F) {
        Drag(On(card, -0.42F, up), On(card, 0.42F, up), 2);
    }
}

Vec2 PackTest::At(float x, float y) {
    return Screen::Size() * Vec2(x, y);
}

// Takes its own copy of the map, so the caller's stays as it was. A new id starts from 0: {4: 1}
// with cards 4, 4 and 9 won gives {4: 3, 9: 1}.
PackTest::Copies PackTest::With(Copies copies, const CardList& wonCards) {
    for (const MemeCardHandle& card : wonCards) {
        ++copies[card->id];
    }
    return copies;
}

std::vector<Rarity> PackTest::RaritiesOf(const CardList& cards) {
    std::vector<Rarity> rarities;
    for (const MemeCardHandle& card : cards) {
        rarities.push_back(card->rarity);
    }
    return rarities;
}

bool PackTest::IsStamped(const Component& card) {
    // A stamp that is there at scale zero does not show yet, and does not count.
    const auto stamp = card.Object()->GetInChildren<DuplicateStamp>();
    return stamp && stamp->Object()->LocalScale().x > 0.0F;
}

} // namespace Testing
