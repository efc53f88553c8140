/*
 * Plays the scratch bonus level by touch: three cards are picked, scratched bare in turn and paid
 * out, then an ad can buy three more. CardScratchTest launches the game and starts the level, and
 * its Pick and Play helpers carry most tests to the moment they examine, with Play also checking
 * stamps and ownership on the way. The later tests resize the window and project cards, crowd and
 * curtain onto the screen to check the framing, partly frame by frame. Screen heights grow upwards
 * throughout, so a smaller y is lower in the picture.
 */
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/paint_texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/services/camera_controller.h"
#include "game/minigames/card_scratch/card_scratch_manager.h"
#include "game/minigames/card_scratch/card_scratch_minigame_ui.h"
#include "game/minigames/card_scratch/card_scratch_object.h"
#include "game/minigames/card_scratch/scratch_brush.h"
#include "game/minigames/card_scratch/scratch_tutorial.h"
#include "game/screens/results/cards_earned_panel.h"
#include "game/screens/ui_manager.h"
#include "game_support/curtain_check.h"
#include "game_support/pack_test.h"
#include "scenes/theme/stage.h"

#include <gmock/gmock.h>

namespace Jestrum::CardScratchGame {
namespace {

using namespace Engine;
using ::testing::ElementsAre;

/// Where the curtain's lowest picture ends on the screen; the screen's own top edge where it shows none.
float CurtainBottom(const SceneObject& curtain, float screenTop) {
    // Starting from the top edge means a picture hanging above the screen changes nothing. With a
    // top of 960, pictures ending at 990 and 800 give 800, and the one at 990 alone gives 960.
    float bottom = screenTop;
    for (const Ref<Image>& picture : curtain.GetAllInChildren<Image>()) {
        bottom = std::min(bottom, RectOf(*picture->Object())->ScreenRect().min.y);
    }
    return bottom;
}

/// Frame by frame while the camera rests on the scratch table.
void ExpectNoOneCutByTheTopBelowTheCurtain(const std::function<void()>& nextFrame, int frames,
                                           const std::string& moment) {
    // The qualified name picks the shared check; this wrapper only adds the curtain of the scratch
    // screen.
    Testing::ExpectNoOneCutByTheTopBelowTheCurtain(
        *Scene::FindFirst<CardScratchMinigameUI>(true)->Object()->Find("Curtain"), nextFrame, frames, moment);
}

class CardScratchTest : public Testing::PackTest {
protected:
    void SetUp() override {
        StartAt(6);
        LaunchWithAds();
        StartScratchLevel();
    }

    /// What the player owns before the level gives its faces, which it does as it is made.
    void StartScratchLevel() {
        owned = OwnedCopies();
        StartBonusLevel(BonusLevelType::Scratch);
        RunSeconds(1.1);
        // Looked up anew for each level, because the manager goes away when a level ends and the
        // old reference turns empty.
        game = Find<CardScratchManager>();
        screen = Find<CardScratchMinigameUI>();
        cards = game->cardScratchObjects;
    }

    const std::string& Label() const { return screen->scratchAmountLeftText->GetText(); }

    // The order of the places matters: it is the order in which the cards must be scratched and
    // are paid out. Scratching starts only after the last pick, so the helper waits for it.
    void Pick(std::initializer_list<std::size_t> places) {
        for (const std::size_t place : places) {
            TapOn(*cards[place]);
        }
        ASSERT_TRUE(RunUntil([&] { return game->isScratchStarted; }, 2.0));
    }

    /// Gives the cards that were under the covers.
    CardList Play(std::initializer_list<std::size_t> places) {
        // Expects the offered picks to be free and the owned copies to be up to date, and leaves
        // both the map and the game state moved on by one round.
        Pick(places);
        CardList faces;
        for (const std::size_t place : places) {
            const CardScratchObject& card = *cards[place];
            ScratchAllOf(card);
            RunFrames(2);
            // The stamp marks a face the player had before this round. The map is not updated
            // until all the cards are bare, so cards of one round do not affect each other here.
            EXPECT_EQ(IsStamped(card), owned.contains(card.ID()));
            faces.push_back(card.Property());
        }

        EXPECT_TRUE(RunUntil([] { return State() != GameState::MainGameplay; }, 2.0));
        // Adding the faces to the earlier copies and comparing whole maps also catches cards given
        // in excess.
        owned = With(owned, faces);
        EXPECT_EQ(OwnedCopies(), owned);
        return faces;
    }

