/*
 * Plays the idle room through its real buttons and checks what is bought, shown, stored and
 * carried over to the next launch. A test usually sets the static save data first, then launches,
 * presses buttons and lets game time run, because upgrades, stars and the bar need frames to
 * finish. Objects are looked up in the running scene each time, so the helpers follow a change of
 * room. The storage tests write saves of older or damaged form and relaunch to see what the
 * readers make of them. The last test walks through the rooms in several window shapes and checks
 * that their things stay on the screen.
 */
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/config.h"
#include "engine/platform/file_system.h"
#include "engine/platform/stored_settings.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/collection/money_controller.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/idle_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/room/idle_environment.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/room/idle_unlockable.h"
#include "game/core/room/idle_unlockable_canvas.h"
#include "game/core/room/idle_unlockable_resource.h"
#include "game/core/room/particle_pool.h"
#include "game/core/room/progress_bar_controller.h"
#include "game_support/game_test.h"
#include "utilities/save/save_manager.h"
#include "widgets/interactive/currency_hud_widget.h"

#include <map>

namespace Jestrum::Idle {
namespace {

using namespace Engine;
using enum UnlockableState;

/// The objects of the first room, by id.
enum ObjectId { Table = 10, Stools, BookStand, Plant, Television, Aquarium };

class IdleRoom : public Testing::GameTest {
protected:
    // Starts at level 5, since the first level shows neither the buttons nor the bar; a test can
    // call StartAt again before it launches.
    IdleRoom() {
        UseDummyServices();
        StartAt(5);
    }

    // The balance must be in the save data before the launch that reads it. The seconds after it
    // let the room settle before a button is pressed.
    void LaunchWith(int coins) {
        GlobalSaveData::moneyAmount = coins;
        Launch();
        RunSeconds(1.5);
    }

    /// Leaves `missing` upgrades of the room's television, or of what hangs in its place, to be bought.
    static void AlmostComplete(int roomId, int missing) {
        // Five objects get a record, ids 10 to 14 for room 1, all at level 3 but the last: with
        // one missing, 14 is stored at level 2. The sixth object gets none, as a room counts as
        // complete without it.
        for (int id = roomId * 10; id < roomId * 10 + 5; ++id) {
            IdleSaveData::UnlockablesData[id] = {id, id % 10 == 4 ? 3 - missing : 3};
        }
    }

    static IdleEnvironmentController& Controller() { return *Find<IdleEnvironmentController>(); }
    static ProgressBarController& Bar() { return *Find<ProgressBarController>(); }
    static IdleUnlockableBase& Thing(int id) {
        // The last digit of an id is the object's place in its room, so Thing(Table) is object 10
        // in the first room and object 20 in the second. It needs a launched game with an active
        // room.
        return *Controller().ActiveEnvironment()->unlockables.at(static_cast<std::size_t>(id % 10));
    }
    static std::vector<Ref<IdleUnlockableResource>> ModelsOf(int id) {
        return Thing(id).Object()->GetAllInChildren<IdleUnlockableResource>();
    }
    static int Coins() { return MoneyController::Instance()->GetMoney(); }

    // Goes through a tap on the object's own button, so the button's state decides whether coins,
    // an ad or nothing follows. The wait lets the upgrade go through before the test looks.
    void Press(int id) {
        TapOn(*Thing(id).unlockableCanvas->button);
        RunSeconds(0.5);
    }

    /// Counts the notices of a new room, and closes each at once.
    void AcceptNewRooms() {
        // To be called after the launch, as it needs the controller in the scene. Clearing first
        // leaves this listener alone with the event, so one notice counts once and its close
        // function is called once.
        UIEventSystem::OnShowNewEnvironmentUI.Clear();
        UIEventSystem::OnShowNewEnvironmentUI.Subscribe(&Controller(), [this](const std::function<void()>& close) {
            ++_notices;
            close();
        });
    }

