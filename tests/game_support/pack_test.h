#pragma once

#include "game/core/collection/meme_card_properties.h"
#include "game/core/levels/level_types.h"
#include "game_support/screen_test.h"

namespace Jestrum::PackSelectionGame {
class CardPack;
}
namespace Jestrum::CardScratchGame {
class CardScratchObject;
}

namespace Testing {

/// The shipped game, with the gestures that open packs and a look at what the player has won.
class PackTest : public ScreenTest {
protected:
    using Pack = Engine::Ref<Jestrum::PackSelectionGame::CardPack>;

    using ScreenTest::ScreenTest;

    /// Goes on as if the pack meter had just filled.
    void StartBonusLevel(Jestrum::BonusLevelType type);
    void LaunchIntoBonusLevel(Jestrum::BonusLevelType type);

    /// Runs until a pack waits to be torn.
    Pack AwaitSealedPack();
    /// Drags across the top of the pack, and runs until its first card shows.
    void Tear(const Pack& pack);
    /// Tears the next pack and taps through its cards. Gives them in the order they showed.
    Jestrum::CardList OpenNextPack();

    /// A point of a scratch card as the player sees it, from its middle, in card units.
    static Engine::Vec2 On(const Jestrum::CardScratchGame::CardScratchObject& card, float right, float up);
    /// Strokes across the card's cover until it counts as revealed.
    void ScratchAllOf(const Jestrum::CardScratchGame::CardScratchObject& card);

    /// A screen point, in shares of the screen's size.
    static Engine::Vec2 At(float x, float y);
    static Copies With(Copies copies, const Jestrum::CardList& wonCards);
    static std::vector<Jestrum::Rarity> RaritiesOf(const Jestrum::CardList& cards);
    static bool IsStamped(const Engine::Component& card);
};

} // namespace Testing
