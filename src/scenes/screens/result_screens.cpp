/*
 * Builds the screens that end a game: success, failure and three panels that fan out the cards
 * won. The success and fail panels share a heading, a pair of button places and a dim that comes
 * before the panel itself. The card panels start from BuildFanPanel and then add their own buttons
 * or, for earned cards, the book the cards fly to. Builders fill the panels' fields with the
 * parts, timings and captions; what is shown and when is left to the panels.
 */
#include "game/screens/results/cards_earned_panel.h"
#include "game/screens/results/finish_fail_panel.h"
#include "game/screens/results/finish_success_panel.h"
#include "game/screens/results/mini_game_end_ui.h"
#include "scenes/cards/card_looks.h"
#include "scenes/effects.h"
#include "scenes/screens/panels.h"
#include "scenes/theme/stage.h"
#include "widgets/effects/japanese_sun_pop.h"
#include "widgets/effects/ui_particle_effect.h"
#include "widgets/interactive/multiplier_accuracy_widget.h"

namespace Jestrum::Scenes {
namespace {

using namespace Engine;
using namespace Theme;
namespace Widgets = Tovarin::UI::Widgets;

// Shared by the result panels so that their buttons line up. This one spans -605 to -415 in
// height. A second button 150 high, as on the fail panel, spans -775 to -625, which leaves a gap
// of 20.
const Place MainButton = At::Center(0.0F, -510.0F).Size(700.0F, 190.0F);
const Place SecondButton = At::Center(0.0F, -700.0F);

/// "Level" over a ribbon that says how it went.
template <class Panel>
void AddHeading(Panel& panel, const Words& verdict, Hue hue) {
    // The ribbon and the level text hang on one group, so a single pop brings in both.
    const Ref<SceneObject> heading = Group(panel.Object(), "Heading", At::Center(0.0F, 620.0F));
    PopIn(heading);
    // Keeps the ribbon's localized text rather than the ribbon, so that the panel can change the
    // verdict later. The level text starts empty for the panel to fill.
    panel.verdictText = Ribbon(heading, verdict, At::Center(0.0F, -20.0F).Size(940.0F, 220.0F), hue)
                            ->Object()
                            ->template Get<LocalizedText>();
    panel.levelText = Title(heading, "", At::Center(0.0F, 136.0F).Size(400.0F, 110.0F), 84.0F);
}

/// Shows the dim of a result panel while the panel counts as shown but is not yet drawn. It looks last in each
/// frame, after whatever may have changed the screens, so that no frame is drawn without it.
class DimBeforePanel : public Component {
public:
    DimBeforePanel(Ref<UI::UIPanel> panel, Ref<SceneObject> dim) : _panel(std::move(panel)), _dim(std::move(dim)) {}

    int ExecutionOrder() const override { return 1000; }

private:
    // Worked out anew each frame instead of on events: on while the panel is shown with its canvas
    // off, off once the canvas is enabled, and off again if the panel is hidden before it was ever
    // drawn.
    void OnLateFrame() override { _dim->SetActive(_panel->IsShown() && !_panel->Canvas()->IsEnabled()); }