    int _notices = 0;
};

TEST_F(IdleRoom, CoinsBuyTwoUpgradesInARowThenAnAdBuysTheLast) {
    LaunchWith(1000);
    // The price at index 0 leads to level 1 and that at index 1 to level 2. The third upgrade is
    // offered for an ad, so the balance falls by two prices in three presses.
    const auto& prices = Thing(Plant).presetData.prices;
    // The plant starts without a model; the first upgrade brings it into the room.
    EXPECT_TRUE(ModelsOf(Plant).empty());
    EXPECT_EQ(Thing(Plant).unlockableCanvas->priceText->GetText(), std::to_string(prices[0]));

    Press(Plant);
    EXPECT_EQ(Thing(Plant).unlockableCanvas->priceText->GetText(), std::to_string(prices[1]));
    Press(Plant);
    EXPECT_EQ(Thing(Plant).State(), Rewarded);
    Press(Plant);

    EXPECT_EQ(Coins(), 1000 - prices[0] - prices[1]);
    EXPECT_EQ(Thing(Plant).State(), MaxedOut);
    EXPECT_FALSE(Thing(Plant).unlockableCanvas->Object()->IsActiveSelf());
    ASSERT_EQ(ModelsOf(Plant).size(), 1U);
    EXPECT_EQ(ModelsOf(Plant)[0]->level, 3);

    // The bar follows with a delay, so its text is read after the stars have had time to land.
    RunSeconds(3.0);
    EXPECT_EQ(Bar().percentText->GetText(), "25%");
}

TEST_F(IdleRoom, AtTheRoomsLimitEveryButtonAsksForAnAdUntilOneIsWatched) {
    LaunchWith(5000);
    // Lowered to 2, so that the plant and the table use up the limit. With 5000 coins at the
    // start, the bookstand asks for an ad because of the limit and not for want of money.
    Controller().upgradeThresholdForSameSession = 2;
    Press(Plant);
    Press(Table);
    EXPECT_EQ(Thing(BookStand).State(), Rewarded);
    EXPECT_EQ(Thing(Aquarium).State(), AlwaysRewarded);

    Press(Aquarium);
    EXPECT_EQ(Thing(Aquarium).GetCurrentLevel(), 1);
    // The amount reads 2 after three upgrades, so the one bought with an ad is not part of it.
    EXPECT_EQ(Controller().GetCurrentUnlockableAmount(), 2);
    EXPECT_EQ(Thing(BookStand).State(), Sufficient);
}

TEST_F(IdleRoom, ButtonsFollowTheBalanceButNeverGiveAnUpgradeAway) {
    LaunchWith(0);
    Press(Table);
    EXPECT_EQ(Thing(Table).State(), InSufficient);

    // With the buttons hidden, new money must not change their state; it is taken up after they
    // are shown again.
    Controller().HideUnlockableCanvases();
    MoneyController::Instance()->AddMoney(500);
    EXPECT_EQ(Thing(Table).State(), InSufficient);
    Controller().ShowUnlockableCanvases();
    RunSeconds(1.0);
    EXPECT_EQ(Thing(Table).State(), Sufficient);

    // The balance drops back to 0 right before the press, on a button that last showed Sufficient.
    // The table must stay at level 1 and turn to asking for an ad.
    MoneyController::Instance()->SpendMoney(500);
    Press(Table);
    EXPECT_EQ(Thing(Table).GetCurrentLevel(), 1);
    EXPECT_EQ(Thing(Table).State(), Rewarded);
}

TEST_F(IdleRoom, TheFirstLevelShowsNeitherButtonsNorBar) {
    StartAt(1);
    LaunchWith(1000);
    EXPECT_FALSE(Thing(Table).unlockableCanvas->canvas->IsEnabled());
    EXPECT_FALSE(Bar().Object()->IsActiveSelf());
    // Object 30 stands in the third room, which is not built here, yet it has its record with the
    // starting level.
    EXPECT_EQ(IdleSaveData::UnlockablesData.at(30).level, 1);
}

TEST_F(IdleRoom, AStoolUpgradeItsSeatAndItsPriceSurviveACrashTogether) {
    LaunchWith(300);
    Press(Stools);
    // Read after the purchase and compared after the relaunch, with no save call by the test in
    // between. Coins, level and stools must agree, or a player could lose the price or gain a free
    // seat.
    const int coins = Coins();
    ASSERT_LT(coins, 300);
    EXPECT_EQ(ModelsOf(Stools).size(), 5U);
    EXPECT_EQ(Scene::FindAll<Character>().size(), 5U);

    Relaunch();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Thing(Stools).GetCurrentLevel(), 2);
    EXPECT_EQ(ModelsOf(Stools).size(), 5U);
}

TEST_F(IdleRoom, AsFilesTheSeatsAreStoredWithTheStoolsAndASaveThatKeptThemWithTheCoinsGivesThemOnce) {
    using Tovarin::Utility::GenericUtilities::SaveManager;
    // Comes before the launch, so that the run keeps its saves in files, where the coins and the
    // room are separate ones.
    Config::Merge("storage.json", R"({"saveMethod": "File"})");
    // A save from before the seats moved: five of them, kept with the coins alone.
    GlobalSaveData::StoolCount = 5;
    LaunchWith(300);
    EXPECT_EQ(ModelsOf(Stools).size(), 5U);

    Press(Stools);
    const int coins = Coins();
    EXPECT_THAT(SaveManager::ReadSaveFile("Jestrum.Idle.IdleSaveData"), testing::HasSubstr(R"("StoolCount":6)"));
    // Where an earlier build looks for them.
    EXPECT_THAT(SaveManager::ReadSaveFile("GlobalSaveData"), testing::HasSubstr(R"("StoolCount":6)"));
    // The second launch shows that the old count is not taken over again: the seats stay at 6,
    // five from the old save and one bought.
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Thing(Stools).GetCurrentLevel(), 2);
        EXPECT_EQ(ModelsOf(Stools).size(), 6U);
        EXPECT_EQ(Scene::FindAll<Character>().size(), 6U);
    }
}

