/*
 * Checks that a card object can be shown again as another card without keeping the looks or
 * effects of the one before. The fixture launches the game first, because the card data comes from
 * its collection, and then builds one MemeCard. The tests initialize it with that data, start
 * effects, let time run and read the state back from its child objects.
 */
#include "scenes/cards/card_looks.h"

#include "engine/ui/image.h"
#include "game/core/cards/card_effects.h"
#include "game/core/cards/duplicate_stamp.h"
#include "game/core/cards/sprite_sequence.h"
#include "game/core/collection/collection_controller.h"
#include "game_support/game_test.h"

#include <set>

namespace {

using namespace Jestrum;

class CardTest : public Testing::GameTest {
protected:
    CardTest() {
        Launch();
        card = Engine::Instantiate(Scenes::BuildCard<MemeCard>);
    }

    static MemeCardHandle Any(Rarity rarity) { return CollectionController::Instance()->AllCards(rarity).front(); }

    std::string TextureOf(int slot) const { return card->meshRenderer->EffectiveMaterial(slot).texture->Name(); }
    auto Outlines() const { return card->Object()->GetAllInChildren<CardOutline>(); }
    const Engine::SpriteHandle& FlipBookPage() const { return card->spriteSequence->spriteRenderer->sprite; }

    Engine::Ref<MemeCard> card;
};

TEST_F(CardTest, OneCardObjectShowsEachRarityInTurn) {
    card->Initialize(Any(Rarity::Rare));
    card->PlayOutlineEffect(true);
    // Kept from the Rare card, so that the check after the next Initialize can tell the same
    // outline, recolored, from a second one added beside it.
    const auto outline = Outlines().at(0);
    EXPECT_EQ(outline->ps->settings.startColor, outline->rareColor);
    EXPECT_TRUE(outline->ps->IsEmitting());

    card->Initialize(Any(Rarity::Epic));
    EXPECT_THAT(Outlines(), testing::ElementsAre(outline));
    EXPECT_EQ(outline->ps->settings.startColor, outline->epicColor);
    EXPECT_EQ(TextureOf(Card::FrontMaterialIndex), "card_faces/epic");
    EXPECT_EQ(TextureOf(Card::BackMaterialIndex), "card_faces/common");

    // The page is read before the frame runs, so the first one counts too. Each name in the card's
    // frames must turn up exactly once in the set, so 90 frames have to cover a full round of the
    // flip book.
    std::set<std::string> pages;
    for (int frame = 0; frame < 90; ++frame) {
        pages.insert(FlipBookPage()->name);
        RunFrames(1);
    }
    EXPECT_THAT(pages, testing::UnorderedElementsAreArray(Any(Rarity::Epic)->frames));

    card->PlayShinyEffect(true);
    card->Initialize(Any(Rarity::Common));
    RunSeconds(1.0);
    EXPECT_TRUE(Outlines().empty());
    EXPECT_FALSE(card->Object()->GetInChildren<ShinnyEffect>());
    EXPECT_FALSE(card->spriteSequence->Object()->IsActiveSelf());
    EXPECT_EQ(TextureOf(Card::MemeMaterialIndex), Any(Rarity::Common)->texture);
}

TEST_F(CardTest, AFlipBookWithoutPagesShowsNothingAndOneWithoutARateStandsStill) {
    // A copy is changed, because the handle leads to the card data that the collection shares.
    MemeCardProperties epic = *Any(Rarity::Epic);
    epic.fps = 0;
    card->Initialize(std::make_shared<MemeCardProperties>(epic));
    RunSeconds(1.0);
    EXPECT_EQ(FlipBookPage()->name, epic.frames.front());

    // The rate is set again so that the missing pages are the one cause tested. The card still
    // shows a page from before, which has to go.
    epic.fps = 8;
    epic.frames.clear();
    card->Initialize(std::make_shared<MemeCardProperties>(epic));
    RunSeconds(1.0);
    EXPECT_FALSE(FlipBookPage());
}

TEST_F(CardTest, TheBadgeFadesInAndStaysHiddenOnceHidden) {
    EXPECT_THROW(card->ID(), Engine::Error);
    card->Initialize(Any(Rarity::Rare));
    card->PlayRarityEffect();
    RunSeconds(0.5);

    const auto badge = card->Object()->GetInChildren<CardRarityEffect>();
    EXPECT_EQ(badge->spriteRenderer->sprite, badge->rareSprite);
    EXPECT_NEAR(badge->spriteRenderer->color.a, 0.7F, 0.05F);

    card->HideRarity();
    // A fade-in still running after the hiding would lift the alpha above 0 within this second.
    RunSeconds(1.0);
    EXPECT_EQ(badge->spriteRenderer->color.a, 0.0F);
}

TEST_F(CardTest, AReusedFlatCardCarriesNothingOver) {
    const auto flat = Engine::Instantiate(Scenes::BuildCard2D);
    flat->Initialize(Any(Rarity::Epic));
    flat->StampDuplicate();
    EXPECT_FALSE(flat->memeImage->Object()->IsActiveSelf());

    // Switching the object off and on stands for its reuse; the stamp and the hidden picture must
    // not survive it.
    flat->Object()->SetActive(false);
    flat->Object()->SetActive(true);
    flat->Initialize(Any(Rarity::Common));
    EXPECT_FALSE(flat->stamp->IsActiveSelf());
    EXPECT_TRUE(flat->memeImage->Object()->IsActiveSelf());
    EXPECT_EQ(flat->outlineImage->GetSprite()->texture->Name(), "card_faces/frame_common");
}

} // namespace
