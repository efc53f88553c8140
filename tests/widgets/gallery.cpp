/*
 * Builds a single screen of captioned tiles, with a different widget wired up in each.
 * BuildGallery makes the screen and a Grid, then passes the Grid to one function per family of
 * widgets. Those functions ask it for cells, add a widget to each cell or to a picture inside it,
 * and connect the images, texts and settings the widget needs. The Grid's counter is the shared
 * state, so the order of the calls decides where a widget lands. The tests read several of the
 * sizes, speeds and sprites chosen here, so changing one can change an expected figure there.
 */
#include "widgets/gallery.h"

#include "engine/assets/assets.h"
#include "engine/render/particle_system.h"
#include "scenes/theme/theme.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;
using namespace Theme;

namespace {

/// Hands out the captioned cells of a grid.
class Grid {
public:
    // Keeps a reference to the screen, which must outlive the grid.
    explicit Grid(SceneObject& screen) : _screen(screen) {}

    // Cells fill from left to right, then downwards, with y negative below the top. The fifth call
    // has _count 4, so column 1 and row 1, and its centre is (1.5 * 360, -1.5 * 190) = (540,
    // -285).
    SceneObject& Cell(const char* caption) {
        const Vec2 at = Vec2(_count % Columns + 0.5F, -(_count / Columns) - 0.5F) * CellSize;
        ++_count;
        // The tile is 10 smaller than its cell both ways, which leaves a gap between neighbours.
        const auto tile = Tile(_screen, At::TopLeft(at.x, at.y).Size(CellSize - 10.0F), Palette::Violet);
        // The label is made before the content group, so the group is the tile's second child. The
        // drawing test relies on that: it looks for tiles with two children and hides Child(1).
        Label(tile, caption, At::Bottom(0, 34).Size(330, 36), 28, Palette::White);
        return *Group(tile, caption, At::Center(0, 16).Size(300, 130));
    }

private:
    // Three columns of 360 make the grid 1080 wide.
    static constexpr int Columns = 3;
    static constexpr Vec2 CellSize{360.0F, 190.0F};