TEST_F(IdleRoom, SeatsKeptWithTheCoinsAreNeverTakenFromCoinsThatCouldNotBeRead) {
    using Tovarin::Utility::GenericUtilities::SaveManager;
    /// The coins' file cannot be read in this run, though it is sound.
    class UnreadableCoins : public FileDriver {
        // Fails for the one file and passes the others on, so the room's own save is still read as
        // usual.
        std::optional<std::string> Read(const Path& file) override {
            if (file.filename() == "GlobalSaveData.bin") {
                throw FileError("Cannot read " + file.string());
            }
            return FileDriver::Read(file);
        }
    };
    Config::Merge("storage.json", R"({"saveMethod": "File"})");
    GlobalSaveData::StoolCount = 5;
    LaunchWith(300);
    // As a save from before the seats moved stores them: with the coins alone.
    IdleSaveData::StoolCount = IdleSaveData::NotStored;
    SaveManager::SaveAllClasses(false);

    FileSystem::SetDriver(std::make_shared<UnreadableCoins>());
    Relaunch();
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("held back")));
    // Saves while the coins are still unreadable. Were a default count stored for the room here,
    // the next launch would trust it and the 5 seats would be lost.
    SaveManager::SaveAllClasses(false);
    // Puts the usual driver back, so the last launch can read the coins' file again.
    FileSystem::SetDriver({});

    Relaunch();
    EXPECT_EQ(ModelsOf(Stools).size(), 5U);
    EXPECT_EQ(Scene::FindAll<Character>().size(), 5U);
}

