/*
 * Checks which cards and coins a player owns, and that changes to them reach the stored save. The
 * fixture launches a new game and notes the epic cards owned at the start, so that later checks
 * can name just the ones gained. Several tests then restart the game without quitting it, which
 * leaves them with what was already written. Expected errors are taken from the log by TakeErrors
 * and compared by their text.
 */
#include "game/core/collection/collection_controller.h"

#include "engine/platform/stored_settings.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game_support/game_test.h"

namespace {

using namespace Jestrum;
using testing::ElementsAre;
using testing::HasSubstr;

class CollectionTest : public Testing::GameTest {
protected:
    CollectionTest() {
        Launch();
        ownedEpics = IdsOf(Collection().OpenEpicCards());
    }

    static CollectionController& Collection() { return *CollectionController::Instance(); }
    static int CountOf(int id) { return GlobalSaveData::CollectedCardDictionary.at(id).count; }
    /// Of a card that no new player owns.
    static int EpicId(std::ptrdiff_t index) { return Collection().AllEpicCards().rbegin()[index]->id; }

    static std::vector<int> IdsOf(const CardList& cards) {
        std::vector<int> ids;
        std::ranges::transform(cards, std::back_inserter(ids), &MemeCardProperties::id);
        return ids;
    }

    void CrashAndRelaunch() {
        // One frame runs and App().Quit() is not called, so a change that waits for an orderly end
        // to be saved is lost here.
        RunFrames(1);
        Relaunch();
    }

    std::vector<int> NewEpics() const {
        std::vector<int> ids = IdsOf(Collection().OpenEpicCards());
        std::erase_if(ids, [this](int id) { return std::ranges::count(ownedEpics, id) > 0; });
        return ids;
    }

    std::vector<int> ownedEpics;
};

TEST_F(CollectionTest, ACrashOnTheFirstRunGrantsTheInitialCardsOnce) {
    EXPECT_THAT(Engine::StoredSettings::GetString("GlobalSaveData"),
                testing::StartsWith(R"({"_level":1,"realLevelCount":1,"IsLastQuestionFailed":false,)"));
    CrashAndRelaunch();

    EXPECT_THAT(IdsOf(Collection().AllOpenCards()), testing::UnorderedElementsAreArray(Collection().initialsCardIds));
    for (const int id : Collection().initialsCardIds) {
        EXPECT_EQ(CountOf(id), 1);
    }
    // The predicate holds for a count of 0, so the common cards not owned must come before the
    // owned ones: counts of 0, 0, 1 pass, and 0, 1, 0 fail.
    EXPECT_TRUE(std::ranges::is_partitioned(IdsOf(Collection().AllCommonCards()), std::not_fn(CountOf)));
}

TEST_F(CollectionTest, CopiesComeAndGoAndAreStoredAtOnce) {
    const int id = EpicId(0);
    // Two copies make a count of 2 but a single entry among the open cards. One removal leaves 1,
    // and the card stays open until the second brings it to 0.
    Collection().RegisterOpenedCards({id, id});
    EXPECT_THAT(NewEpics(), ElementsAre(id));

    Collection().RemoveCard(id);
    CrashAndRelaunch();
    EXPECT_EQ(CountOf(id), 1);
    EXPECT_THAT(NewEpics(), ElementsAre(id));

    Collection().RemoveCard(id);
    EXPECT_TRUE(NewEpics().empty());
    // The count is already 0 here: the removal is refused with an error and must not take it to
    // -1.
    Collection().RemoveCard(id);
    Collection().RemoveCard(999);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("0 count"), HasSubstr("unknown id")));
    EXPECT_EQ(CountOf(id), 0);
}

TEST_F(CollectionTest, TheCardsBeforeAnUnknownIdAreKept) {
    // Registration stops at the unknown id: the card before it is kept and stored, the one after
    // it is not granted.
    Collection().RegisterOpenedCards({EpicId(1), 999, EpicId(0)});
    EXPECT_THAT(TakeErrors(), ElementsAre("Card with unknown id is opened from a pack! Please check card ids!"));
    EXPECT_THAT(NewEpics(), ElementsAre(EpicId(1)));

    CrashAndRelaunch();
    EXPECT_THAT(NewEpics(), ElementsAre(EpicId(1)));
}

TEST_F(CollectionTest, AnUnknownIdThatComesFirstStoresNothing) {
    const int known = EpicId(0);
    const std::vector<std::function<void()>> registrations = {
        [] { Collection().RegisterOpenedCards(999); },
        [known] {
            Collection().RegisterOpenedCards({999, known});
        },
    };
    for (const auto& registration : registrations) {
        // A marker that is set in memory but not saved. If the refused registration wrote the save
        // after all, 4242 would appear in the stored text.
        GlobalSaveData::StoolCount = 4242;
        registration();
        EXPECT_THAT(TakeErrors(), ElementsAre("Card with unknown id is opened from a pack! Please check card ids!"));
        EXPECT_THAT(Engine::StoredSettings::GetString("GlobalSaveData"), testing::Not(HasSubstr("4242")));
        EXPECT_EQ(CountOf(known), 0);
    }
}

TEST_F(CollectionTest, CardsAreFoundInCatalogOrderOrAsAsked) {
    // The first lookup drops the repeated 3 and the unknown 999 and follows the catalog. The
    // second keeps order and repeats, and throws on an unknown id, since it could not return one
    // card for each id asked.
    EXPECT_THAT(IdsOf(Collection().GetCardsWithIds({3, 1, 999, 3})), ElementsAre(1, 3));
    EXPECT_THAT(IdsOf(Collection().GetCardsWithIdsNotUnique({3, 1, 3})), ElementsAre(3, 1, 3));
    EXPECT_THROW(Collection().GetCardsWithIdsNotUnique({999}), Engine::Error);
}

TEST_F(CollectionTest, CoinsAreSpentOnlyWhenThereAreEnough) {
    MoneyController& money = *MoneyController::Instance();
    std::vector<int> spent;
    MoneyController::OnMoneySpend.Subscribe(&money, [&](int amount) { spent.push_back(amount); });

    money.AddMoney(50);
    EXPECT_FALSE(money.SpendMoney(51));
    EXPECT_TRUE(money.SpendMoney(50));
    EXPECT_THAT(spent, ElementsAre(50));

    money.AddMoney(-1000);
    EXPECT_EQ(money.GetMoney(), 0) << "A negative reward takes no coins that are not there.";

    money.AddMoney(7);
    // Paid and still to fly, then spent before the flight: what is left to fly is what is left.
    money.Pay(40);
    // The balance is 7 + 40 = 47, so 2 coins are left after spending 45. The 40 still to fly must
    // shrink to 2 as well, or the save would owe more coins than the balance holds.
    EXPECT_TRUE(money.SpendMoney(45));
    EXPECT_EQ(GlobalSaveData::Unshown.coins, 2);
    App().Quit();
    Relaunch();
    EXPECT_EQ(MoneyController::Instance()->GetMoney(), 2);
    for (const std::string& line : LogLines()) {
        EXPECT_THAT(line, testing::Not(HasSubstr("Unshown"))) << "A sound save reads as sound.";
    }
}

} // namespace
