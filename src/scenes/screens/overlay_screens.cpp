/*
 * Builds three overlays, each on a canvas layer of its own instead of the common screen layer: the
 * coin counter, the notice of a new room and the notice of a lost connection. Each builder makes
 * the screen, fills it and hands the parts to the component that runs it. Only the offline notice
 * is returned, because its caller has to switch it on.
 */
#include "game/screens/overlays/currency_panel.h"
#include "game/screens/overlays/internet_connection_checker.h"
#include "game/screens/overlays/new_environment_ui.h"
#include "scenes/room/room_scene.h"
#include "scenes/screens/panels.h"
#include "scenes/theme/stage.h"
#include "widgets/interactive/currency_hud_widget.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;
using Tovarin::UI::Widgets::CurrencyHudWidget;

void BuildCurrencyPanel(Node parent) {
    const Ref<UI::CurrencyPanel> panel = AddPanel<UI::CurrencyPanel>(parent, "CurrencyPanel", Layer::Coins);
    const Ref<SceneObject> counter =
        Picture(panel, "ui/bar_back", At::TopRight(-170.0F, -96.0F).Size(280.0F, 96.0F))->Object();
    // One place serves both the particles and the coin, so that the burst comes from where the
    // coin is. The particle group is added first and therefore lies beneath the coin.
    const Place coinPlace = At::Left(12.0F, 0.0F).Size(124.0F);

    const Ref<CurrencyHudWidget> hud = counter->Add<CurrencyHudWidget>();
    hud->currencyAmountText = Title(counter, "0", At::Fill(80.0F, 12.0F, 28.0F, 10.0F), 56.0F);
    hud->particleContainer = Group(counter, "Particles", coinPlace)->Add<CanvasGroup>();
    hud->currencyIconImage = Icon(counter, "coin", coinPlace);
    hud->poppedTransform = hud->currencyIconImage->Object();
    hud->groupParticleCount = 14;
    hud->particleScale = 0.7F;
    hud->particleBurstDuration = 0.35F;
    hud->particleMoveAcceleration = 110.0F;
    hud->maxParticleSpeed = 3200.0F;
    panel->currencyHudWidget = hud;
}

void BuildNewRoomNotice(Node parent) {
    // The dimming must cover the screen almost as soon as the notice begins to grow.
    constexpr float DimOverhang = 20000.0F;

    const Ref<SceneObject> screen = parent->AddChild("NewRoomNotice");
    MakeScreen(screen, Layer::Notice);

    const Dialog dialog = AddDialog(screen, Term("NewRoom/Title"), {880.0F, 1100.0F}, Hue::Red);
    // This relies on AddDialog putting the dimming first under the root. The negative inset adds
    // 20000 units on each side, so even at a twentieth of full size the extra width still spans
    // 2000 units.
    Put(dialog.root->Child(0), At::Fill(-DimOverhang));
    Audience(dialog.root, 7);
    // Audience has just added its figures after the body, which would leave them in front of it.
    // Moving the body to the end brings it back to the front.
    dialog.body->SetAsLastSibling();
    Rays(dialog.body, At::Center(0.0F, 150.0F).Size(800.0F));
    Label(dialog.body, Term("NewRoom/Message"), At::Center(0.0F, -190.0F).Size(700.0F, 140.0F), 54.0F);

    const Ref<UI::NewEnvironmentUI> notice = dialog.root->Add<UI::NewEnvironmentUI>();
    notice->newRoomSprites = RoomPictures();
    // The first room's picture is dropped, so index 0 now holds the second room's. RoomPictures
    // must return at least one picture, since erasing from an empty vector is undefined.
    notice->newRoomSprites.erase(notice->newRoomSprites.begin());
    notice->newRoomImage = Icon(dialog.body, "home", At::Center(0.0F, 150.0F).Size(480.0F));
    Sway(notice->newRoomImage, 4.0F);
    notice->continueButton = PrimaryButton(dialog.body, Term("NewRoom/Go"), "right", At::Bottom(0.0F, 165.0F));
}

Ref<SceneObject> BuildOfflineNotice(Node parent) {
    Ref<SceneObject> screen = parent->AddChild("OfflineNotice");
    MakeScreen(screen, Layer::Offline);

    const Dialog dialog = AddDialog(screen, Term("Offline/Title"), {880.0F, 960.0F}, Hue::Red);
    const Ref<Image> badge = Picture(dialog.body, "ui/disc", At::Center(0.0F, 190.0F).Size(300.0F), Palette::Sky);
    Sway(Icon(badge, "offline", At::Fill(50.0F)), 6.0F);
    Label(dialog.body, Term("Offline/Message"), At::Center(0.0F, -85.0F).Size(740.0F, 210.0F), 54.0F);

    screen->Add<UI::InternetConnectionChecker>()->continueButton =
        PrimaryButton(dialog.body, Term("Common/Retry"), "retry", At::Bottom(0.0F, 165.0F));
    // Hidden by switching off the whole object, not just the canvas as AddPanel does. The checker
    // sits on this same object, so whoever shows the notice must activate the object.
    screen->SetActive(false);
    return screen;
}

} // namespace Jestrum::Scenes
