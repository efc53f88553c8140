/*
 * Builds the upgrade buttons that float in the room and the progress bar over it, and hands their
 * parts to the components that drive them. A button is a canvas in the world, placed from the shot
 * of the room's camera so that it appears at a chosen spot of the screen. The bar is a screen of
 * its own on the room's layer, with a star widget and a burst at one shared place.
 */
#include "scenes/room/room_ui.h"

#include "engine/assets/assets.h"
#include "game/core/room/idle_unlockable_canvas.h"
#include "game/core/room/progress_bar_controller.h"
#include "scenes/effects.h"
#include "scenes/room/room_files.h"
#include "scenes/theme/theme.h"
#include "widgets/interactive/currency_hud_widget.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;

namespace {

constexpr Vec2 ButtonSize{184.0F, 184.0F};
/// All buttons float this far from the room's camera: in front of everything, and all of one size.
constexpr float ButtonDepth = 18.0F;
/// Over the room's effects.
constexpr int ButtonOrder = 10;

// Depth is measured along the camera's axis and not as distance from it, and the canvas faces as
// the camera does, so a button near the screen's edge looks as large as one in the middle. This
// holds for the given shot; from another camera the button appears elsewhere. The shot's two
// points must differ, or there is no direction to face.
Ref<Canvas> AddFloatingCanvas(SceneObject& parent, const RoomShot& view, Vec2 place) {
    const Quat facing = LookRotation(view.lookAt - view.at);
    // The world size of one canvas unit at that depth: the height the camera sees there, shared
    // out over the canvas's reference height. With a field of view of 50 degrees the height is 2 *
    // 18 * tan(25°), about 16.8.
    const float unit = 2.0F * ButtonDepth * std::tan(glm::radians(view.fieldOfView) * 0.5F) / Canvas::ReferenceSize.y;

    const Ref<Canvas> canvas = WorldCanvas(parent, "Upgrade button", ButtonSize, ButtonSize.x * unit);
    canvas->sortingOrder = ButtonOrder;
    canvas->Object()->SetPosition(view.at + facing * Vec3(place * unit, ButtonDepth));
    canvas->Object()->SetRotation(facing);
    return canvas;
}

void GiveLooks(Idle::IdleUnlockableCanvas& button) {
    button.sufficientSprite = Assets::LoadSprite("ui/button_green");
    button.inSufficientSprite = Assets::LoadSprite("ui/button_grey");
    button.rewardedSprite = Assets::LoadSprite("ui/button_yellow");
    button.alwaysRewardedSprite = Assets::LoadSprite("ui/button_purple");
    button.arrowAvailableSprite = Assets::LoadSprite("icons/upgrade");
    button.arrowUnavailableSprite = Assets::LoadSprite("icons/upgrade_off");
    button.moneyAvailableSprite = Assets::LoadSprite("icons/coin");
    button.moneyUnavailableSprite = Assets::LoadSprite("icons/coin_off");
    button.rewardedPlayButtonSprite = Assets::LoadSprite("icons/ad");
    button.alwaysRewardedPlayButtonSprite = Assets::LoadSprite("icons/ad");

    button.arrowTweenDuration = 0.45F;
    button.arrowTweenAmount = 0.13F;
    button.arrowTweenEase = Ease::InOutSine;
}

Ref<Tovarin::UI::Widgets::CurrencyHudWidget> AddStarWidget(Node bar, const Place& place) {
    const Ref<SceneObject> object = Group(bar, "Stars", place.Size(60.0F));
    const auto stars = object->Add<Tovarin::UI::Widgets::CurrencyHudWidget>();
    stars->currencyIconImage = Icon(object, "star", At::Center().Size(60.0F));
    stars->poppedTransform = stars->currencyIconImage->Object();
    stars->particleContainer = Group(object, "Flying", At::Center().Size(0.0F))->Add<CanvasGroup>();
    stars->groupParticleCount = 6;
    stars->particleScale = 0.55F;
    stars->particleBurstStartSpeed = 1200.0F;
    stars->particleBurstDuration = 0.35F;
    stars->particleMoveAcceleration = 50.0F;

    // The widget counts the stars, but the bar is their only display.
    stars->currencyAmountText = Label(object, "", At::Center().Size(10.0F));
    stars->currencyAmountText->SetEnabled(false);
    return stars;
}

} // namespace

