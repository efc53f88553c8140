/*
 * Tears a card pack open with simulated drags and taps, and checks the bend of the top, the dealt
 * cards and the reveal. SetUp makes a pack of its own and records what OnPackOpened sends, one
 * list of ids for each raise. A pack has to be opened with OpenFromCatalog before it answers a
 * drag, torn before it can be swiped, and swiped card by card before the event comes.
 */
#include "game/screens/card_pack/card_pack.h"

#include "engine/assets/localization.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/spline.h"
#include "engine/ui/text.h"
#include "game/core/collection/collection_controller.h"
#include "game/screens/card_pack/card_pack_opener.h"
#include "game/screens/card_pack/card_pack_spline_follower.h"
#include "game/screens/card_pack/pack_card.h"
#include "game/screens/card_pack/pack_selection_events.h"
#include "game_support/pack_test.h"
#include "scenes/card_pack/card_pack_scene.h"

#include <gmock/gmock.h>

namespace Jestrum::PackSelectionGame {
namespace {

using namespace Engine;
using ::testing::ElementsAre;

class CardPackTest : public Testing::PackTest {
protected:
    void SetUp() override {
        StartAt(6);
        Launch();
        pack = Instantiate(Scenes::BuildCardPack);
        PackSelectionEvents::OnPackOpened.Subscribe(pack,
                                                    [this](const std::vector<int>& ids) { opened.push_back(ids); });
    }

    /// Along the upper edge of the screen, clear of the menu's buttons.
    void DragInches(float right, float up) { Drag(At(0.4F, 0.7F), At(0.4F, 0.7F) + Vec2(right, up) * Screen::Dpi()); }

    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const Ref<Text>& text : pack->Object()->GetAllInChildren<Text>()) {
            texts.push_back(text->GetText());
        }
        return texts;
    }

    Pack pack;
    std::vector<std::vector<int>> opened;
};

TEST_F(CardPackTest, TheTopBendsAfterTheFingerAndComesOffAtTheFarEnd) {
    CardPackOpener& opener = *pack->packOpener;
    opener.inchNormalizer = 0.5F;
    opener.secondNodeXDelta = 0.2F;
    // points refers to the live spline and start is a copy, so later positions are measured from
    // the untouched pose.
    const std::vector<Vec3>& points = opener.packTopSpline->points;
    const Vec3 start = points[0];
    const auto expectTear = [&](Vec3 cornerMove, float tornLength) {
        EXPECT_NEAR(glm::distance(points[0], start + cornerMove), 0.0F, 1e-3F);
        EXPECT_NEAR(points[1].x, start.x + tornLength, 1e-3F);
    };

    DragInches(0.5F, 0.0F);
    EXPECT_EQ(points[0], start) << "a pack that is not being opened";
    pack->OpenFromCatalog();

    // inchNormalizer halves the drag. Half of 0.2 inches down lowers the corner by 0.1, the
    // leftward part moves nothing, and the torn length is the 0.2 of secondNodeXDelta plus 0.1.
    // The next drag gives half of 0.8, so 0.4 across and 0.2 + 0.4 = 0.6 torn.
    DragInches(-0.5F, -0.2F);
    expectTear({0.0F, -0.1F, -0.1F}, 0.3F);
    DragInches(0.8F, 0.2F);
    expectTear({0.4F, 0.0F, -0.4F}, 0.6F);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{Localization::Translate("Pack/Tear")})
        << "a half-torn pack still says what to do";

    const auto strip = opener.dropper->Object()->Get<MeshRenderer>();
    EXPECT_GT(glm::distance(strip->PosedVertices().front().position, strip->mesh->Data().vertices.front().position),
              0.4F);

    // Without internet a drag leaves the tear as it is; it neither grows nor falls back.
    Game().UpdateInternetState(false);
    DragInches(1.2F, 0.0F);
    expectTear({0.4F, 0.0F, -0.4F}, 0.6F);
    Game().UpdateInternetState(true);

    DragInches(1.4F, 0.0F);
    EXPECT_FALSE(opener.IsOpening());
    RunFrames(1);
    EXPECT_THAT(ShownTexts(), ::testing::IsEmpty());
    EXPECT_FALSE(pack->CanSwipe()) << "the body has yet to slide off";
    ASSERT_TRUE(RunUntil([&] { return pack->CanSwipe(); }, 2.0));
    EXPECT_LT(opener.packBottom->Position().y, -2.0F);
    EXPECT_TRUE(RunUntil([&] { return !opener.dropper->IsActiveAndEnabled(); }, 2.0));
}