    SceneObject& _screen;
    int _count = 0;
};

// Returns the inner picture, the one whose fill amount shows progress. The frame behind it is only
// its parent, and the inset of 5 keeps its edge visible.
Ref<Image> Bar(Node parent, const Place& place) {
    return Picture(Picture(parent, "ui/bar_back", place), "ui/bar_fill", At::Fill(5), Palette::Go);
}

Ref<Image> Dial(Node parent) {
    Ref<Image> dial = Picture(parent, "ui/circle", At::Center().Size(120), Palette::Sky);
    dial->SetFillDirection(FillDirection::Clockwise);
    return dial;
}

// The text is left empty for widgets that write their own.
Ref<Text> Caption(Node parent, const char* text = "") {
    return Title(parent, text, At::Fill(), 50);
}

void AddButtons(Grid& grid) {
    Theme::RewardedButton(grid.Cell("RewardedButton"), "Free", At::Fill(6));
    Switch(grid.Cell("ImageToggle"), At::Center());
    Icon(grid.Cell("GenericToggle"), "sound", At::Center().Size(110))->Object()->Add<GenericToggle>();

    SceneObject& decline = grid.Cell("NoThanksButton");
    Caption(decline, "No thanks");
    const auto fade = decline.Add<NoThanksButton>();
    fade->parentCanvasGroup = decline.Add<CanvasGroup>();
    fade->playFadeInOnEnable = true;
    // With the default delay the text would still be almost invisible after the 1.1 seconds that
    // the drawing test waits.
    fade->fadeInDelay = 0.0F;

    // The button's own texts stay empty because the title and the price are separate texts that
    // the UpgradeButton holds.
    const auto button = TextButton(grid.Cell("UpgradeButton"), "", "", At::Fill(), Hue::Green);
    const auto upgrade = button->Object()->Add<UpgradeButton>();
    upgrade->button = button;
    upgrade->titleText = Title(button, "Lamp", At::Center(30, 30).Size(160, 44), 40);
    upgrade->currencyText = Title(button, "150", At::Center(54, -14).Size(100, 44), 40);
    upgrade->upgradeIconImage = Icon(button, "up", At::Left(60, 8).Size(70));
    upgrade->currencyIconImage = Icon(button, "coin", At::Center(-16, -14).Size(40));
}

void AddEffects(Grid& grid) {
    SceneObject& burst = grid.Cell("JapaneseSunPop");
    const auto sun = burst.Add<JapaneseSunPop>();
    sun->parentCanvasGroup = burst.Add<CanvasGroup>();
    sun->sunImages = {Picture(burst, "ui/sun_rays", At::Center().Size(200), Palette::Gold),
                      Picture(burst, "ui/sun_rays", At::Center().Size(150))};
    // Nothing in the gallery calls for the pop, so the widget has to start it by itself when
    // enabled. The particle, emoji and decline cells use the same kind of flag.
    sun->playPopOnEnable = true;

    // Shared by two cells. It loops, so there are still particles to see whenever a screenshot is
    // taken.
    const ParticleSettings fountain{
        .isLooping = true, .rate = 12, .spread = 180, .speed = {60, 90}, .size = {40, 50}, .endScale = 1.0F};
    SceneObject& confetti = grid.Cell("UIParticleEffect");
    const auto stars = confetti.Add<ParticleSystem>();
    stars->settings = fountain;
    // The sprite goes into this system's own copy of the settings. The emoji cell below takes the
    // fountain without one and gets its picture through positiveEmojis.
    stars->settings.sprite = Assets::LoadSprite("icons/star");
    confetti.Add<UIParticleEffect>()->playOnEnable = true;

    SceneObject& feedback = grid.Cell("EmojiFeedbackWidget");
    feedback.Add<ParticleSystem>()->settings = fountain;
    const auto emoji = feedback.Add<EmojiFeedbackWidget>();
    emoji->positiveEmojis = {Assets::LoadSprite("emoji/laughing")};
    emoji->playOnEnable = true;

    const auto flipBook =
        Icon(grid.Cell("ImageSequenceWidget"), "sad", At::Center().Size(110))->Object()->Add<ImageSequenceWidget>();
    // The icon starts as "sad", which is not in the set, so a flip book that does not run can be
    // told apart. The timing test counts on exactly two pictures.
    flipBook->spriteSet = {Assets::LoadSprite("emoji/shy"), Assets::LoadSprite("emoji/happy")};

    Picture(grid.Cell("UIOutline"), "fx/star", At::Center().Size(110))
        ->Object()
        ->Add<UIOutline>()
        ->SetEffectDistance({4, -4});
}

void AddProgress(Grid& grid) {
    SceneObject& plain = grid.Cell("GenericProgressBar");
    const auto bar = plain.Add<GenericProgressBar>();
    bar->fillImage = Bar(plain, At::Center().Size(300, 70));
    // The timed fill starts from here: the test's first run goes from 0.2 to 0.5.
    bar->fillImage->SetFillAmount(0.2F);
    bar->progressText = Caption(plain);
    bar->useTimedFill = true;

    SceneObject& gift = grid.Cell("UnlockProgressWidget");
    const auto unlock = gift.Add<UnlockProgressWidget>();
    // The dark gift stays whole, and the coloured one on the same spot covers it from the bottom
    // up to 0.6.
    Icon(gift, "gift", At::Left(70, 0).Size(120))->SetColor(Palette::Ink);
    unlock->fillImage = Icon(gift, "gift", At::Left(70, 0).Size(120));
    unlock->fillImage->SetFillDirection(FillDirection::Up);
    unlock->fillImage->SetFillAmount(0.6F);
    unlock->progressText = Title(gift, "", At::Right(-80, 0).Size(150, 70), 50);

    const auto stages = grid.Cell("StageProgressWidget").Add<StageProgressWidget>();
    // The gap between the edges of two knobs. With knobs 70 wide their centres are 114 apart, so
    // three knobs stand at -114, 0 and 114 and the link after the middle one at 57.
    stages->knobDistance = 44.0F;
    // The samples are functions that dress an empty root, so one sample can make as many links or
    // knobs as there are stages.
    stages->fillBarSample = [](SceneObject& root) {
        Put(root, At::Center().Size(50, 26));
        const auto link = root.Add<StageProgressWidgetFillBar>();
        link->fillImage = Bar(root, At::Fill());
        return link;
    };
    stages->knobSample = [](SceneObject& root) {
        Put(root, At::Center().Size(70));
        const auto knob = root.Add<StageProgressWidgetKnob>();
        knob->backgroundImage = Picture(root, "ui/disc", At::Fill());
        knob->iconImage = Icon(root, "card", At::Fill(14));
        knob->checkImage = Icon(root, "check", At::Fill(10));
        knob->standardBackgroundSprite = Assets::LoadSprite("ui/disc");
        knob->activeBackgroundSprite = Assets::LoadSprite("icons/coin");
        return knob;
    };

    const auto rating = grid.Cell("StarProgressWidget").Add<StarProgressWidget>();
    rating->useStartAnimation = true;
    rating->useFillAnimation = true;
    // The stars are added from left to right, and Play(2) fills the first two entries of this
    // list. An item pairs the dark star with the coloured one that fills on top of it.
    for (const float x : {-100.0F, 0.0F, 100.0F}) {
        const auto star = Picture(rating, "icons/star", At::Center(x, 0).Size(96), Palette::Ink);
        rating->starItems.push_back({star->Object(), Icon(star, "star", At::Fill())});
    }
}

// Adds the ring and the hand that the hints have in common, and returns the widget so that the
// caller can set what is particular to it.
template <class Widget>
Ref<Widget> AddHint(SceneObject& cell) {
    const auto hint = cell.Add<Widget>();
    hint->tapImage = Picture(cell, "ui/ring", At::Center().Size(56));
    hint->handImage = Hand(cell, At::Center().Size(70));
    return hint;
}

void AddHints(Grid& grid) {
    AddHint<TutorialTapWidget>(grid.Cell("TutorialTapWidget"));
    AddHint<TutorialHoldWidget>(grid.Cell("TutorialHoldWidget"));
    AddHint<TutorialSwipeWidget>(grid.Cell("TutorialSwipeWidget"))->swipeDistance = 100.0F;
    // The travel is centred on the cell, so 200 takes the hand from -100 to 100.
    AddHint<TutorialSliderWidget>(grid.Cell("TutorialSliderWidget"))->slideDistance = 200.0F;
    const auto drag = AddHint<TutorialDragDropWidget>(grid.Cell("TutorialDragDropWidget"));
    drag->dropTarget = Group(drag, "Target", At::Center(-100, 20));
    AddHint<TutorialEightWidget>(grid.Cell("TutorialEightWidget"))->shapeSize = {100.0F, 20.0F};
}

void AddInteractive(Grid& grid) {
    const auto coins = grid.Cell("CurrencyHudWidget").Add<CurrencyHudWidget>();
    coins->currencyIconImage = Icon(coins, "coin", At::Left(40, 0).Size(80));
    coins->poppedTransform = coins->currencyIconImage->Object();
    coins->currencyAmountText = Title(coins, "", At::Fill(90, 0, 0, 0), 50);
    // The container sits where the icon does, at the same left offset of 40.
    coins->particleContainer = Group(coins, "Particles", At::Left(40, 0))->Add<CanvasGroup>();

    const auto timing = grid.Cell("AccuracyMechanicWidget").Add<AccuracyMechanicWidget>();
    timing->gradientColorImage =
        Group(timing, "Bar", At::Center().Size(300, 60))->Add<GradientColorImage>(Assets::LoadSprite("ui/bar_fill"));
    timing->pinImage = Block(timing, At::Center().Size(8, 84), Palette::White);
    timing->correctAreaSolidifyFactor = 0.5F;

    const auto multiplier = grid.Cell("MultiplierAccuracyWidget").Add<MultiplierAccuracyWidget>();
    multiplier->arrowPivot = Group(multiplier, "Pivot", At::Bottom(0, 10));
    Icon(multiplier->arrowPivot, "up", At::Center(0, 60).Size(90));
    // Maps 0..1 to -60..120 degrees. At 0.3 the arrow is at -60 + 0.3 * 180 = -6, which lies in
    // the first part below and gives 2.
    multiplier->angleLimits = Curve::Linear(0.0F, -60.0F, 1.0F, 120.0F);
    multiplier->arrowMovementSpeed = 1.0F;
    // The limits of a part may come in either order, as the first one shows. Angles outside both
    // parts, such as -42, give 1.
    multiplier->multiplierParts = {{{30.0F, -30.0F}, 2.0F}, {{30.0F, 90.0F}, 1.5F}};

    const auto joystick = grid.Cell("VirtualJoystickWidget").Add<VirtualJoystickWidget>();
    const auto rim = Picture(joystick, "ui/ring", At::Center().Size(124));
    joystick->contentCanvasGroup = rim->Object()->Add<CanvasGroup>();
    joystick->knobImage = Picture(rim, "ui/disc", At::Center().Size(60));
    // The knob's centre may move 40 from the middle. With its own radius of 30 it reaches 70, a
    // little past the rim's 62.
    joystick->knobMoveRadius = 40.0F;
}

void AddCountdowns(Grid& grid) {
    const auto clock = grid.Cell("CountdownClockWidget").Add<CountdownClockWidget>();
    clock->fillImage = Dial(clock);
    clock->timerText = Caption(clock);

    const auto timer = Caption(grid.Cell("CountdownTextWidget"))->Object()->Add<CountdownTextWidget>();
    timer->timerFormat = CountdownTextWidget::TimerFormat::MinuteTwoDigitSecondTwoDigit;
    timer->useWarning = true;

    const auto daily = grid.Cell("CountdownRealClockWidget").Add<CountdownRealClockWidget>();
    daily->fillImage = Dial(daily);
    daily->timerText = Caption(daily);

    const auto pictures =
        Icon(grid.Cell("CountdownImageWidget"), "star", At::Center())->Object()->Add<CountdownImageWidget>();
    // The pictures are shown from the back of the list, so the heart comes before the star.
    pictures->numberSprites = {Assets::LoadSprite("icons/star"), Assets::LoadSprite("icons/heart")};
    pictures->scaleAnimationCurve = Curve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    pictures->alphaAnimationCurve = pictures->scaleAnimationCurve;
    pictures->endScale = 0.5F;

    // Seven letters at 0.2 seconds each take 1.4 seconds to appear, a figure the typewriter test
    // builds on.
    Caption(grid.Cell("AnimatedTextWidget"), "Jestrum")->Object()->Add<AnimatedTextWidget>()->timePerCharacter = 0.2F;
}

} // namespace

void BuildGallery() {
    Scene::Build([] {
        const Ref<SceneObject> screen = SceneObject::Create("Gallery");
        MakeScreen(screen);
        Backdrop(screen);

        Grid grid(*screen);
        // The six functions take 5, 5, 4, 6, 4 and 5 cells, 29 in all. The drawing test expects
        // that number, so a new cell means a new count there.
        for (const auto add : {AddButtons, AddEffects, AddProgress, AddHints, AddInteractive, AddCountdowns}) {
            add(grid);
        }
    });
}

} // namespace Tovarin::UI::Widgets
