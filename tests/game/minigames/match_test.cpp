/*
 * Plays the meme and emoji matching game by dragging a finger between pieces and checks the lines,
 * marks, outlines, cards and saved puzzle number that result. The fixture starts each test in play
 * on puzzle 12, and most tests draw their lines through its join helper. Once each meme has a line
 * the verdict falls: a win is saved at once, while a lost round moves the puzzle on only later and
 * can still be left by the home button. The last suite checks the camera's arrival at this table
 * in several window shapes.
 */
#include "engine/input/input.h"
#include "game/minigames/match/match_game_mini_game_ui.h"
#include "table_game_test.h"

namespace Jestrum::MatchGame {
namespace {

using namespace Engine;

// The parameter is the number of right links and exists in the TEST_P cases only. The TEST_F cases
// share this fixture but must not call GetParam(), which googletest aborts on when there is no
// parameter.
class MatchTest : public Testing::TableGameTest<MatchGameController, MatchGameMiniGameUI>,
                  public ::testing::WithParamInterface<int> {
protected:
    MatchTest() {
        GlobalSaveData::CurrentEmojiPuzzleLevel = 12;
        Prepare(6);
        PressPlay();
    }

    /// By way of the middle of the table, so that the finger crosses no other piece.
    void Join(int meme, int emoji) {
        const Vec2 from = ScreenPointOf(*game->memeObjects[meme]->Object());
        const Vec2 to = ScreenPointOf(*game->emojiObjects[emoji]->Object());
        Drag(from, to, 2);
    }

    static std::size_t LineCount() { return Scene::FindAll<Link>().size(); }
};

TEST_P(MatchTest, OnlyRightlyLinkedMemesAreWonAndThePuzzleAdvances) {
    const LinkLevelAsset puzzle = game->CurrentLevel();
    std::vector<int> answers = puzzle.correctOrder;
    const int rightCount = GetParam();
    // Keeps the first rightCount answers and shifts the rest left by one, so that each of those is
    // wrong. With three answers a, b, c and rightCount 1, the order becomes a, c, b. When all are
    // to be right, std::min keeps the middle iterator from passing the end.
    std::rotate(answers.begin() + rightCount, answers.begin() + std::min(rightCount + 1, LinkCount), answers.end());

    // Taken before the first line is drawn, because the last one already settles which cards are
    // won.
    Copies expected = OwnedCopies();
    for (int meme = 0; meme < LinkCount; ++meme) {
        Join(meme, answers[meme]);
        if (meme < rightCount) {
            ++expected[puzzle.memeCards[meme]->id];
        }
    }
    RunSeconds(0.7);
    SaveScreenshot(fmt::format("match_{}_right", rightCount));
    for (int meme = 0; meme < LinkCount; ++meme) {
        const bool isRight = meme < rightCount;
        const MatchGameObject& piece = *game->memeObjects[meme];
        // The emoji that the line was drawn to, which for a wrong link is not the meme's own
        // answer: both ends of a wrong line must show the wrong outline.
        const MatchGameObject& partner = *game->emojiObjects[answers[meme]];
        EXPECT_EQ(piece.correctMark->IsActiveSelf(), isRight) << meme;
        EXPECT_EQ(piece.wrongMark->IsActiveSelf(), !isRight) << meme;
        for (const MatchGameObject* end : {&piece, &partner}) {
            EXPECT_EQ(end->greenOutline->IsActiveSelf(), isRight) << meme;
            EXPECT_EQ(end->wrongOutline->IsActiveSelf(), !isRight) << meme;
        }
    }
    // One right link is enough for the cards screen; only a round with none right fails.
    EXPECT_TRUE(RunUntilState(rightCount > 0 ? GameState::CardsEarned : GameState::FinishFail, 1.0));
    EXPECT_EQ(OwnedCopies(), expected);
    // The puzzle moves from 12 to 13 even when no link was right.
    EXPECT_EQ(GlobalSaveData::CurrentEmojiPuzzleLevel, 13);
}

// With three links, two right ones would leave a tail of one answer, which the rotation cannot
// make wrong, so 2 is not among the values.
INSTANTIATE_TEST_SUITE_P(RightLinks, MatchTest, ::testing::Values(0, 1, 3));

TEST_F(MatchTest, NewLineReplacesAnOldOneAndALooseOneIsDropped) {
    RunSeconds(1.6);
    SaveScreenshot("match_hint");
    EXPECT_TRUE(screen->matchTutorial->Object()->IsActiveSelf());

    Join(0, 2);
    Join(1, 0);
    // Emoji 2 already holds the line from meme 0, which this one replaces. The drag after it ends
    // on a meme and leaves no line, so two remain: 1 to 0 and 2 to 2. With meme 0 unlinked, no
    // verdict falls and the game stays active.
    Join(2, 2);
    Drag(ScreenPointOf(*game->memeObjects[0]->Object()), ScreenPointOf(*game->memeObjects[1]->Object()));
    EXPECT_EQ(LineCount(), 2U);
    EXPECT_FALSE(game->memeObjects[0]->greenOutline->IsActiveSelf());
    EXPECT_TRUE(game->IsActive());
    EXPECT_TRUE(GlobalSaveData::IsMatchTutorialPlayed);
}

TEST_F(MatchTest, StraightLineAcrossTheTableJoinsTheFarEmojiAndNotTheOneItPasses) {
    for (const auto& [meme, emoji] : {std::pair(2, 0), std::pair(0, 2)}) {
        const MatchGameObject& far = *game->emojiObjects[emoji];
        // The 40 stands where Join passes 2, so that the finger is also seen over the pieces
        // between the two ends.
        Drag(ScreenPointOf(*game->memeObjects[meme]->Object()), ScreenPointOf(*far.Object()), 40);
        const std::vector<Ref<Link>> links = Scene::FindAll<Link>();
        EXPECT_TRUE(std::ranges::any_of(links,
                                        [&](const Ref<Link>& link) {
                                            return link->GetMemeObject() == game->memeObjects[meme] &&
                                                   link->GetEmojiObject().Get() == &far;
                                        }))
            << "meme " << meme << " to emoji " << emoji;
        EXPECT_TRUE(std::ranges::none_of(
            links, [&](const Ref<Link>& link) { return link->GetEmojiObject() == game->emojiObjects[1]; }))
            << "meme " << meme << " to emoji " << emoji;
    }
}

TEST_F(MatchTest, HomeStopsAPendingLostVerdictAndRemovesALineBeingDrawn) {
    const std::vector<int> answers = game->CurrentLevel().correctOrder;
    for (int meme = 0; meme < LinkCount; ++meme) {
        // Gives each meme the answer of the next one, the last taking the first's, so that no link
        // is right.
        Join(meme, answers[static_cast<std::size_t>((meme + 1) % LinkCount)]);
    }
    RunSeconds(0.5);
    GoHome();
    EXPECT_EQ(LineCount(), 0U);
    for (const Ref<MatchGameMemeObject>& meme : game->memeObjects) {
        EXPECT_FALSE(meme->correctMark->IsActiveSelf() || meme->wrongMark->IsActiveSelf());
    }
    // Leaving before the lost verdict is carried out keeps the puzzle at 12, whereas a loss played
    // to its end moves it to 13.
    EXPECT_EQ(GlobalSaveData::CurrentEmojiPuzzleLevel, 12);

    PressPlay();
    // Pressed and not released, so the line is still being drawn when the reset comes. It also
    // shows that a line may start from an emoji.
    Input::Press(ScreenPointOf(*game->emojiObjects[0]->Object()));
    RunFrames(2);
    EXPECT_EQ(LineCount(), 1U);
    game->ResetGameplay();
    RunFrames(1);
    EXPECT_EQ(LineCount(), 0U);
}

TEST_F(MatchTest, AWonVerdictIsTheLevelWonAndNoLongerLeftByHome) {
    const int level = GlobalSaveData::Level();
    const std::vector<int> answers = game->CurrentLevel().correctOrder;
    for (int meme = 0; meme < LinkCount; ++meme) {
        Join(meme, answers[static_cast<std::size_t>(meme)]);
    }
    // Checked straight after the last drag, with no further time run: the win, the next puzzle and
    // the cards still to be shown are all recorded by then, so going home could no longer undo
    // them.
    EXPECT_EQ(GlobalSaveData::Level(), level + 1);
    EXPECT_EQ(GlobalSaveData::CurrentEmojiPuzzleLevel, 13);
    EXPECT_EQ(GlobalSaveData::Unshown.cards.size(), std::size_t{LinkCount});
    RunSeconds(0.5);
    EXPECT_FALSE(CanPress(screen->homeButton));
    EXPECT_TRUE(RunUntilState(GameState::CardsEarned, 1.0));
}

using MatchMoveTest = Testing::TableGameMoveTest<MatchGameController, MatchGameMiniGameUI>;

TEST_P(MatchMoveTest, NoOneStandsCutByTheTopEdgeBelowTheCurtainOnceTheCameraRests) {
    ExpectNoOneCutByTheTopBelowTheCurtain(6);
}

INSTANTIATE_TEST_SUITE_P(Windows, MatchMoveTest, Testing::TableGameWindows, Testing::TableGameWindowName);

} // namespace
} // namespace Jestrum::MatchGame
