/*
 * Drives the collection book through taps and swipes on the running game, as a player would, and
 * checks its pages, tabs, locked cards and the pictures it holds. The fixture only prepares
 * services and the starting level; each test calls Launch itself, which also finds the book.
 * Turning, opening and closing are animated, so the helpers let time run before anything is
 * checked, except where a test acts in the middle of a movement on purpose.
 */
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/book/collection_book_controller.h"
#include "game/core/cards/sprite_sequence.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/levels/resource_system.h"
#include "game/screens/menu/card_collection_panel.h"
#include "game/screens/menu/menu_panel.h"
#include "game_support/game_test.h"

namespace Jestrum {
namespace {

using namespace Engine;

class CollectionBookTest : public Testing::GameTest {
protected:
    CollectionBookTest() {
        UseDummyServices();
        StartAt(6);
    }

    // Not called from the constructor, so that a test can set switches and saved data before the
    // game starts and reads them.
    void Launch() {
        GameTest::Launch();
        RunSeconds(1.0);
        book = Find<CollectionBookController>();
    }

    void TapAndSettle(const Component& target) {
        TapOn(target);
        RunSeconds(1.2);
    }

    void Open() { TapAndSettle(*Find<UI::MenuPanel>()->collectionButton); }
    void Close() { TapAndSettle(*Find<UI::CardCollectionPanel>()->closeButton); }

    /// `direction` is -1 for a swipe to the left. It starts on the heading, clear of the cards' buttons.
    void Swipe(float direction) {
        const Vec2 from = ScreenPointOf(*book->CurrentPage()->pageText->Object());
        Drag(from, from + Vec2(direction * 0.4F * Screen::Width(), 0.0F), 6);
    }

