/*
 * Builds the whole gallery afresh for every test, then picks out widgets by type and drives them
 * with calls, taps and simulated seconds. Most tests set a widget going, run the clock to just
 * before and just after a moment that matters, and compare what it shows. Finish events are
 * tallied in the fixture's counter. Run times add up within a test, so changing one RunSeconds
 * shifts the later checks. Drawing is off except in the one test that compares screenshots.
 */
#include "widgets/gallery.h"

#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "support/engine_test.h"

namespace Tovarin::UI::Widgets {
namespace {

using namespace Engine;
using namespace ::testing;
using namespace std::chrono_literals;

class WidgetTest : public Testing::EngineTest {
protected:
    explicit WidgetTest(Drawing drawing = Drawing::Off) : EngineTest(drawing) { BuildGallery(); }

    // Every event passed in raises the same counter, so a test that counts two events sees their
    // sum.
    void Count(Event<>& event) {
        event.Subscribe(&_listener, [this] { ++raised; });
    }

    int raised = 0;

private:
    Tracked _listener;
};

struct GalleryTest : WidgetTest {
    GalleryTest() : WidgetTest(Drawing::Offscreen) {}
};

TEST_F(GalleryTest, EveryWidgetDrawsSomething) {
    // These widgets need a call before they have something to show. The others start by themselves
    // or are visible as built.
    Exhibit<GenericProgressBar>().SetFill(0.7F);
    Exhibit<StageProgressWidget>().Initialize(3, 1);
    Exhibit<StarProgressWidget>().Play(2);
    Exhibit<CurrencyHudWidget>().SetCurrencyAmount(1250);
    Exhibit<MultiplierAccuracyWidget>().StartWidget();
    Exhibit<CountdownClockWidget>().StartCountdown(5.0F);
    Exhibit<CountdownTextWidget>().StartCountdown(4.0F);
    Exhibit<CountdownRealClockWidget>().StartCountdown(Calendar::Now() + 15h, 24h);
    Exhibit<CountdownImageWidget>().StartCountdown(false);
    RunSeconds(1.1);
    SaveScreenshot("widget_gallery");

    for (const SceneObject* tile : Scene::Roots().front()->Children()) {
        // Only tiles with a label and a content group have two children. The screen's other
        // children are passed over.
        if (tile->ChildCount() == 2) {
            const auto before = Renderer::TakeScreenshot().pixels;
            tile->Child(1)->SetActive(false);
            // No frame is run between the two screenshots, so hiding the group is what changes the
            // pixels. Comparing inside EXPECT_FALSE keeps a failure from printing both images.
            EXPECT_FALSE(Renderer::TakeScreenshot().pixels == before) << tile->Child(1)->name;
            ++raised;
        }
    }
    // The counter serves as a tile count here. Without this check the loop could match nothing and
    // still pass.
    EXPECT_EQ(raised, 29);
}

TEST_F(WidgetTest, EffectsKeepTheirTimes) {
    auto& confetti = Exhibit<UIParticleEffect>();
    // Emission should last from second 1 to second 3. The checks fall at 0.15, 2.75 and 3.25
    // seconds.
    confetti.playDelay = 1.0F;
    confetti.playDuration = 2.0F;
    auto& flipBook = Exhibit<ImageSequenceWidget>();
    const auto isEmitting = [&] { return confetti.Object()->Get<ParticleSystem>()->IsEmitting(); };
    const auto picture = [&] { return flipBook.Object()->Get<Image>()->GetSprite(); };

    RunSeconds(0.15);
    EXPECT_NEAR(Exhibit<JapaneseSunPop>().Object()->LocalScale().x, 0.505F, 0.001F);
    EXPECT_EQ(picture(), flipBook.spriteSet[1]);
    EXPECT_FALSE(isEmitting());
    RunSeconds(0.1);
    // The second picture shows at 0.15 seconds and the first again at 0.25, so the two-picture set
    // wraps round.
    EXPECT_EQ(picture(), flipBook.spriteSet[0]);

    // A rate of zero holds the current picture.
    flipBook.framesPerSecond = 0;
    RunSeconds(2.5);
    EXPECT_TRUE(isEmitting());
    EXPECT_EQ(picture(), flipBook.spriteSet[0]);
    RunSeconds(0.5);
    EXPECT_FALSE(isEmitting());
}

TEST_F(WidgetTest, OutlinePutsFourBlackCopiesBehindTheGraphic) {
    auto& outline = Exhibit<UIOutline>();
    // The 700 is cut to 600, while -2 is within the limit. The first copy is moved by x and by
    // minus y, hence (600, 2).
    outline.SetEffectDistance({700.0F, -2.0F});
    UiMesh mesh{{.color = {1.0F, 0.0F, 0.0F, 0.5F}}};
    outline.ModifyMesh(mesh);

    ASSERT_THAT(mesh, SizeIs(5));
    EXPECT_EQ(mesh[1].position, Vec3(600.0F, 2.0F, 0.0F));
    // The copies take the alpha of the graphic, here 0.5, but not its colour. The graphic itself
    // comes last in the mesh, at index 4, so that it is drawn over them.
    EXPECT_EQ(mesh[1].color, Color::Black().WithAlpha(0.5F));
    EXPECT_EQ(mesh[4].color.r, 1.0F);
}

TEST_F(WidgetTest, TimedFillArrivesOnceAndStopsWhereItIsSetToItsOwnAmount) {
    auto& bar = Exhibit<GenericProgressBar>();
    Count(bar.OnTimedFillFinished);
    bar.SetFill(0.5F);
    RunSeconds(0.4);
    EXPECT_EQ(bar.progressText->GetText(), "50%");
    EXPECT_EQ(raised, 1);

    bar.SetFill(1.7F, false, "nearly");
    // The fill moves by 1 a second, so a quarter of a second takes it from 0.5 to 0.75.
    RunSeconds(0.25);
    // Setting the amount it already has ends the run towards the old target, and leaves the
    // caption as it was.
    bar.SetFill(bar.FillAmount());
    RunSeconds(1.0);
    EXPECT_NEAR(bar.FillAmount(), 0.75F, 0.001F);
    EXPECT_EQ(bar.progressText->GetText(), "nearly");
}

TEST_F(WidgetTest, StagesPassOneAtATimeAndAlwaysCallBack) {
    auto& stages = Exhibit<StageProgressWidget>();
    stages.Initialize(5, 0);
    // A second Initialize replaces the five stages with three. The 57 below is half of a knob's
    // width plus the gap, (70 + 44) / 2.
    stages.Initialize(3, 1);
    EXPECT_EQ(RectOf(*stages.ActiveItemFillBar())->AnchoredPosition().x, 57.0F);

    const auto count = [this] { ++raised; };
    stages.PlayStagePassAnimation(count);
    // The first pass is still running, so this one is refused with an error.
    stages.PlayStagePassAnimation(count);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("working already")));
    RunSeconds(0.9);
    EXPECT_EQ(stages.ActiveItemIndex(), 2);

