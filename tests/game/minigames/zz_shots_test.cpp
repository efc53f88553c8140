/*
 * Plays the pack level, the scratch level and the store through simulated touches and saves
 * numbered screenshots on the way, printing the draw calls and triangles of each. The fixture
 * keeps the prefix and counter that name the pictures, so a test sets the prefix before its first
 * shot. Little is asserted, and the last test prints frame times instead of taking pictures.
 */
#include "engine/assets/localization.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/selectable.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/minigames/card_scratch/card_scratch_manager.h"
#include "game/minigames/card_scratch/card_scratch_minigame_ui.h"
#include "game/minigames/card_scratch/card_scratch_object.h"
#include "game/minigames/pack_selection/pack_selection_mini_game_ui.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/store/pack_box.h"
#include "game/screens/store/store_canvas.h"
#include "game/screens/store/store_controller.h"
#include "game_support/pack_test.h"
#include <chrono>
using namespace Engine;
using namespace Jestrum;
struct Shots : Testing::PackTest {
    Shots() : PackTest(Drawing::Offscreen) {}
    int n = 0;
    std::string p;
    void SetUp() override {
        if (auto* l = getenv("LNG"))
            Localization::SetLanguage(l);
        if (auto* w = getenv("SW")) {
            Screen::SetSize({float(atoi(w)), 960.F});
        }
        if (auto* r = getenv("ROOM"))
            Idle::IdleSaveData::CurrentIdleEnvironmentIndex = atoi(r);
    }
    // The counter goes up before use, so the first shot is 01. The file name pads it to two digits
    // and the printed line does not: p01 is listed as p1.
    void S() {
        SaveScreenshot(fmt::format("{}{:02}", p, ++n));
        fmt::print("{}{} calls {} tris {}\n", p, n, Renderer::LastFrame().drawCalls, Renderer::LastFrame().triangles);
    }
    // Moves a pointer that the caller has pressed and will release. Counting from 1 skips the
    // point already pressed, and the last step lands exactly on b, since f / f is 1. One frame
    // runs per step so that the game sees each position.
    void Slide(Vec2 a, Vec2 b, int f) {
        for (int i = 1; i <= f; ++i) {
            Input::Move(Lerp(a, b, float(i) / float(f)));
            RunFrames(1);
        }
    }
};
TEST_F(Shots, Pack) {
    p = "p";
    LaunchIntoBonusLevel(BonusLevelType::PackOpen);
    Game().isRewardedEnabled = false;
    RunSeconds(0.75);
    S();
    Tap(At(.5F, .5F));
    RunSeconds(0.75);
    S();
    auto pack = AwaitSealedPack();
    RunSeconds(0.6);
    S();
    Input::Press(At(.2F, .68F));
    RunFrames(1);
    Slide(At(.2F, .68F), At(.38F, .68F), 8);
    S();
    Slide(At(.38F, .68F), At(.58F, .69F), 8);
    S();
    Slide(At(.58F, .69F), At(.8F, .69F), 8);
    Input::Release();
    RunFrames(6);
    S();
    RunSeconds(.36);
    S();
    RunSeconds(1.2);
    S();
    Tap(At(.5F, .5F));
    RunSeconds(.25);
    S();
    // Nine shots come before this loop, so n == 9 holds only in the first pass. The loop ends when
    // the pack turns inactive, or after six taps.
    for (int k = 0; k < 6 && pack->IsActiveAndEnabled(); ++k) {
        RunSeconds(1);
        if (n == 9)
            S();
        Tap(At(.5F, .5F));
    }
    auto ui = Find<PackSelectionGame::PackSelectionMiniGameUI>();
    ASSERT_TRUE(RunUntil([&] { return ui->rewardedUI->IsActiveAndEnabled(); }));
    RunSeconds(.1);
    S();
    RunSeconds(2.4);
    S();
}
TEST_F(Shots, Scratch) {
    p = "c";
    LaunchIntoBonusLevel(BonusLevelType::Scratch);
    Game().isRewardedEnabled = false;
    RunSeconds(0.1);
    S();
    RunSeconds(1.1);
    auto game = Find<CardScratchGame::CardScratchManager>();
    auto cards = game->cardScratchObjects;
    TapOn(*cards[0]);
    TapOn(*cards[4]);
    RunSeconds(.5);
    S();
    TapOn(*cards[5]);
    RunSeconds(1);
    S();
    for (int i : {0, 4, 5}) {
        // Takes a point on the card's own x-z plane to the screen. The transform is read at each
        // call, so the strokes follow a card that moves.
        auto pt = [&](float x, float z) {
            return Vec2(Camera::Main()->WorldToScreenPoint(cards[i]->Object()->TransformPoint({x, 0, z})));
        };
        Vec2 last = pt(.4F, -.5F);
        Input::Press(last);
        RunFrames(1);
        // A zigzag from side to side that climbs 0.12 a stroke: k = 0 ends at (-0.4, -0.5), k = 1
        // at (0.4, -0.38). It stops early once the card can no longer be selected.
        for (int k = 0; k < 12 && cards[i]->CanBeSelected(); ++k) {
            Vec2 to = pt(k % 2 ? .4F : -.4F, -.5F + .12F * float(k));
            Slide(last, to, 7);
            last = to;
            if (k == 3 && i != 5)
                S();
        }
        Input::Release();
        RunSeconds(.6);
        if (i != 4)
            S();
    }
    auto ui = Find<CardScratchGame::CardScratchMinigameUI>();
    ASSERT_TRUE(RunUntil([&] { return ui->rewardedUI->IsActiveAndEnabled(); }));
    RunSeconds(2.5);
    S();
}
TEST_F(Shots, Store) {
    p = "s";
    StartAt(6);
    Launch();
    MoneyController::Instance()->AddMoney(500);
    RunSeconds(.5);
    S();
    GameplayEvents::RaiseOnStoreStatusChanged(true);
    UIEventSystem::RaiseOnHideMenuButtons();
    RunSeconds(1.5);
    S();
    auto store = Find<Store::StoreController>();
    TapOn(*store->rareButton->button);
    RunSeconds(.45);
    S();
    RunSeconds(.4);
    S();
    auto pack = AwaitSealedPack();
    RunSeconds(.6);
    S();
    Tear(pack);
    RunSeconds(1);
    S();
}
TEST_F(Shots, Time) {
    LaunchIntoBonusLevel(BonusLevelType::Scratch);
    RunSeconds(1.2);
    auto game = Find<CardScratchGame::CardScratchManager>();
    auto cards = game->cardScratchObjects;
    TapOn(*cards[0]);
    TapOn(*cards[4]);
    TapOn(*cards[5]);
    RunSeconds(1);
    // CPU time of this thread in milliseconds, so time spent asleep or in other threads does not
    // count: 2 s and 500,000 ns give 2000.5.
    auto now = [] {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    // The idle pass has to come first, because the pointer pressed in the second one is not
    // released.
    for (int held : {0, 1}) {
        std::vector<double> ms;
        Vec2 c = ScreenPointOf(*cards[0]->Object());
        if (held)
            Input::Press(c);
        for (int f = 0; f < 500; ++f) {
            if (held)
                Input::Move(c + Vec2(80 * std::sin(float(f) * .4F), 0));
            double t = now();
            RunFrames(1);
            ms.push_back(now() - t);
        }
        std::ranges::sort(ms);
        // Of 500 sorted times, index 250 is the middle and index 495 leaves four longer ones above
        // it.
        fmt::print("held {} p50 {:.3f} p99 {:.3f}\n", held, ms[250], ms[495]);
    }
}