TEST_F(IdleRoom, TheCrowdFallsOntoItsStoolsAndDoesNotHangAboveThem) {
    // Just above the seat, a figure seems to sit on air.
    constexpr float NearTheSeat = 1.5F;
    constexpr double LongestHover = 0.3;

    IdleSaveData::StoolCount = 4;
    // A plain Launch, because LaunchWith would let 1.5 seconds of the fall go by unwatched.
    Launch();
    std::map<const Character*, double> hovering;
    const double landed = Time::Now() + CharacterController::CrowdEntranceDuration;
    while (Time::Now() < landed) {
        RunFrames(1);
        for (const Ref<Character>& member : Scene::FindAll<Character>()) {
            const float height = member->Object()->LocalPosition().y;
            // Adds the length of a frame for a figure between 0 and 1.5 above its seat. Time spent
            // higher up, or seated at exactly 0, adds nothing.
            hovering[member.Get()] += height > 0.0F && height < NearTheSeat ? Time::Delta() : 0.0;
        }
    }

    const std::vector<Ref<Character>> crowd = Scene::FindAll<Character>();
    ASSERT_EQ(crowd.size(), 4U);
    for (const Ref<Character>& member : crowd) {
        EXPECT_LT(hovering[member.Get()], LongestHover) << member->Object()->name;
        // Compared exactly: the fall has to end on the seat itself and not merely close to it.
        EXPECT_EQ(member->Object()->LocalPosition().y, 0.0F) << member->Object()->name;
    }
}