    Ref<UI::UIPanel> _panel;
    Ref<SceneObject> _dim;
};

/// The dim of a result panel that shows only after a moment: it comes at once, so that the game's view, whose own
/// screen has gone, is not seen bare before the panel.
void AddDimFirst(Node parent, const Ref<UI::UIPanel>& panel, float alpha) {
    const Ref<SceneObject> root = parent->AddChild(panel->Object()->name + " dim");
    // Beneath the screens, so that the panel is never dimmed twice in the frame in which it comes.
    MakeScreen(root, Layer::Screen - 1);
    const Ref<SceneObject> dim = Dim(root, alpha)->Object();
    dim->SetActive(false);
    // The component sits on the root and not on the dim it switches, because it has to keep
    // running while the dim is inactive.
    root->Add<DimBeforePanel>(panel, dim);
}

// Hands the button back, so that it can be built, animated and stored in a field in one
// expression.
ThemedButton Popping(ThemedButton button, float delay = 0.0F) {
    PopIn(button, delay);
    return button;
}

Ref<Widgets::UIParticleEffect> BuildConfetti(Node panel) {
    constexpr float UnitsPerMeter = 340.0F;

    const Ref<SceneObject> cloud = Group(panel, "Confetti", At::Top(0.0F, 40.0F));
    // The effect is set up in metres while the canvas counts in its own units. The scale bridges
    // the two: pieces of 0.08 to 0.13 come out about 27 to 44 units large.
    cloud->SetLocalScale(UnitsPerMeter);

    ParticleSettings rain = Effects::ConfettiRain(4.0F);
    rain.burst = 30;
    rain.size = {0.08F, 0.13F};
    Effects::Add(cloud, rain);
    return cloud->Add<Widgets::UIParticleEffect>();
}

Ref<Widgets::MultiplierAccuracyWidget> BuildGauge(Node parent, const Place& place) {
    constexpr float LabelRadius = 258.0F;
    constexpr float Swing = 76.0F;

    // With its pivot at the bottom middle, the dial stands on the given place and grows upwards
    // from it. The labels and the arrow below are anchored to that same bottom point.
    const Ref<SceneObject> dial = Picture(parent, "ui/gauge", place.Pivot(0.5F, 0.0F))->Object();
    PopIn(dial, 0.2F);

    // The sectors are those of the picture.
    Ref<Widgets::MultiplierAccuracyWidget> gauge = dial->Add<Widgets::MultiplierAccuracyWidget>();
    // Each entry holds the two limits of a sector in degrees from upright, then its multiplier.
    // Every sector starts where the one before ends, so there is no gap between 80 and -80. If the
    // picture changes, these limits must change with it.
    gauge->multiplierParts = {{{80.0F, 44.0F}, 2.0F},
                              {{44.0F, 12.0F}, 3.0F},
                              {{12.0F, -12.0F}, 5.0F},
                              {{-12.0F, -44.0F}, 3.0F},
                              {{-44.0F, -80.0F}, 2.0F}};
    for (const auto& [limits, multiplier] : gauge->multiplierParts) {
        // The label goes to the middle of its sector: limits 44 and 12 give 28 degrees, and the
        // middle sector gives 0, straight up. The same angle tilts the text, so that it stands
        // along the radius.
        const float angle = (limits.x + limits.y) / 2.0F;
        const Vec3 middle = AngleAxis(angle, Axis::Forward) * Axis::Up * LabelRadius;
        Title(dial, fmt::format("x{}", multiplier), At::Bottom(middle.x, middle.y).Size(120.0F).Tilt(angle), 76.0F);
    }

    // The arrow turns about a point roughly a fifth of the way up its picture, and that point is
    // pinned to the bottom middle of the dial.
    gauge->arrowPivot = Picture(dial, "ui/gauge_arrow", At::Bottom(0.0F, 0.0F).Pivot(0.5F, 0.207F))->Object();
    // Runs from 76 to -76 degrees, 4 short of the outermost limits, so the arrow always points
    // into one of the sectors. A wider swing would need wider sectors.
    gauge->angleLimits = Curve::EaseInOut(0.0F, Swing, 1.0F, -Swing);
    gauge->arrowMovementSpeed = 1.0F;
    return gauge;
}

/// Hangs over the loser's head and rains on it.
void BuildRainCloud(Node panel, const Place& place) {
    constexpr float UnitsPerMeter = 300.0F;

    const Ref<SceneObject> cloud = Group(panel, "Rain cloud", place.Size(360.0F, 225.0F));
    // Added before the cloud's picture, so the drops start behind it. Only the picture bobs; the
    // rain is its sibling and keeps still.
    const Ref<SceneObject> rain = Group(cloud, "Rain", At::Bottom(0.0F, 40.0F));
    rain->SetLocalScale(UnitsPerMeter);
    Effects::Add(rain, Effects::Rain(0.75F));
    Bob(Picture(cloud, "ui/rain_cloud", At::Fill()), {0.0F, 14.0F}, 1.4F);
    PopIn(cloud, 0.3F);
}

void BuildEarnings(const Ref<UI::FinishSuccessPanel>& panel, const Place& place) {
    panel->earningsFrame = Tile(panel, place.Size(400.0F, 140.0F), Palette::Violet)->Object();
    Icon(panel->earningsFrame, "coins", At::Left(30.0F, 10.0F).Size(180.0F));
    panel->moneyEarnedText = Title(panel->earningsFrame, "", At::Fill(140.0F, 20.0F, 24.0F, 8.0F), 96.0F);
    PopIn(panel->earningsFrame, 0.15F);
}

Ref<Widgets::JapaneseSunPop> BuildSunPop(Node panel, const Place& place) {
    const Ref<SceneObject> sun = Group(panel, "SunPop", place);
    Ref<Widgets::JapaneseSunPop> pop = sun->Add<Widgets::JapaneseSunPop>();
    // The group sits on the common parent of the two suns, so it covers both at once.
    pop->parentCanvasGroup = sun->Add<CanvasGroup>();
    // A braced list is evaluated from left to right, so the large sun is added first and lies
    // beneath. The second is inset by 260 on each side: in a place of 1500 it is 980 wide.
    pop->sunImages = {Picture(sun, "ui/sun_rays", At::Fill(), Palette::White.WithAlpha(0.75F)),
                      Picture(sun, "ui/sun_rays", At::Fill(260.0F), Palette::Paper.WithAlpha(0.5F))};
    return pop;
}

void AddFanSparkles(Node panel) {
    const Ref<SceneObject> sparkles = Group(panel, "Sparkles", At::Center(0.0F, 40.0F));
    // Brings the effect from metres to canvas units: the extent of 2.4 by 2 becomes 960 by 800.
    sparkles->SetLocalScale(400.0F);
    Effects::Add(sparkles, Effects::Sparkles({2.4F, 2.0F, 0.0F}));
}

template <class Panel>
Ref<Panel> BuildFanPanel(Node parent, std::string name) {
    // Panel must derive from the engine's components and have the sun, card and fan fields set
    // below. Parts are added from back to front, with the cards last, so a button the caller adds
    // afterwards lies above them.
    Ref<Panel> panel = AddPanel<Panel>(parent, std::move(name));
    Backdrop(panel);
    panel->sunPop = BuildSunPop(panel, At::Center(0.0F, 40.0F).Size(1500.0F));
    Audience(panel, 0);
    AddFanSparkles(panel);
    PopIn(Ribbon(panel, Term("Result/CardsWon"), At::Center(0.0F, 580.0F).Size(940.0F, 220.0F), Hue::Red)
              ->Object()
              ->Parent());

    panel->cardsRoot = Group(panel, "Cards", At::Center(0.0F, 40.0F));
    // The builder function itself is stored, not a finished card, so the panel can make as many
    // cards as it has to show.
    panel->cardPrefab = BuildCard2D;
    panel->fanWidth = 1000.0F;
    panel->maxFanScale = 1.3F;
    // A little less than a card's width, so neighbouring cards overlap by 7 percent of it.
    panel->cardOffset = FlatCardSize.x * 0.93F;
    panel->rotationOffset = 5.0F;
    panel->appearInterval = 0.3F;
    return panel;
}

} // namespace

Ref<UI::FinishSuccessPanel> BuildSuccessPanel(Node parent) {
    Ref<UI::FinishSuccessPanel> panel = AddPanel<UI::FinishSuccessPanel>(parent, "FinishSuccessPanel");
    panel->finishPanelType = UI::FinishSuccessPanel::FinishSuccessPanelType::MoneyWithMultiplier;
    panel->showPanelDelay = 0.5F;
    panel->showGetButtonDelay = 1.2F;
    panel->moneyAppearTime = 1.0F;

    // The early dim and the panel's own dim must be equally dark. One takes over from the other
    // when the panel is drawn, and a difference would show as a jump in brightness.
    constexpr float DimAlpha = 0.9F;
    AddDimFirst(parent, panel, DimAlpha);
    Dim(panel, DimAlpha);
    PopIn(Rays(panel, At::Center(0.0F, 320.0F).Size(1100.0F)));
    Audience(panel, 6);
    panel->confettiEffect = BuildConfetti(panel);
    AddHeading(*panel, Term("Result/Completed"), Hue::Green);

    const Ref<Image> face = Icon(panel, "laugh", At::Center(0.0F, 355.0F).Size(300.0F));
    PopIn(face, 0.1F);
    Sway(face, 8.0F, 0.5F);
    BuildEarnings(panel, At::Center(30.0F, 125.0F));

    // The two groups hold alternative sets of buttons, with the claim and done buttons in the same
    // place. Keeping each set under one object lets the panel switch a whole set at once, gauge
    // included.
    panel->rewardedPanel = Group(panel, "Rewarded");
    panel->multiplierAccuracyWidget = BuildGauge(panel->rewardedPanel, At::Center(0.0F, -345.0F));
    panel->claimButton = Popping(RewardedButton(panel->rewardedPanel, "", MainButton), 0.3F);
    // The claim and get buttons are built with empty captions, and their texts are kept so that
    // the panel can write them at run time.
    panel->claimButtonText = CaptionOf(panel->claimButton);
    panel->getButton = NoThanks(panel->rewardedPanel, SecondButton, "");
    panel->getButtonText = CaptionOf(panel->getButton);

    panel->rewardedlessPanel = Group(panel, "Rewardedless");
    panel->doneButton =
        Popping(PrimaryButton(panel->rewardedlessPanel, Term("Result/Done"), "check", MainButton), 0.3F);
    return panel;
}

Ref<UI::FinishFailPanel> BuildFailPanel(Node parent) {
    Ref<UI::FinishFailPanel> panel = AddPanel<UI::FinishFailPanel>(parent, "FinishFailPanel");
    panel->showRewardedButton = true;
    panel->showPanelDelay = 0.5F;

    constexpr float DimAlpha = 0.95F;
    AddDimFirst(parent, panel, DimAlpha);
    Dim(panel, DimAlpha);
    Spin(Picture(panel, "ui/sun_rays", At::Center(0.0F, 150.0F).Size(1500.0F), Palette::Sky.WithAlpha(0.22F)), 90.0F);
    Picture(panel, "ui/glow", At::Center(0.0F, 150.0F).Size(900.0F), Palette::Sky.WithAlpha(0.6F));
    UnimpressedAudience(panel);
    AddHeading(*panel, Term("Result/Failed"), Hue::Red);

    const Ref<Image> face = Icon(panel, "sad", At::Center(0.0F, 100.0F).Size(400.0F));
    PopIn(face, 0.1F);
    Sway(face, 5.0F, 1.6F);
    // The cloud is 225 high, so its lower edge is at 257.5, a little below the top of the face at
    // 300. That makes it hang over the head without a gap.
    BuildRainCloud(panel, At::Center(0.0F, 370.0F));
    Title(panel, Term("Result/Consolation"), At::Center(0.0F, -230.0F).Size(800.0F, 200.0F), 76.0F);

    const Place freeButton = SecondButton.Size(560.0F, 150.0F);
    // Five buttons are built for two places: three at the main one and two at the free one below.
    // The panel can show at most one of each group without overlap, so a new combination must pair
    // one from each.
    panel->rewardedContinueButton = Popping(RewardedButton(panel, Term("Result/Skip"), MainButton), 0.2F);
    panel->retryButton = Popping(TextButton(panel, Term("Common/Retry"), "retry", freeButton, Hue::Blue));
    panel->rewardedRetryButton = Popping(RewardedButton(panel, Term("Common/Retry"), MainButton), 0.2F);
    panel->continueButton = Popping(TextButton(panel, Term("Common/Continue"), "next", freeButton, Hue::Blue));
    panel->rewardedLessRetryButton = Popping(PrimaryButton(panel, Term("Common/Retry"), "retry", MainButton), 0.2F);
    return panel;
}

Ref<UI::CardsEarnedPanel> BuildCardsEarnedPanel(Node parent) {
    Ref<UI::CardsEarnedPanel> panel = BuildFanPanel<UI::CardsEarnedPanel>(parent, "CardsEarnedPanel");
    panel->disappearInterval = 0.3F;
    panel->disappearPosition = {0.0F, -520.0F, 0.0F};

    // The cards fly into the collection book.
    const Ref<Image> book = Icon(panel->cardsRoot, "book", At::Center(0.0F, panel->disappearPosition.y).Size(260.0F));
    PopIn(book, 0.6F);
    Sway(book, 5.0F);
    return panel;
}

Ref<UI::MiniGameEndUI> BuildMiniGameEndPanel(Node parent) {
    Ref<UI::MiniGameEndUI> panel = BuildFanPanel<UI::MiniGameEndUI>(parent, "MiniGameEndPanel");
    // The longer delay lets the ribbon and the first cards come before the button.
    panel->collectButton = Popping(PrimaryButton(panel, Term("Common/Collect"), "cards", MainButton), 0.6F);
    return panel;
}

Ref<UI::MiniGameEndWithRewarded> BuildRewardedEndPanel(Node parent) {
    Ref<UI::MiniGameEndWithRewarded> panel = BuildFanPanel<UI::MiniGameEndWithRewarded>(parent, "RewardedEndPanel");
    panel->collectDelay = 2.0F;
    panel->rewardedButton = Popping(RewardedButton(panel, "", MainButton), 0.6F);
    panel->rewardedButtonText = CaptionOf(panel->rewardedButton);
    // Declining leaves the plain collect button in the second place, below the rewarded one, whose
    // caption starts empty and is written by the panel.
    panel->collectButton = NoThanks(panel, SecondButton, Term("Common/Collect"));
    return panel;
}

} // namespace Jestrum::Scenes