    Ref<CollectionBookController> book;
};

TEST_F(CollectionBookTest, SwipesAndTabsTurnThePagesWithinTheCovers) {
    Launch();
    // The tab that shows as the open one.
    const auto openTab = [this] {
        // Letters are gathered from every open tab, so two open tabs give a text such as "CR" and
        // none gives an empty one; both fail the comparison with a single letter.
        std::string open;
        for (const auto& [tab, letter] :
             {std::pair(book->commonTab, 'C'), {book->rareTab, 'R'}, {book->epicTab, 'E'}}) {
            if (tab->IsOpen()) {
                open += letter;
                EXPECT_NE(tab->tile->GetColor(), tab->closedColor);
            }
        }
        return open;
    };
    Open();
    SaveScreenshot("book_first_page");
    EXPECT_EQ(openTab(), "C");
    // The first swipe goes back from page 0 and must stay there. The others lead to 1, 2 and back
    // to 1.
    for (const auto& [direction, page] : {std::pair{1.0F, 0}, {-1.0F, 1}, {-1.0F, 2}, {1.0F, 1}}) {
        Swipe(direction);
        // This short wait catches the page in mid-turn for the screenshot; the longer one below
        // lets the turn finish.
        RunSeconds(0.1);
        SaveScreenshot(fmt::format("book_turning_to_{}", page));
        RunSeconds(0.5);
        EXPECT_EQ(book->CurrentPageIndex(), page);
    }

    TapAndSettle(*book->epicTab);
    SaveScreenshot("book_epic_page");
    EXPECT_EQ(openTab(), "E");
    Swipe(-1.0F);
    RunSeconds(0.6);
    EXPECT_EQ(book->CurrentPageIndex(), 7);
    TapAndSettle(*book->rareTab);
    EXPECT_EQ(book->CurrentPageIndex(), 5);
    EXPECT_EQ(openTab(), "R");
    EXPECT_EQ(Scene::FindAll<CollectionBookPage>().size(), 1U);
    Swipe(1.0F);
    RunSeconds(0.6);
    EXPECT_EQ(openTab(), "C") << "a swipe back onto the last common page";
    Swipe(-1.0F);
    RunSeconds(0.6);

    // No time runs after this swipe, so the book is closed while the page is still turning.
    Swipe(-1.0F);
    Close();
    EXPECT_TRUE(Scene::FindAll<CollectionBookPage>().empty());
    Open();
    EXPECT_EQ(book->CurrentPageIndex(), 0) << "Also after closing in the middle of a turn.";
}

TEST_F(CollectionBookTest, AdOpensOneCopyOfALockedCardWhichThenMovesToTheFront) {
    Launch();
    Open();
    // The book is opened a second time before the tap, which must still grant one copy. A tap
    // handler added at each opening would grant two.
    Close();
    Open();
    TapAndSettle(*book->epicTab);
    const CollectionBookItem& locked = *book->CurrentPage()->Items.back();
    const int id = locked.ID();
    // Counted before the tap, since the heading is later compared with one more: with 2 owned it
    // must read 3 of 9.
    const auto owned =
        std::ranges::count_if(book->CurrentPage()->Items, [](const auto& item) { return item->card->IsActiveSelf(); });

    TapAndSettle(*locked.epicButton);
    EXPECT_EQ(GlobalSaveData::CollectedCardDictionary.at(id).count, 1);
    EXPECT_FALSE(locked.blank->IsActiveSelf());
    EXPECT_EQ(book->CurrentPage()->pageText->GetText(), fmt::format("EPIC  {}/9", owned + 1));

    Close();
    Open();
    TapAndSettle(*book->epicTab);
    EXPECT_EQ(book->CurrentPage()->Items.front()->ID(), id) << "Owned cards come first, by descending id.";
    // The item object is kept and filled anew at each opening. The opened card has moved to the
    // front, so this last place shows a locked card again.
    EXPECT_TRUE(locked.blank->IsActiveSelf());
}

TEST_F(CollectionBookTest, ClosedItHoldsNoPictureThatCleaningWouldKeepAndOpenedItShowsThemAgain) {
    // An epic card shows its frames, any other its still picture.
    const auto pictureOf = [](CollectionBookItem& item) {
        return item.Property()->IsGif() ? item.spriteSequence->spriteRenderer->sprite->texture
                                        : item.meshRenderer->Override(Card::MemeMaterialIndex).texture;
    };
    Launch();
    Open();
    // Weak pointers, so that the test itself does not keep the pictures alive. They expire only if
    // the closed book has let go of them too.
    std::vector<std::weak_ptr<Texture>> shown;
    for (const Ref<CollectionBookTab>& tab : {book->commonTab, book->epicTab}) {
        TapAndSettle(*tab);
        shown.push_back(pictureOf(*book->CurrentPage()->Items.front()));
    }
    Close();
    ResourceSystem::Instance()->CleanResources();
    for (const std::weak_ptr<Texture>& picture : shown) {
        EXPECT_TRUE(picture.expired());
    }

    Open();
    for (const Ref<CollectionBookTab>& tab : {book->commonTab, book->epicTab}) {
        TapAndSettle(*tab);
        CollectionBookItem& item = *book->CurrentPage()->Items.front();
        const MemeCardProperties& card = *item.Property();
        // The flip book may stand at any of its frames by now, so one of their names is enough.
        const std::vector<std::string> pictures = card.IsGif() ? card.frames : std::vector{card.texture};
        EXPECT_THAT(pictureOf(item)->Name(), testing::AnyOfArray(pictures));
    }
}

TEST_F(CollectionBookTest, TouchOpensItInTheMenuButNotOnceALevelHasBegun) {
    SetSwitches(R"({"IsCollectionBookUI": false})");
    GlobalSaveData::IsCollectionBookSwipeTutorialPlayed = true;
    Launch();
    GameplayEvents::RaiseOnShowCollectionTutorial();
    RunSeconds(1.5);
    SaveScreenshot("book_tutorial");
    TapAndSettle(*book);
    ASSERT_TRUE(book->IsOpen());

    RunSeconds(2.0);
    Close();
    ASSERT_FALSE(book->IsOpen());
    Game().StartGameplay();
    // Tapping on and on covers the whole start of the level; a single tap would test just one
    // moment of it.
    for (int tap = 0; tap < 40; ++tap) {
        TapOn(*book);
    }
    EXPECT_FALSE(book->IsOpen());
}

TEST_F(CollectionBookTest, ATouchWhileItClosesDoesNotOpenItUnderTheMenusButtons) {
    Launch();
    Open();
    // TapOn is used without the settling wait, so the taps below land while the book is still
    // closing.
    TapOn(*Find<UI::CardCollectionPanel>()->closeButton);
    // The condition itself taps the book on each check, until a touch is taken and the book opens
    // again.
    ASSERT_TRUE(RunUntil([&] {
        TapOn(*book);
        return book->IsOpen();
    }));

    // Gives the interrupted closing time to finish. If it still brought the menu back, the start
    // button would now be active over the open book.
    RunSeconds(1.5);
    EXPECT_FALSE(Find<UI::MenuPanel>()->startButton->Object()->IsActiveSelf());
}

} // namespace
} // namespace Jestrum