/// Each stored field of the room is held once, on loading, to what the content has: the index to the room order, an
/// object's level to its own levels (in a room not yet reached too), the stools to the places of every room. Every
/// reader meets the held value: the room built, its buttons and models, its stools, the crowd, and the next store.
/// A value outside is named once.
TEST_F(IdleRoom, EveryReaderMeetsAStoredRoomFieldHeldOnceToTheContent) {
    // The stored texts and the held numbers pair up by position: for the room index "3" is held to
    // 2, "-1" to 0, and both 1.5 and the text "1" are read as 1.
    struct Row {
        const char* field;
        /// One above the content's top, a negative, a real, and a text.
        std::array<const char*, 4> stored;
        std::array<int, 4> held;
        std::function<void(int held)> readers;
    };
    const Row rows[] = {
        {"CurrentIdleEnvironmentIndex",
         {"3", "-1", "1.5", R"("1")"},
         {2, 0, 1, 1},
         [](int held) {
             EXPECT_EQ(IdleSaveData::CurrentIdleEnvironmentIndex, held);
             // Room ids count from 1 and the index from 0, so index 2 means room 3, whose table is
             // object 30.
             EXPECT_EQ(Controller().ActiveEnvironment()->id, held + 1);
             EXPECT_EQ(Thing(Table).ID(), (held + 1) * 10);
         }},
        {"UnlockablesData[10].level",
         {"4", "-1", "2.5", R"("2")"},
         {3, 1, 2, 2},
         [](int held) {
             EXPECT_EQ(Thing(Table).GetCurrentLevel(), held);
             EXPECT_EQ(Thing(Table).State() == MaxedOut, held == 3);
             ASSERT_EQ(ModelsOf(Table).size(), 1U);
             EXPECT_EQ(ModelsOf(Table).front()->Level(), held);
         }},
        // A room not yet reached: nothing builds it in this run.
        {"UnlockablesData[20].level",
         {"4", "-1", "2.5", R"("2")"},
         {3, 1, 2, 2},
         [](int held) { EXPECT_EQ(IdleSaveData::UnlockablesData.at(20).level, held); }},
        // A negative is no count: the seats are taken from the coins' save, as from a save from before they were kept
        // with the stools.
        {"StoolCount",
         {"7", "-5", "5.5", R"("5")"},
         {6, 4, 5, 5},
         [](int held) {
             EXPECT_EQ(IdleSaveData::StoolCount, held);
             EXPECT_EQ(ModelsOf(Stools).size(), static_cast<std::size_t>(held));
             EXPECT_EQ(Scene::FindAll<Character>().size(), static_cast<std::size_t>(held));
         }},
    };
    // Builds a whole save in which the named field alone carries the odd value. With StoolCount
    // and 7 the index stays 0, object 10 stays at level 2 and object 20 at level 1, so a wrong
    // result can be traced to one field.
    const auto inSave = [](std::string_view field, std::string_view value) {
        const auto put = [&](std::string_view name, std::string_view sound) {
            return name == field ? std::string(value) : std::string(sound);
        };
        return fmt::format(R"({{"CurrentIdleEnvironmentIndex":{},"StoolCount":{},"UnlockablesData":{{)"
                           R"("10":{{"id":10,"level":{}}},"20":{{"id":20,"level":{}}}}}}})",
                           put("CurrentIdleEnvironmentIndex", "0"), put("StoolCount", "4"),
                           put("UnlockablesData[10].level", "2"), put("UnlockablesData[20].level", "1"));
    };
    // Gives the text expected in the next save. For "UnlockablesData[20].level" the bracket opens
    // at 15 and closes at 18, so two characters, 20, are cut out, and level 3 becomes
    // "20":{"id":20,"level":3}. A name without a bracket is written as a plain pair.
    const auto storedAs = [](std::string_view field, int held) {
        if (const auto record = field.find("]."); record != std::string_view::npos) {
            const std::string_view id = field.substr(field.find('[') + 1, record - field.find('[') - 1);
            return fmt::format(R"("{}":{{"id":{},"level":{}}})", id, id, held);
        }
        return fmt::format(R"("{}":{})", field, held);
    };
    for (const Row& row : rows) {
        const std::string key = fmt::format("\"Jestrum.Idle.IdleSaveData.{}\" = ", row.field);
        for (std::size_t kind = 0; kind < row.stored.size(); ++kind) {
            SCOPED_TRACE(fmt::format("{} = {}", row.field, row.stored[kind]));
            RestartEngine();
            // The save fields are static, so the values of the previous case are cleared before
            // the new text is stored.
            IdleSaveData::CurrentIdleEnvironmentIndex = 0;
            IdleSaveData::UnlockablesData.clear();
            IdleSaveData::StoolCount = IdleSaveData::NotStored;
            // Written straight into the settings, since the save code would store a number of the
            // field's own type and never a text or a real.
            StoredSettings::SetString("Jestrum.Idle.IdleSaveData", inSave(row.field, row.stored[kind]));
            // Lines logged before this launch belong to earlier cases and are left out of the
            // count.
            const std::size_t before = LogLines().size();
            Launch();
            row.readers(row.held[kind]);

            const std::vector<std::string> lines = LogLines();
            // The first two kinds lie outside the content and are named in one line. A real and a
            // text inside the range are converted without a word.
            EXPECT_EQ(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                                    [&](const std::string& line) { return line.find(key) != std::string::npos; }),
                      kind < 2 ? 1 : 0);
            // Stored as it was held.
            Tovarin::Utility::GenericUtilities::SaveManager::SaveAllClasses(false);
            EXPECT_THAT(StoredSettings::GetString("Jestrum.Idle.IdleSaveData"),
                        testing::HasSubstr(storedAs(row.field, row.held[kind])));
        }
    }
}

TEST_F(IdleRoom, ReadingAnObjectsLevelWritesNoRecordUntilItIsUpgraded) {
    LaunchWith(1000);
    // Taken out after the launch, which may itself fill in records. Reading the level must then
    // fall back to the starting level without adding an entry to the map.
    IdleSaveData::UnlockablesData.erase(Plant);
    IdleUnlockableBase& plant = Thing(Plant);

    EXPECT_EQ(plant.GetCurrentLevel(), plant.StartLevel());
    plant.CheckStateChange();
    EXPECT_FALSE(IdleSaveData::UnlockablesData.contains(Plant));

    Press(Plant);
    EXPECT_EQ(IdleSaveData::UnlockablesData.at(Plant).level, plant.StartLevel() + 1);
}