// The nodes are nested so that each motion has its own: the body pops in, the face inside it
// carries the button, and the arrow hangs on the canvas beside them.
Ref<Idle::IdleUnlockableCanvas> BuildUpgradeButton(SceneObject& parent, const RoomShot& view, Vec2 place) {
    const Ref<Canvas> canvas = AddFloatingCanvas(parent, view, place);
    const auto upgrade = canvas->Object()->Add<Idle::IdleUnlockableCanvas>();
    upgrade->canvas = canvas;
    GiveLooks(*upgrade);

    const Ref<SceneObject> body = Group(canvas, "Body");
    PopIn(body);
    const Ref<SceneObject> face = Group(body, "Upgrade");
    upgrade->button = face->Add<Tovarin::UI::Widgets::GenericButton>();
    upgrade->button->transition = Transition::None;

    Picture(face, "ui/disc", At::Top(0.0F, -58.0F).Size(132.0F));
    upgrade->buttonIcon = Icon(face, "star", At::Top(0.0F, -52.0F).Size(84.0F));
    upgrade->buttonImage = Picture(face, "ui/button_green", At::Bottom(0.0F, 44.0F).Size(ButtonSize.x, 88.0F));
    upgrade->buttonImage->SetBorderScale(0.6F);
    // The coin and the price share the strip with the ad icon, which lies in the middle and
    // overlaps both, so the layout reads well while either the price or the ad icon is shown, not
    // the two together.
    upgrade->moneyImage = Icon(face, "coin", At::Bottom(-52.0F, 50.0F).Size(50.0F));
    upgrade->playButtonImage = Icon(face, "ad", At::Bottom(0.0F, 52.0F).Size(76.0F));
    upgrade->priceText = Title(face, "0", At::Bottom(26.0F, 51.0F).Size(104.0F, 64.0F), 50.0F);
    upgrade->buttonIconText = Title(face, "", At::Top(0.0F, 30.0F).Size(ButtonSize.x, 44.0F), 36.0F);

    // The arrow bobs in world space, so it must not ride on what pops and squashes.
    upgrade->arrowImage = Icon(canvas, "upgrade", At::Top(66.0F, -34.0F).Size(62.0F));
    return upgrade;
}

Ref<ProgressBarController> BuildRoomProgressBar(SceneObject& parent) {
    const Ref<SceneObject> screen = parent.AddChild("Room progress");
    MakeScreen(screen, Layer::Room);

    // Between the settings button and the coins.
    const Ref<SceneObject> root = Group(screen, "Bar", At::Top(-92.0F, -100.0F).Size(500.0F, 120.0F));
    const auto bar = root->Add<ProgressBarController>();
    // The bar is 340 wide in a root of 500 and so spans 80 to 420, while the discs cover 0 to 104
    // and 396 to 500. They are added after it and overlap its ends by 24 on each side.
    bar->progressBar = ProgressBar(root, At::Center().Size(340.0F, 72.0F), Palette::Go);
    bar->currentEnvironmentImage = Picture(root, "ui/disc", At::Left(52.0F, 0.0F).Size(104.0F));
    bar->nextEnvironmentImage = Picture(root, "ui/disc", At::Right(-52.0F, 0.0F).Size(104.0F));
    bar->percentText = Title(root, "0%", At::Center(0.0F, 2.0F).Size(200.0F, 66.0F), 50.0F);

    const Place starPlace = At::Left(92.0F, -36.0F);
    bar->starBurst = Effects::Add(Group(root, "Burst", starPlace), Effects::StarBurst());
    // The effect's own units are tiny on a canvas; scaled so, one of them spans 260 canvas units.
    bar->starBurst->Object()->SetLocalScale(260.0F);
    bar->starWidget = AddStarWidget(root, starPlace);
    return bar;
}

} // namespace Jestrum::Scenes