    Ref<CardScratchManager> game;
    Ref<CardScratchMinigameUI> screen;
    std::vector<Ref<CardScratchObject>> cards;
    std::map<int, int> owned;
};

TEST_F(CardScratchTest, TheLabelCountsThreePicksAndAPickCanBeTakenBack) {
    EXPECT_EQ(Label(), "Select 3 cards");

    // A tap made without a connection must not count as a pick, so the label still asks for three
    // cards afterwards.
    Game().UpdateInternetState(false);
    TapOn(*cards[0]);
    Game().UpdateInternetState(true);
    EXPECT_EQ(Label(), "Select 3 cards");

    // Card 0 is picked and then taken back, which raises the count from 1 to 2 again. Cards 4, 8
    // and 2 remain as the three picks, and the tap on card 6 comes too late to change anything.
    const std::pair<std::size_t, const char*> taps[] = {{0, "Select 2 cards"},   {4, "Select 1 card"},
                                                        {0, "Select 2 cards"},   {8, "Select 1 card"},
                                                        {2, "Scratch the Card"}, {6, "Scratch the Card"}};
    for (const auto& [place, label] : taps) {
        TapOn(*cards[place]);
        EXPECT_EQ(Label(), label);
    }

    RunSeconds(1.0);
    // The picks still standing, in order. Card 0 was taken back and leaves no gap: card 4 takes
    // the first reveal position.
    const std::size_t picked[] = {4, 8, 2};
    for (std::size_t pick = 0; pick < std::size(picked); ++pick) {
        EXPECT_LT(glm::distance(cards[picked[pick]]->Object()->Position(), game->revealPositions[pick]->Position()),
                  1e-3F);
    }

    const auto hint = Find<ScratchTutorial>();
    EXPECT_TRUE(hint->IsActiveAndEnabled());
    // A tap that is aimed at no card is enough to dismiss both the hint and the label.
    Tap(At(0.5F, 0.95F));
    EXPECT_FALSE(hint->IsActiveAndEnabled());
    EXPECT_FALSE(screen->scratchAmountLeftText->IsActiveAndEnabled());
}

TEST_F(CardScratchTest, TheCoverComesOffUnderTheFingerAndNowhereElse) {
    Pick({0, 1, 2});
    const CardScratchObject& card = *cards[0];
    const auto isBare = [&](float u, float v) {
        const auto size = static_cast<float>(card.paintableTexture->Width());
        // The texture is taken to be square with four bytes to a pixel, rows first. With a width
        // of 252, the point (0.17, 0.5) is row 126, column 42, hence pixel 31794. A first byte
        // under 128 counts as bare.
        const auto pixel = static_cast<std::size_t>(std::floor(v * size) * size + std::floor(u * size));
        return card.paintableTexture->Pixels()[pixel * 4] < 128;
    };

    // Down the left side in one frame, then a dab at the top right.
    Drag(On(card, -0.3F, 0.45F), On(card, -0.3F, -0.45F), 1);
    Tap(On(card, 0.3F, 0.45F));

    EXPECT_TRUE(isBare(0.17F, 0.5F)) << "a fast stroke leaves no gap";
    EXPECT_TRUE(isBare(0.83F, 0.87F));
    EXPECT_FALSE(isBare(0.83F, 0.13F));
    // The centre lies exactly on the straight line from the end of the stroke to the dab, so it
    // would be bare if the two were joined.
    EXPECT_FALSE(isBare(0.5F, 0.5F)) << "the finger was lifted between the two";
    EXPECT_NEAR(card.PaintPercentage(), 0.42F, 0.05F);
}

TEST_F(CardScratchTest, TheFoilHidesTheWholeCardUntilItIsScratched) {
    // The frame of a card tells its rarity, so none of it may show beside the foil.
    const auto onScreen = [](const MeshRenderer& renderer) {
        const Bounds& bounds = renderer.mesh->LocalBounds();
        // Starts inside out, so that the first projected corner sets both ends of the rectangle.
        Rect rect{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        for (const float x : {bounds.min.x, bounds.max.x}) {
            for (const float y : {bounds.min.y, bounds.max.y}) {
                for (const float z : {bounds.min.z, bounds.max.z}) {
                    // All eight corners of the box are projected, because a tilted card may have
                    // any of them outermost on the screen.
                    const Vec2 point(Camera::Main()->WorldToScreenPoint(renderer.Object()->TransformPoint({x, y, z})));
                    rect = {glm::min(rect.min, point), glm::max(rect.max, point)};
                }
            }
        }
        return rect;
    };
    const auto isHidden = [&](const CardScratchObject& card) {
        const Rect foil = onScreen(*card.scratchMesh);
        const Rect face = onScreen(*card.meshRenderer);
        // Both rectangles are upright, so holding two opposite corners means holding the whole
        // face.
        return foil.Contains(face.min) && foil.Contains(face.max);
    };

    EXPECT_TRUE(std::ranges::all_of(cards, [&](const auto& card) { return isHidden(*card); })) << "on the table";
    // The check is repeated after the picks, since the chosen cards have moved in front of the
    // camera and are seen differently there.
    Pick({0, 4, 8});
    for (const std::size_t place : {0, 4, 8}) {
        EXPECT_TRUE(isHidden(*cards[place])) << "card " << place << " in front";
    }
}

TEST_F(CardScratchTest, ACardIsRevealedAtThreeQuartersAndOnlyInItsTurn) {
    Pick({0, 1, 2});
    const auto bareRows = [&](const CardScratchObject& card, int rows) {
        // Sets whole rows to 127, the highest value that counts as bare, for an exact share that
        // no brush stroke could give. The press that follows is held for some frames so that the
        // game works with a finger down before the caller looks.
        std::fill_n(card.paintableTexture->Pixels().begin(), rows * card.paintableTexture->Width() * 4, 127);
        Input::Press(At(0.5F, 0.95F));
        RunFrames(5);
        Input::Release();
        RunFrames(1);
    };

    // Scratched out of turn, the second card must not be counted yet; the total stays at zero even
    // though its cover is off.
    ScratchAllOf(*cards[1]);
    bareRows(*cards[0], 188);
    EXPECT_EQ(game->totalCardsCompletedScratching, 0);

    // What was scratched off the second card early counts as soon as its turn comes.
    bareRows(*cards[0], 189);
    EXPECT_EQ(cards[0]->PaintPercentage(), 0.75F);
    EXPECT_EQ(game->totalCardsCompletedScratching, 2);
    EXPECT_FALSE(cards[0]->scratchMesh->IsActiveAndEnabled());
    EXPECT_TRUE(cards[2]->IsBeingScratched());
}

TEST_F(CardScratchTest, TheCoinLeavesWithARevealedCardAndComesBackOnTheNext) {
    Pick({0, 1, 2});
    ScratchAllOf(*cards[0]);
    // A revealed card no longer reacts to the finger, so the strokes that follow must not hold the
    // coin there.
    ASSERT_FALSE(cards[0]->CanBeSelected());
    // The finger goes on over the bare card before it leaves.
    Drag(On(*cards[0], -0.3F, 0.2F), On(*cards[0], 0.3F, 0.2F), 2);
    RunSeconds(1.5);
    EXPECT_FALSE(game->coin->IsActiveInHierarchy()) << "the revealed card has gone";

    Drag(On(*cards[1], -0.3F, 0.0F), On(*cards[1], 0.3F, 0.0F), 2);
    EXPECT_TRUE(game->coin->IsActiveInHierarchy());
    // The stroke ended to the right of the card's middle, so the scratcher has to be near this
    // card but not at its centre.
    EXPECT_LT(glm::distance(game->scratcher->Object()->Position(), cards[1]->Object()->Position()), 0.7F);
}

TEST_F(CardScratchTest, AnAdBuysTwoRareCardsAndAnEpicOneFromThoseStillCovered) {
    Play({0, 4, 8});
    // The first round leads to the earned cards; the round bought with an ad ends in
    // FinishNewCards instead.
    EXPECT_EQ(State(), GameState::CardsEarned);

    ASSERT_TRUE(RunUntil([&] { return screen->rewardedUI->IsActiveAndEnabled(); }, 20.0));
    RunSeconds(1.0);
    // While the offer is standing, even a covered card must not be picked.
    TapOn(*cards[1]);
    EXPECT_EQ(game->selectedCardAmount, 0) << "the offer has not been taken";

    Press(screen->rewardedUI->rewardedButton);
    EndAd(true);
    EXPECT_THAT(ads, ElementsAre("epic_scratch/card_scratch"));
    // Card 4 was scratched in the first round, so the paid round must refuse it as well.
    TapOn(*cards[4]);
    EXPECT_EQ(game->selectedCardAmount, 0) << "a card that is bare";

    const CardList faces = Play({1, 7, 3});
    // Rarity follows the order of the picks and not the places: the third card, at place 3, is the
    // epic one. The two rare ones must differ from each other.
    EXPECT_THAT(RaritiesOf(faces), ElementsAre(Rarity::Rare, Rarity::Rare, Rarity::Epic));
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_EQ(State(), GameState::FinishNewCards);

    // The purchased cards have to be in the stored game, not just in memory.
    Relaunch();
    EXPECT_EQ(OwnedCopies(), owned);
}

TEST_F(CardScratchTest, TheReplayThatAnAdPaidForIsThePlayersWhereverTheGameQuits) {
    // The game quits once before any card is picked and once with one of three cards scratched.
    // Either way three cards are owed.
    for (const bool hasPicked : {false, true}) {
        SCOPED_TRACE(hasPicked ? "scratching" : "before the picks");
        Play({0, 4, 8});
        ASSERT_TRUE(RunUntil([&] { return screen->rewardedUI->IsActiveAndEnabled(); }, 20.0));
        // Taken after the first round was paid out and before the ad, so the difference later is
        // what the ad bought.
        const Copies before = OwnedCopies();
        Press(screen->rewardedUI->rewardedButton);
        EndAd(true);
        CardList faces;
        if (hasPicked) {
            Pick({1, 7, 3});
            ScratchAllOf(*cards[1]);
            for (const std::size_t place : {1, 7, 3}) {
                faces.push_back(cards[place]->Property());
            }
        }

        App().Quit();
        Relaunch();
        int gained = 0;
        for (const auto& [id, count] : OwnedCopies()) {
            // A card that was not owned before counts from zero. Going from one copy of card 5 to
            // two copies, plus two of a new card 9, gains 1 + 2 = 3.
            gained += count - (before.contains(id) ? before.at(id) : 0);
        }
        EXPECT_EQ(gained, 3);
        // Only after the picks does the test know which faces lay under the covers; before them,
        // just the number can be checked.
        if (hasPicked) {
            EXPECT_EQ(OwnedCopies(), With(before, faces));
        }
        // The faces that the ad paid for had not been seen: they come first.
        ASSERT_EQ(State(), GameState::CardsEarned);
        std::vector<int> faceIds;
        for (const MemeCardHandle& face : faces) {
            faceIds.push_back(face->id);
        }
        EXPECT_EQ(Screens().cardsEarnedPanel->Ids().size(), 3U);
        if (hasPicked) {
            // The panel must show the faces in the order in which they were picked.
            EXPECT_EQ(Screens().cardsEarnedPanel->Ids(), faceIds);
        }
        ASSERT_TRUE(RunUntilState(GameState::Menu, 20.0));

        // The relaunch has left the fixture's references behind, so the next pass needs a new
        // level and fresh ones.
        StartScratchLevel();
    }
}

TEST_F(CardScratchTest, TheCoveredCardsWearAnEpicFaceThatChangesFromReplayToReplay) {
    std::set<int> faces;
    for (int replay = 0; replay < 4; ++replay) {
        // The first pass uses the level that SetUp started; the later ones need a new level and
        // its new manager.
        if (replay > 0) {
            StartBonusLevel(BonusLevelType::Scratch);
            game = Find<CardScratchManager>();
        }
        // As if the first three cards had been shown.
        UIEventSystem::RaiseOnShowCardsEarnedFinished();
        ASSERT_TRUE(RunUntil([&] { return screen->rewardedUI->IsActiveAndEnabled(); }, 2.0));

        const MemeCardHandle face = game->cardScratchObjects.front()->Property();
        EXPECT_EQ(face->rarity, Rarity::Epic);
        for (const Ref<CardScratchObject>& card : game->cardScratchObjects) {
            EXPECT_EQ(card->Property(), face) << "every covered card wears the same face";
        }
        faces.insert(face->id);

        Press(screen->rewardedUI->noThanksButton);
        // Waits for the old manager to be gone, so that the next lookup cannot find it.
        ASSERT_TRUE(RunUntil([&] { return !game; }, 0.5));
    }
    // Two replays may draw the same face by chance, so the test asks only for more than one face
    // among four.
    EXPECT_GT(faces.size(), 1U);
    // Choosing a face must not reorder the shared list of epic cards.
    EXPECT_TRUE(std::ranges::is_sorted(CollectionController::Instance()->AllEpicCards(), {}, &MemeCardProperties::id))
        << "the book lays its pages out in catalog order";
}

TEST_F(CardScratchTest, TheOfferStandsBelowTheCardsInEveryWindowShape) {
    Play({0, 4, 8});
    ASSERT_TRUE(RunUntil([&] { return screen->rewardedUI->IsActiveAndEnabled(); }, 20.0));
    RunSeconds(1.0);

    for (const Vec2& window : {Vec2(540.0F, 960.0F), Vec2(450.0F, 1050.0F), Vec2(720.0F, 960.0F)}) {
        Screen::SetSize(window);
        RunFrames(2);
        // Begins at the top of the screen, so any card corner on it can lower the value.
        float lowestCard = Screen::Size().y;
        for (const Ref<CardScratchObject>& card : cards) {
            for (const float right : {-0.54F, 0.54F}) {
                // The points lie at the lower left and right corners of a card; both are needed
                // because perspective can put either one lower.
                lowestCard = std::min(lowestCard, On(*card, right, -0.69F).y);
            }
        }
        const Rect button = RectOf(*screen->rewardedUI->rewardedButton->Object())->ScreenRect();
        // The upper edge of the button has to stay below the lowest corner of all the cards.
        EXPECT_LT(button.max.y, lowestCard) << window.x << "x" << window.y;
    }
}

TEST_F(CardScratchTest, BackAtTheTableForTheOfferNoOneStandsCutByTheTopEdgeBelowTheCurtain) {
    Jestrum::Idle::IdleSaveData::StoolCount = 6;
    for (const float width : {411.0F, 540.0F, 720.0F}) {
        Screen::SetSize({width, 960.0F});
        RunFrames(2);
        // The round is played only in the first window, since the offer it leads to then stays up.
        // The two wider windows look at that standing offer.
        if (width == 411.0F) {
            Play({0, 4, 8});
            // Every frame of the way to the cards it gave and back to the table, by the rules of every view.
            const SceneObject& curtain = *screen->Object()->Find(Theme::CurtainName);
            // The frame limit keeps a game that never returns from running on forever; the
            // assertion after the loop tells the two endings apart.
            for (int frame = 1; State() != GameState::MainGameplay && frame < 20 * 60; ++frame) {
                RunFrames(1);
                const std::string moment = fmt::format("in frame {} of the way back for the offer", frame);
                Testing::ExpectNoSliver(moment);
                Testing::ExpectNoDrawnFigureCutByTheTop(&curtain, moment);
            }
            ASSERT_EQ(State(), GameState::MainGameplay);
            // The camera is at the table again, so the stricter check by the curtain joins the two
            // general ones for each frame.
            ExpectNoOneCutByTheTopBelowTheCurtain(
                [&] {
                    RunFrames(1);
                    Testing::ExpectNoSliver("as the offer comes");
                    Testing::ExpectNoDrawnFigureCutByTheTop(&curtain, "as the offer comes");
                },
                150, "as the offer comes");
        } else {
            ExpectNoOneCutByTheTopBelowTheCurtain([this] { RunFrames(1); }, 30, "with the offer");
        }
    }
}

TEST_F(CardScratchTest, ATallWindowShowsTheTableAsTheDesignShapeDoesWithTheExtraAboveIt) {
    const Ref<Image> stageFront = screen->Object()->Find("Stage front")->GetInChildren<Image>();
    // Heights above the bottom edge, in screen widths, which is how the design shape scales to a tall window.
    const auto framing = [&] {
        const float width = Screen::Size().x;
        // Dividing by the width makes windows comparable: a height of 300 in a window 450 wide is
        // 0.667. The tolerance of 0.01 is then 4.5 pixels.
        return std::array{RectOf(*stageFront->Object())->ScreenRect().max.y / width,
                          On(*cards[6], 0.0F, -0.65F).y / width, On(*cards[0], 0.0F, 0.65F).y / width};
    };

    // Measured before the window is first resized, so this is the reference for the tall shapes.
    const std::array designShape = framing();
    for (const Vec2& window : {Vec2(411.0F, 960.0F), Vec2(450.0F, 1050.0F)}) {
        Screen::SetSize(window);
        RunFrames(2);
        const std::array tall = framing();
        constexpr const char* What[] = {"the stage front", "the near row", "the far row"};
        for (std::size_t height = 0; height < tall.size(); ++height) {
            EXPECT_NEAR(tall[height], designShape[height], 0.01F)
                << What[height] << " at " << window.x << "x" << window.y;
        }
    }
}

TEST_F(CardScratchTest, NoThanksEndsTheLevelAndTheNextOneStartsAfresh) {
    Play({2, 3, 5});
    Press(screen->rewardedUI->noThanksButton);
    ASSERT_TRUE(RunUntil([&] { return !game; }, 0.5));
    EXPECT_EQ(OwnedCopies(), owned);

    // Leaves the label as it is when no picks remain, so the next level has to bring it back and
    // reset its text.
    screen->ChangeAmountLeftText(0);
    StartBonusLevel(BonusLevelType::Scratch);
    EXPECT_TRUE(screen->scratchAmountLeftText->IsActiveAndEnabled());
    EXPECT_EQ(Label(), "Select 3 cards");
}

TEST_F(CardScratchTest, AnAdThatIsCutShortEndsTheLevel) {
    Play({2, 3, 5});

    Press(screen->rewardedUI->rewardedButton);
    EndAd(false);
    // Without the reward there is nothing left to play, so the level must be gone almost at once.
    EXPECT_TRUE(RunUntil([&] { return !game; }, 0.1));
}

/// The level opens on the table with the crowd behind it, framed for their faces, before it looks down on the cards.
using CardScratchOpeningTest = Testing::PackTest;

TEST_F(CardScratchOpeningTest, TheOpeningShotShowsEveryFaceOfAFullCrowdUnderTheCurtainInEveryWindowShape) {
    StartAt(6);
    // Set before the launch, so that the crowd is seated with all six stools; the crowd's size is
    // asserted below.
    Jestrum::Idle::IdleSaveData::StoolCount = 6;
    LaunchWithAds();
    StartBonusLevel(BonusLevelType::Scratch);
    // Until the curtain is down and the crowd has landed on its seats.
    RunSeconds(3.0);
    // By now the level has moved on from its opening shot, so the opening camera is brought back
    // without a blend.
    Find<CameraController>()->ActivateCamera(CameraController::CameraType::StartCamera, 0.0F);
    const std::vector<Ref<Character>>& crowd = Find<CharacterController>()->ActiveCharacters();
    ASSERT_EQ(crowd.size(), 6U);
    const SceneObject& curtain = *Find<CardScratchMinigameUI>()->Object()->Find("Curtain");

    for (const Vec2& window : {Vec2(540.0F, 960.0F), Vec2(411.0F, 960.0F), Vec2(720.0F, 960.0F)}) {
        Screen::SetSize(window);
        RunFrames(2);
        SaveScreenshot(fmt::format("scratch_opening_{}", window.x));
        // Measured again for each window, as the curtain's place changes with the shape.
        const float curtainBottom = CurtainBottom(curtain, window.y);
        for (const Ref<Character>& member : crowd) {
            const MeshRenderer& body = *member->skinnedMeshRenderer;
            const Bounds bounds = body.mesh->LocalBounds();
            // The top corners of the figure: its head, the widest part of it, with the hair.
            for (const float x : {bounds.min.x, bounds.max.x}) {
                const Vec3 top = Camera::Main()->WorldToScreenPoint(
                    body.Object()->TransformPoint({x, bounds.max.y, bounds.Center().z}));
                const std::string where = fmt::format("{} in a window {} wide", member->Object()->name, window.x);
                // Each top corner must lie under the curtain and between the side edges; no figure
                // may lose part of its head.
                EXPECT_LT(top.y, curtainBottom) << where;
                EXPECT_GT(top.x, 0.0F) << where;
                EXPECT_LT(top.x, window.x) << where;
            }
        }
    }
}

/// The opening's move down onto the table, frame by frame, in a window of each shape.
class CardScratchMoveTest : public Testing::PackTest, public testing::WithParamInterface<Vec2> {};

TEST_P(CardScratchMoveTest, TheCurtainCutsNoFaceInAnyFrameOfTheMoveOntoTheTable) {
    const Vec2 window = GetParam();
    StartAt(6);
    Jestrum::Idle::IdleSaveData::StoolCount = 6;
    Screen::SetSize(window);
    LaunchWithAds();
    // The crowd takes its seats in the room first.
    RunSeconds(3.0);
    // Starts only once the crowd is seated, so the loop below sees the move from its first frame.
    StartBonusLevel(BonusLevelType::Scratch);
    const std::vector<Ref<Character>>& crowd = Find<CharacterController>()->ActiveCharacters();
    ASSERT_EQ(crowd.size(), 6U);
    const SceneObject& curtain = *Find<CardScratchMinigameUI>()->Object()->Find("Curtain");

    constexpr int MoveFrames = 150;
    for (int frame = 0; frame < MoveFrames; ++frame) {
        RunFrames(1);
        // The screen's own top edge cuts what passes out of the picture, as any camera move does.
        const float curtainBottom = CurtainBottom(curtain, window.y);
        for (const Ref<Character>& member : crowd) {
            const MeshRenderer& body = *member->skinnedMeshRenderer;
            const Bounds bounds = body.mesh->LocalBounds();
            // From the top of the hair down to the eyes, about a fifth of a big-headed figure.
            const float eyes = bounds.max.y - 0.2F * bounds.Size().y;
            const Vec3 top = Camera::Main()->WorldToScreenPoint(
                body.Object()->TransformPoint({bounds.Center().x, bounds.max.y, bounds.Center().z}));
            const Vec3 face = Camera::Main()->WorldToScreenPoint(
                body.Object()->TransformPoint({bounds.Center().x, eyes, bounds.Center().z}));
            // A face outside the sides or below the picture cannot be seen cut. The upper end
            // needs no test here, because the condition below already asks for a face under the
            // curtain.
            const bool isSeen = face.x > 0.0F && face.x < window.x && face.y > 0.0F;
            // Fails only when the curtain's edge runs between hair and eyes. With the edge at 800,
            // a head from 830 to 790 is cut, while one from 830 to 810 is wholly behind the
            // curtain and one topping out at 790 is clear of it.
            EXPECT_FALSE(isSeen && curtainBottom < window.y && top.y > curtainBottom && face.y < curtainBottom)
                << member->Object()->name << " has the curtain across the forehead after " << frame + 1
                << " frames in a window " << window.x << " wide";
        }
    }
}

TEST_P(CardScratchMoveTest, NoOneStandsCutByTheTopEdgeBelowTheCurtainInAnyFrameOnceTheCameraHasArrived) {
    StartAt(6);
    Jestrum::Idle::IdleSaveData::StoolCount = 6;
    Screen::SetSize(GetParam());
    LaunchWithAds();
    RunSeconds(3.0);
    StartBonusLevel(BonusLevelType::Scratch);
    // Frames from the start of the level are handed over, the move included.
    ExpectNoOneCutByTheTopBelowTheCurtain([this] { RunFrames(1); }, 240, "as the level opens");
}

// Test names may hold only letters, digits and underscores, so each case is named by its whole
// width, such as 411_wide. The widths differ, which keeps the names unique.
INSTANTIATE_TEST_SUITE_P(Windows, CardScratchMoveTest,
                         testing::Values(Vec2(411.0F, 960.0F), Vec2(540.0F, 960.0F), Vec2(720.0F, 960.0F)),
                         [](const auto& info) { return fmt::format("{}_wide", info.param.x); });

} // namespace
} // namespace Jestrum::CardScratchGame