TEST_F(IdleRoom, AFullBarOpensTheNextRoomOnceEvenWhenEveryStarLandsEarly) {
    AlmostComplete(1, 1);
    LaunchWith(1000);
    AcceptNewRooms();
    // A single group without a burst time makes the stars land almost at once, inside the press
    // and the 0.4 seconds after it. The notice must still come once, and one room must be left in
    // the scene.
    Bar().starWidget->groupParticleCount = 1;
    Bar().starWidget->particleBurstDuration = 0.0F;

    Press(Television);
    ASSERT_TRUE(RunUntil([] { return !Bar().starWidget->HasParticlesInFlight(); }, 0.4));
    RunSeconds(5.0);
    EXPECT_EQ(_notices, 1);
    EXPECT_EQ(Controller().ActiveEnvironment()->id, 2);
    EXPECT_EQ(Scene::FindAll<IdleEnvironment>().size(), 1U);
    EXPECT_EQ(Bar().percentText->GetText(), "0%");
}

TEST_F(IdleRoom, ARoomCompletedJustBeforeALevelWaitsForTheBarToReturn) {
    AlmostComplete(1, 1);
    LaunchWith(1000);
    AcceptNewRooms();
    Press(Television);
    // Waits until the bar is nearly full but the notice has not come, so that hiding the buttons
    // falls in between.
    ASSERT_TRUE(RunUntil([] { return Bar().progressBar->Value() > 11.0F; }));

    Controller().HideUnlockableCanvases();
    RunSeconds(5.0);
    EXPECT_EQ(_notices, 0);
    Controller().ShowUnlockableCanvases();
    // No frame runs after the buttons return, so the waiting notice has to be given within that
    // very call.
    EXPECT_EQ(_notices, 1);
}

TEST_F(IdleRoom, ARoomLeftCompleteMovesOnAtTheNextLaunch) {
    // All five counted objects are at level 3 already, so no press is needed and the launch itself
    // moves the index from 0 to 1.
    AlmostComplete(1, 0);
    LaunchWith(0);
    EXPECT_EQ(IdleSaveData::CurrentIdleEnvironmentIndex, 1);
}

TEST_F(IdleRoom, TheLastRoomStays) {
    IdleSaveData::CurrentIdleEnvironmentIndex = 2;
    AlmostComplete(3, 1);
    LaunchWith(1000);
    AcceptNewRooms();
    // Object 34 hangs where the first room has its television. Its last upgrade fills the bar, but
    // there is no fourth room to lead to.
    Press(34);
    RunSeconds(5.0);

    EXPECT_EQ(Bar().percentText->GetText(), "100%");
    EXPECT_EQ(IdleSaveData::CurrentIdleEnvironmentIndex, 2);
    EXPECT_EQ(_notices, 0);
}

/// An order chosen in a run that is shorter than the index leads to its last room, by the index's own row, named once.
TEST_F(IdleRoom, AShorterRoomOrderChosenInARunLeadsToItsLastRoom) {
    IdleSaveData::CurrentIdleEnvironmentIndex = 2;
    LaunchWith(0);
    // The index 2 was valid in the order read at launch. In the new order of two rooms the last
    // index is 1, which is room 2.
    Controller().environmentsOrderNewAb = {1, 2};
    DebugOptions::IsFirstRoomUpgradeFast = true;
    Controller().SrAbChange();
    // The option is static, so it is reset right after the call that needs it.
    DebugOptions::IsFirstRoomUpgradeFast = false;

    EXPECT_EQ(IdleSaveData::CurrentIdleEnvironmentIndex, 1);
    EXPECT_EQ(Controller().ActiveEnvironment()->id, 2);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::ranges::count_if(lines,
                                    [](const std::string& line) {
                                        return line.find("\"Jestrum.Idle.IdleSaveData.CurrentIdleEnvironmentIndex\" "
                                                         "= 2 in the room order") != std::string::npos;
                                    }),
              1);
}