TEST_F(CardPackTest, ShowsOneCardToATapAndStampsThoseOwnedBeforeItWasDrawn) {
    const auto collection = CollectionController::Instance();
    // Every rare card owned and no epic one, so that the pack holds cards of both kinds.
    for (const MemeCardHandle& rare : collection->AllRareCards()) {
        collection->RegisterOpenedCards(rare->id);
    }
    // The loop runs over a copy, because RemoveCard changes which epic cards are open. The copies
    // of a card are counted once up front: one owned three times takes three removals.
    for (const MemeCardHandle& epic : CardList(collection->OpenEpicCards())) {
        for (int copies = OwnedCopies().at(epic->id); copies > 0; --copies) {
            collection->RemoveCard(epic->id);
        }
    }
    ASSERT_EQ(collection->OpenCount(Rarity::Epic), 0);
    const std::map<int, int> before = OwnedCopies();

    pack->SetPackData(Rarity::Epic);
    // The draw uses this entry when the pack opens, so it has to be set first; it gives 2 + 1 + 1
    // = 4 cards.
    pack->packCardLookup[Rarity::Epic] = {.commonCardCount = 2, .rareCardCount = 1, .epicCardCount = 1};
    pack->OpenFromCatalog();

    const auto cards = pack->Object()->GetAllInChildren<PackCard>();
    CardList faces;
    for (const auto& card : cards) {
        faces.push_back(card->Property());
    }
    ASSERT_THAT(RaritiesOf(faces), ElementsAre(Rarity::Common, Rarity::Common, Rarity::Rare, Rarity::Epic));
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_EQ(OwnedCopies(), With(before, faces)) << "the cards are the player's as soon as they are drawn";
    // One card owned before and one not, so that the stamp check below meets both outcomes.
    ASSERT_TRUE(before.contains(cards[2]->ID()));
    ASSERT_FALSE(before.contains(cards[3]->ID()));

    Tear(pack);
    const Vec3 topPlace = cards[0]->Object()->LocalPosition();
    for (const auto& card : cards) {
        // Waiting for CanSwipe makes the first tap count. If the second counted too, two cards
        // would leave in one pass and the next card checked would not be at the top place.
        ASSERT_TRUE(RunUntil([&] { return pack->CanSwipe(); }, 2.0));
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(card->Object()->LocalPosition(), topPlace);
        EXPECT_EQ(IsStamped(*card), before.contains(card->ID()));

        // The second tap comes too soon to count.
        Tap(At(0.5F, 0.7F));
        Tap(At(0.5F, 0.7F));
    }

    // One list with the four ids in the order they were dealt: the event came once, after the last
    // card.
    EXPECT_THAT(opened, ElementsAre(ElementsAre(faces[0]->id, faces[1]->id, faces[2]->id, faces[3]->id)));
    EXPECT_FALSE(pack->Object()->IsActiveSelf());
    EXPECT_EQ(OwnedCopies(), With(before, faces)) << "the reveal adds none";
}

TEST_F(CardPackTest, RefusesWhatTheContentCannotGive) {
    pack->SetPackData(Rarity::Rare);
    EXPECT_THROW(pack->ChangeMaterial(static_cast<Rarity>(9)), ArgumentOutOfRangeError);
    // The failed change leaves the rare material in place.
    EXPECT_THAT(pack->meshRenderers.front()->materials, ElementsAre(pack->rareMaterial));

    pack->packCardLookup[Rarity::Rare].epicCardCount = 1000;
    EXPECT_THROW(pack->OpenFromCatalog(), std::out_of_range);
}

} // namespace
} // namespace Jestrum::PackSelectionGame
