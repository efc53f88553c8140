/*
 * Puts buttons and toggles on a bare canvas, feeds them presses, time or a change of state, and
 * checks the scale, sprite or alpha that results. Sprite changes are read straight after the call
 * that causes them or inside a listener, while scale, shine and fade are read after frames have
 * run. Presses go to the middle of the screen, so a widget under test has to lie there.
 */
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "scenes/theme/theme.h"
#include "support/engine_test.h"
#include "widgets/buttons/no_thanks_button.h"
#include "widgets/buttons/upgrade_button.h"

namespace Tovarin::UI::Widgets {
namespace {

using namespace Engine;
namespace At = Theme::At;

class ButtonsTest : public Testing::EngineTest {
protected:
    // A finger comes down on a screen that a frame has shown.
    ButtonsTest() { RunFrames(1); }

    Ref<Canvas> screen = Spawn<Canvas>();
    Vec2 middle = Screen::Size() / 2.0F;
};

// The squash aims at 0.92 of the object's own scale, and the start at 2 shows that it is not
// measured from 1. One frame closes a third of the 0.08 gap: 2 * (1 - 0.08 / 3) is about 1.947.
TEST_F(ButtonsTest, APressedButtonSquashesByAShareOfTheGapEachFrame) {
    const Ref<SceneObject> object = Theme::Group(screen, "Button");
    object->SetLocalScale(2.0F);
    object->Add<GenericButton>();
    RunFrames(1);

    Input::Press(middle);
    RunFrames(1);
    EXPECT_NEAR(object->LocalScale().x, 2.0F * (1.0F - 0.08F / 3.0F), 1e-4F);
    // A single long step lands on 2 * 0.92 = 1.84 and does not overshoot it.
    App().Step(0.06);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1.84F);

    Input::Release();
    RunSeconds(1.0);
    // The comparison is exact: the way back has to end on the old scale, not merely near it.
    EXPECT_EQ(object->LocalScale().x, 2.0F);
}

TEST_F(ButtonsTest, ADisabledButtonSwapsItsSpriteOnlyInSpriteSwapMode) {
    // Every themed button turns grey while a press would not count, the quiet decline and the home button too.
    const struct {
        Theme::ThemedButton button;
        const char* face;
        const char* disabled;
    } themed[] = {
        {Theme::PrimaryButton(screen, "Go", "play", At::Center()), "ui/button_green", "ui/button_grey"},
        {Theme::IconButton(screen, "home", At::Center()), "ui/button_blue", "ui/button_grey"},
        {Theme::NoThanks(screen, At::Center(), "Get 100"), "ui/pill_quiet", "ui/pill_grey"},
    };
    for (const auto& [button, face, disabled] : themed) {
        button->SetInteractable(false);
        EXPECT_EQ(button->image->GetSprite()->name, disabled) << face;
        button->SetInteractable(true);
        EXPECT_EQ(button->image->GetSprite()->name, face);
    }

    // The loop has left this button interactable with its green face, so disabling it below is a
    // real change of state.
    const Theme::ThemedButton button = themed[0].button;

    button->transition = Transition::ColorTint;
    button->SetInteractable(false);
    EXPECT_EQ(button->image->GetSprite()->name, "ui/button_green");
}

TEST_F(ButtonsTest, TheShineSweepsOnlyWhileTheOfferCanBeTaken) {
    const Theme::ThemedButton button = Theme::RewardedButton(screen, "Free", At::Center());
    const Ref<ShineEffect> shine = button->Object()->Get<ShineEffect>();

    RunSeconds(2.5);
    EXPECT_NEAR(shine->Position(), 0.25F, 0.02F);
    // Disabling sends the shine back to 0 instead of freezing it at the 0.25 it had reached.
    button->SetInteractable(false);
    RunFrames(2);
    EXPECT_EQ(shine->Position(), 0.0F);
}

TEST_F(ButtonsTest, AnImageToggleShowsItsValueBeforeListenersHearOfIt) {
    const Ref<ImageToggle> toggle = Theme::Switch(screen, At::Center());
    std::vector<std::string> seen;
    // The listener notes the sprite at the moment of the call, so an event raised before the
    // picture changed would put the old name in the list.
    toggle->OnValueChanged.Subscribe(toggle, [&](bool) { seen.push_back(toggle->image->GetSprite()->name); });
    RunFrames(1);

    Tap(middle);
    Tap(middle);
    toggle->SetOn(true);
    // The switch is on by now. The tap that follows must add nothing, which leaves three names for
    // three taps and one SetOn.
    toggle->SetInteractable(false);
    Tap(middle);
    EXPECT_THAT(seen, testing::ElementsAre("ui/switch_on", "ui/switch_off", "ui/switch_on"));
}

TEST_F(ButtonsTest, NoThanksTakesTapsOnlyOnceItHasFadedIn) {
    const Ref<CanvasGroup> group = Theme::Group(screen, "Decline")->Add<CanvasGroup>();
    Scene::Build([&] {
        const Ref<NoThanksButton> fader = group->Object()->Add<NoThanksButton>();
        fader->parentCanvasGroup = group;
        fader->playFadeInOnEnable = true;
    });

    // The delay keeps its default here. The samples at 0.9, 1.5 and 2.1 seconds fit a wait of
    // about one second, then a fade of about one second.
    RunSeconds(0.9);
    EXPECT_EQ(group->Alpha(), 0.0F);
    RunSeconds(0.6);
    EXPECT_NEAR(group->Alpha(), 0.5F, 0.03F);
    EXPECT_FALSE(group->IsInteractable());
    RunSeconds(0.6);
    EXPECT_TRUE(group->IsInteractable());
}

TEST_F(ButtonsTest, AnUpgradeButtonGetsItsIconsBackWhenEnabledAgain) {
    const Ref<UpgradeButton> upgrade = Instantiate([&](SceneObject& root) {
        Ref<UpgradeButton> built = root.Add<UpgradeButton>();
        built->button = root.Add<Button>();
        built->upgradeIconImage = Theme::Icon(root, "up", At::Center());
        built->currencyIconImage = Theme::Icon(root, "coin", At::Center());
        // Only the upgrade icon is given a disabled sprite. The coin has to come through the round
        // trip unchanged.
        built->upgradeIconDisabledSprite = Assets::LoadSprite("icons/lock");
        return built;
    });

    upgrade->SetEnabled(false);
    EXPECT_FALSE(upgrade->button->IsInteractable());
    EXPECT_EQ(upgrade->upgradeIconImage->GetSprite()->name, "icons/lock");
    upgrade->SetEnabled(true);
    EXPECT_EQ(upgrade->upgradeIconImage->GetSprite()->name, "icons/up");
    EXPECT_EQ(upgrade->currencyIconImage->GetSprite()->name, "icons/coin");
}

} // namespace
} // namespace Tovarin::UI::Widgets