TEST_F(IdleRoom, TheAdIconShakesAgainAfterItWasStopped) {
    LaunchWith(0);
    IdleUnlockableCanvas& button = *Thing(Aquarium).unlockableCanvas;
    // Leaving the ad state stops the shaking and coming back must start it anew; a button that
    // stayed still would have the same rotation four frames later.
    button.SetState(Sufficient);
    button.SetState(Rewarded);
    RunFrames(1);

    const Quat before = button.playButtonImage->Object()->LocalRotation();
    RunFrames(4);
    EXPECT_NE(button.playButtonImage->Object()->LocalRotation(), before);
}

TEST_F(IdleRoom, EffectsComeBackToTheirPoolWhichKeepsOnlySoMany) {
    LaunchWith(0);
    ParticlePool& pool = *ParticlesController::Instance()->pofPool;
    EXPECT_EQ(pool.Object()->ChildCount(), ParticlePool::WarmCount);

    // The effects are moved out of the pool, so they can be counted there only if they come back
    // after playing. The 25 have to outnumber MaxKept for the limit to show.
    for (int count = 0; count < 25; ++count) {
        const Ref<ParticleSystem> effect = pool.GetParticle();
        effect->Object()->SetParent({});
        effect->Play();
    }
    RunSeconds(2.0);
    EXPECT_EQ(pool.Object()->Children().size(), ParticlePool::MaxKept);
    // An effect that already lies in the pool cannot be given back a second time; otherwise two
    // users could be handed the same one.
    EXPECT_THROW(pool.ReleaseParticle(pool.Object()->Child(0)->Get<PooledParticle>()), Error);
}

/// Each room with all of its things at their best look, as the menu shows it.
class RoomInEveryShape : public IdleRoom, public testing::WithParamInterface<int> {};

TEST_P(RoomInEveryShape, ShowsEachOfItsThingsWholeInEveryWindowShape) {
    // The parameter is the room's index, so 0 stands for room 1 with the objects 10 to 15.
    const int roomId = GetParam() + 1;
    IdleSaveData::CurrentIdleEnvironmentIndex = GetParam();
    // The stools one short of their best, or the room would be complete and give way to the next.
    for (int id = roomId * 10; id < roomId * 10 + 6; ++id) {
        IdleSaveData::UnlockablesData[id] = {id, id % 10 == 1 ? 2 : 3};
    }
    LaunchWith(0);

    for (const Vec2& window : {Vec2(540.0F, 960.0F), Vec2(411.0F, 960.0F), Vec2(720.0F, 960.0F)}) {
        Screen::SetSize(window);
        // Gives the layout and the camera frames in which to follow the new size before anything
        // is measured.
        RunFrames(2);
        SaveScreenshot(fmt::format("room_{}_{}", roomId, window.x));
        const Rect screen{Vec2(0.0F), window};
        for (const Ref<IdleUnlockableBase>& thing : Controller().ActiveEnvironment()->unlockables) {
            for (const Ref<MeshRenderer>& part : thing->Object()->GetAllInChildren<MeshRenderer>()) {
                if (!part->IsActiveAndEnabled() || !part->mesh) {
                    continue;
                }
                const Bounds bounds = part->mesh->LocalBounds();
                for (int corner = 0; corner < 8; ++corner) {
                    // The three bits of the counter choose between the low and high side of x, y
                    // and z: corner 5, binary 101, is high x, low y, high z.
                    const Vec3 local((corner & 1) != 0 ? bounds.max.x : bounds.min.x,
                                     (corner & 2) != 0 ? bounds.max.y : bounds.min.y,
                                     (corner & 4) != 0 ? bounds.max.z : bounds.min.z);
                    // The corners are local to the mesh, so they pass through the object's
                    // transform before the camera. If all eight corners of a box in front of the
                    // camera fall inside the window, so does the part it encloses.
                    const Vec2 seen(Camera::Main()->WorldToScreenPoint(part->Object()->TransformPoint(local)));
                    EXPECT_TRUE(screen.Contains(seen))
                        << thing->Object()->name << " " << part->Object()->name << " at " << seen.x << "," << seen.y
                        << " in a window " << window.x << " wide";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomInEveryShape, testing::Values(0, 1, 2));

} // namespace
} // namespace Jestrum::Idle
