/*
 * Drives the debug console as a player would, with the F1 key and taps on its rows, over options
 * bound to local variables and described static fields. The console object is built with the
 * fixture, options are registered next, and opening works only after Allow. Showing the console
 * sets the time scale to 0, so its controls have to work while the game stands still.
 */
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "scenes/theme/debug_console_panel.h"
#include "support/engine_test.h"

namespace Theme {
namespace {

using namespace Engine;

struct Switches {
    static inline bool IsOpen = false;
    static inline float Speed = 0.5F;
    BOOST_DESCRIBE_CLASS(Switches, (), (IsOpen, Speed), (), ())
};

class DebugConsolePanelTest : public Testing::EngineTest {
protected:
    DebugConsolePanelTest() : EngineTest(Drawing::Offscreen) {}

    void Press(const Ref<SceneObject>& object) {
        Tap(RectOf(*object)->ScreenRect().Center());
        RunSeconds(0.4);
    }

    Ref<SceneObject> console = Instantiate(DebugConsolePanel::Build)->Object();
};

TEST_F(DebugConsolePanelTest, EditsEveryKindOfOptionByTouchWhileTheGameStandsStill) {
    int amount = 100;
    int total = 0;
    std::string hour = "21:0";
    DebugConsole::AddInfo("Info", "Total", [&] { return ToText(total); });
    DebugConsole::AddVariable("Money", "Amount", amount, 200.0);
    DebugConsole::AddStaticFields<Switches>("Switches");
    DebugConsole::AddVariable("Switches", "Hour", hour);
    DebugConsole::AddAction("Money", "Add", [&] { total += amount; });
    DebugConsole::OnVisibilityChanged.Subscribe(console,
                                                [](bool isVisible) { Time::SetScale(isVisible ? 0.0F : 1.0F); });

    const auto pressF1 = [this] {
        Input::SetKey(Key::F1, true);
        RunSeconds(0.2);
        Input::SetKey(Key::F1, false);
        RunSeconds(0.2);
    };
    pressF1();
    EXPECT_FALSE(DebugConsole::IsVisible()) << "a player cannot open it";
    DebugConsole::Allow();
    pressF1();
    EXPECT_EQ(Time::Scale(), 0.0F);

    // One step of 200 takes the amount from 100 to 300, and Add then puts that on the total, so
    // the edit must reach the variable before the action runs. Speed goes from 0.5 to -0.5, a step
    // of 1 past zero.
    Press(console->Find("Amount")->Find("plus"));
    Press(console->Find("Add")->Find("play"));
    Press(console->Find("Speed")->Find("minus"));
    Press(console->Find("IsOpen")->Find("Switch"));
    EXPECT_EQ(console->Find("Total")->GetAllInChildren<Text>().back()->GetText(), "300");
    EXPECT_EQ(Switches::Speed, -0.5F);
    EXPECT_TRUE(Switches::IsOpen);
    SaveScreenshot("debug_console");

    // The value button opens the keypad. Typing 5 after "21:0" gives "21:05", and check confirms
    // it.
    Press(console->Find("Hour")->GetInChildren<Button>()->Object());
    Press(console->Find("5"));
    SaveScreenshot("debug_console_keypad");
    Press(console->Find("check"));
    EXPECT_EQ(hour, "21:05");

    Press(console->Find("close"));
    EXPECT_EQ(Time::Scale(), 1.0F);
    EXPECT_EQ(console->ChildCount(), 0);
}

} // namespace
} // namespace Theme