    stages.PlayStagePassAnimation(count);
    RunSeconds(0.35);
    EXPECT_EQ(stages.ActiveItemIndex(), 2);
    // Index 3 is past the last of three stages, so there is nothing left to pass.
    stages.Initialize(3, 3);
    stages.PlayStagePassAnimation(count);
    // No frame has run since the last call, so its callback came at once. Of the four passes asked
    // for so far one was refused, and three callbacks have arrived.
    EXPECT_EQ(raised, 3);

    stages.Initialize(3, 0);
    stages.PlayStagePassAnimation(count);
    stages.Object()->SetActive(false);
    RunSeconds(0.9);
    EXPECT_EQ(raised, 4) << "hidden during the pass";
}

TEST_F(WidgetTest, StarsDropInThenFill) {
    auto& stars = Exhibit<StarProgressWidget>();
    Count(stars.OnPlayFinished);
    stars.Play(2);
    RunSeconds(2.05);
    // The finish falls between 2.05 and 2.15 seconds after Play.
    EXPECT_EQ(raised, 0);
    RunSeconds(0.1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(stars.starItems[1].fillImage->FillAmount(), 1.0F);
    EXPECT_EQ(stars.starItems[2].fillImage->FillAmount(), 0.0F);
}

TEST_F(WidgetTest, HintsFollowTheirTimelinesLoopAfterLoop) {
    auto& slider = Exhibit<TutorialSliderWidget>();
    auto& tap = Exhibit<TutorialTapWidget>();
    const auto handX = [&] { return slider.handImage->Object()->LocalPosition().x; };
    // The checks fall at 1.7, 3.8, 4.3 and 6.1 seconds in all. The ring is hidden, shown and
    // hidden again, and the hand goes from one end of its 200 to the other.
    RunSeconds(1.7);
    EXPECT_NEAR(handX(), -100.0F, 0.1F);
    EXPECT_EQ(tap.tapImage->Alpha(), 0.0F);
    RunSeconds(2.1);
    EXPECT_GT(tap.tapImage->Alpha(), 0.9F);
    RunSeconds(0.5);
    EXPECT_EQ(tap.tapImage->Alpha(), 0.0F);
    RunSeconds(1.8);
    EXPECT_NEAR(handX(), 100.0F, 0.1F);

    slider.Object()->SetActive(false);
    // Enabling it again starts the timeline from the beginning. Carrying on from where it was
    // would not put the hand at exactly 0 after half a second.
    slider.Object()->SetActive(true);
    RunSeconds(0.5);
    EXPECT_EQ(handX(), 0.0F);
}

TEST_F(WidgetTest, CounterEndsOnExactlyWhatWasAdded) {
    auto& counter = Exhibit<CurrencyHudWidget>();
    Count(counter.OnCurrencyAddAnimationFinished);
    counter.AddCurrencyWithTextAnimation(1234567);
    // Changed while the count is running, the format still applies to the final text.
    counter.displayOption = CurrencyHudWidget::DisplayOption::Dot;
    RunSeconds(0.6);
    EXPECT_EQ(counter.currencyAmountText->GetText(), "1.234.567");

    // 16,777,217 is 2 to the 24th plus 1, which a float cannot hold, and the last amount is too
    // large for a double to keep its final 1. A sum that passes through either would come out
    // wrong.
    for (const std::int64_t amount : {100LL, -7LL, 16'777'217LL, 9'000'000'000'000'000'001LL}) {
        counter.AddCurrencyWithAnimation(55, Screen::Size() / 2.0F);
        // Setting the amount drops the 55 still on its way, so the total is 500 plus the new
        // amount.
        counter.SetCurrencyAmount(500);
        counter.AddCurrencyWithAnimation(amount, Screen::Size() / 2.0F);
        const int before = raised;
        RunSeconds(5.0);
        EXPECT_EQ(counter.CurrencyAmount(), 500 + amount);
        EXPECT_EQ(raised, before + 1);
    }

    constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max();
    // The counter already holds over 9 * 10^18, so this sum would overflow. It stops at the
    // largest value instead.
    counter.AddCurrencyWithTextAnimation(Most);
    RunSeconds(0.6);
    EXPECT_EQ(counter.CurrencyAmount(), Most);

    counter.SetCurrencyAmount(0);
    counter.AddCurrencyWithAnimation(30, Screen::Size() / 2.0F);
    // Hiding the counter in mid-flight settles the amount at once, with no frame run in between.
    counter.Object()->SetActive(false);
    EXPECT_EQ(counter.CurrencyAmount(), 30);
}

TEST_F(WidgetTest, AccuracyAndMultiplierFollowThePointer) {
    std::vector<float> scores;
    auto& timing = Exhibit<AccuracyMechanicWidget>();
    timing.OnUserClicked.Subscribe(&timing, [&](float accuracy) { scores.push_back(accuracy); });
    for (int tap = 0; tap < 4; ++tap) {
        // The taps land in a corner, away from the widget, and still count. Time passes within Tap
        // itself, which is why the scores differ.
        Tap({1.0F, 1.0F});
    }
    EXPECT_THAT(scores, ElementsAre(1.0F, FloatNear(0.933F, 0.01F), FloatNear(0.133F, 0.01F), 0.0F));

    auto& wheel = Exhibit<MultiplierAccuracyWidget>();
    wheel.StartWidget();
    // The times add up to 0.1, 0.3, 0.6, 1.0 and 1.7 seconds, with the arrow at -42, -6, 48, 120
    // and -6 degrees. At 1.7 it is on its way back: starting over would put it at 66 and give 1.5.
    for (const auto& [seconds, expected] : {std::pair{0.1, 1.0F}, {0.2, 2.0F}, {0.3, 1.5F}, {0.4, 1.0F}, {0.7, 2.0F}}) {
        RunSeconds(seconds);
        EXPECT_EQ(wheel.GetMultiplier(), expected);
    }
}

TEST_F(WidgetTest, JoystickFollowsADragAndCentresOnRelease) {
    auto& joystick = Exhibit<VirtualJoystickWidget>();
    std::vector<Vec2> values;
    joystick.OnValueChanged.Subscribe(&joystick, [&](Vec2 value) { values.push_back(value); });
    const Vec2 middle = RectOf(joystick)->ScreenRect().Center();
    // A finger comes down on a screen that a frame has shown.
    RunFrames(1);
    // 200 is far beyond the knob's radius of 40, so the value is held at 1.
    Drag(middle, middle + Vec2(0.0F, 200.0F));

    ASSERT_THAT(values, SizeIs(Gt(2U)));
    // The last value is the return to the centre, so the one before it is where the drag ended.
    // The size check above makes that index valid.
    EXPECT_NEAR(values.end()[-2].y, 1.0F, 0.001F);
    EXPECT_EQ(values.back(), Vec2());
}

TEST_F(WidgetTest, CountdownsShowTheTimeAndFinishOnce) {
    auto& timer = Exhibit<CountdownTextWidget>();
    auto& daily = Exhibit<CountdownRealClockWidget>();
    Count(timer.OnCountdownFinished);
    Count(daily.OnCountdownFinished);
    Calendar::Simulate(Calendar::Now());
    timer.StartCountdown(10.0F);
    daily.StartCountdown(Calendar::Now() + 25h + 30min, 48h);
    // A whole day drops out of the text: 25 h 30 min is one day and 01:30.
    EXPECT_EQ(daily.timerText->GetText(), "01:30");
    // Starting again replaces the 25 hours. 9 of 18 seconds left gives a fill of one half.
    daily.StartCountdown(Calendar::Now() + 9s, 18s);
    EXPECT_EQ(daily.fillImage->FillAmount(), 0.5F);

    RunSeconds(7.5);
    // 2.5 seconds are left, and the text rounds them up to 3.
    EXPECT_EQ(timer.Object()->Get<Text>()->GetText(), "00:03");
    EXPECT_NEAR(timer.Object()->LocalScale().x, 1.4F, 0.001F);
    RunSeconds(5.0);
    EXPECT_EQ(raised, 2);
}

TEST_F(WidgetTest, PictureCountdownFinishesOnceWithAndWithoutAFinalPicture) {
    auto& countdown = Exhibit<CountdownImageWidget>();
    Count(countdown.OnCountdownFinished);
    for (const SpriteHandle& final : {SpriteHandle(), Assets::LoadSprite("icons/play")}) {
        for (const bool waits : {false, true}) {
            // The listener stays subscribed through all four rounds, so the count has to start
            // again in each.
            raised = 0;
            countdown.finalSprite = final;
            countdown.StartCountdown(waits);
            RunSeconds(0.5);
            EXPECT_EQ(countdown.Object()->Get<Image>()->GetSprite(), countdown.numberSprites.back());
            RunSeconds(1.2);
            // With a final picture and waiting on, the finish holds off until that picture has had
            // its time. In the other three cases it has come by now.
            EXPECT_EQ(raised, final && waits ? 0 : 1);
            RunSeconds(1.0);
            EXPECT_EQ(raised, 1);
        }
    }
}

TEST_F(WidgetTest, TypewriterShowsALetterAtATime) {
    auto& typewriter = Exhibit<AnimatedTextWidget>();
    typewriter.loop = false;
    Count(typewriter.OnAnimationFinished);
    RunSeconds(0.5);
    // 0.5 / 0.2 is 2.5, so two whole letters are out.
    EXPECT_EQ(typewriter.Object()->Get<Text>()->MaxVisibleCharacters(), 2);
    RunSeconds(1.0);
    // The last letter is due at 1.4 seconds, yet at 1.5 the finish has not been raised: it comes
    // some time after the text is complete.
    EXPECT_EQ(raised, 0);
    RunSeconds(3.0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(typewriter.Object()->Get<Text>()->MaxVisibleCharacters(), 7);
}

} // namespace
} // namespace Tovarin::UI::Widgets
