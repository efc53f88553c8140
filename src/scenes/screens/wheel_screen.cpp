/*
 * Builds the wheel of fortune panel with its two wheels, the standard one and the epic one, and
 * the buttons to spin them. Each wheel is read from a JSON list of prizes: one wedge per prize, a
 * peg on each border between wedges, and a pointer above. The wedges, rim and pegs hang on a ring
 * that can turn, while title, hub and pointer stay outside it. Pegs and pointer carry trigger
 * circles, which is how the pointer can notice a peg going by.
 */
#include "engine/assets/assets.h"
#include "engine/physics/collider.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_animation.h"
#include "game/screens/wheel/wheel_of_fortune.h"
#include "game/screens/wheel/wheel_of_fortune_panel.h"
#include "game/screens/wheel/wheel_piece.h"
#include "scenes/screens/panels.h"
#include "scenes/theme/stage.h"

namespace Jestrum::Scenes {
namespace {

using namespace Engine;
using namespace Theme;
using WheelOfFortune::WheelOfFortunePanel;
using WheelOfFortune::WheelOfFortuneSelector;
using WheelOfFortune::WheelPiece;
using WheelOfFortune::WheelPrize;
using Wheel = WheelOfFortune::WheelOfFortune;

// Distance of the pegs from the hub. The pointer is placed by it too, so that its contact circle
// stays on their path.
constexpr float PegRadius = 457.0F;
/// Off the screen, where a wheel waits for its turn and its colliders meet nothing.
constexpr float WaitingX = 1500.0F;

SpriteHandle WheelSprite(const std::string& name) {
    return Assets::LoadSprite("wheel/" + name);
}

void AddContactCircle(Node object, float radius, Vec3 center = {}) {
    // Keeps the circle from being hit by raycasts. As a trigger it reports an overlap but pushes
    // nothing, so the contacts cannot slow the wheel.
    object->SetLayer(Physics::IgnoreRaycastLayer);
    const Ref<SphereCollider> circle = object->Add<SphereCollider>(radius);
    circle->center = center;
    circle->isTrigger = true;
}

void SetSprites(WheelPiece& piece) {
    piece.coinSprite = WheelSprite("coin");
    piece.multipleCoinSprite = WheelSprite("coins");
    piece.lotsOfCoinSprite = Assets::LoadSprite("icons/coins");
    piece.commonCardSprite = WheelSprite("common_1");
    piece.doubleCommonCardSprite = WheelSprite("common_2");
    piece.tripleCommonCardSprite = WheelSprite("common_3");
    piece.rareCardSprite = WheelSprite("rare_1");
    piece.doubleRareCardSprite = WheelSprite("rare_2");
    piece.tripleRareCardSprite = WheelSprite("rare_3");
    piece.epicCardSprite = WheelSprite("epic_1");
    piece.doubleEpicCardSprite = WheelSprite("epic_2");
    piece.tripleEpicCardSprite = WheelSprite("epic_3");
    piece.wheelPieceImageCommon = WheelSprite("piece_common");
    piece.wheelPieceImageRare = WheelSprite("piece_rare");
    piece.wheelPieceImageEpic = WheelSprite("piece_epic");
}

Ref<WheelPiece> BuildPiece(Node ring, const WheelPrize& prize, float angle) {
    // The wedge's pivot is its bottom middle, set on the centre of the ring, so tilting it swings
    // it round the hub like a slice of a cake.
    const Ref<Image> wedge = Picture(ring, "wheel/piece_common", At::Center().Pivot(0.5F, 0.0F).Tilt(angle));

    Ref<WheelPiece> piece = wedge->Object()->Add<WheelPiece>();
    // Assigns just the prize part of the piece, copying the loaded data into it and leaving its
    // other fields alone.
    static_cast<WheelPrize&>(*piece) = prize;
    piece->wheelPieceImage = wedge;
    piece->prizeImage = Icon(wedge, "gift", At::Bottom(0.0F, 318.0F).Size(176.0F));
    piece->amountText = Title(wedge, "", At::Bottom(0.0F, 208.0F).Size(146.0F, 80.0F), 66.0F);
    SetSprites(*piece);
    return piece;
}

Ref<WheelOfFortuneSelector> BuildPointer(Node wheel) {
    const Ref<SceneObject> mount = Group(wheel, "Selector", At::Center(0.0F, PegRadius + 70.0F));
    // The mount stands 70 outside the circle of pegs, and the contact circle is moved back by the
    // same 70, so it lies right on the pegs' path. Change both numbers together.
    AddContactCircle(mount, 30.0F, {0.0F, -70.0F, 0.0F});

    const auto flick = [](SceneObject& pointer) {
        return TweenPunchRotation(pointer, {0.0F, 0.0F, -26.0F}, 0.2F, 5, 0.2F);
    };
    Ref<WheelOfFortuneSelector> selector = mount->Add<WheelOfFortuneSelector>();
    // The flick turns the picture and not the mount, so the contact circle stays in place while
    // the pointer kicks.
    selector->flick =
        Picture(mount, "wheel/pointer", At::Center().Pivot(0.5F, 0.667F))->Object()->Add<TweenAnimation>(flick, false);
    return selector;
}

/// `name` is that of its file in assets/wheels, and of its rim.
Ref<Wheel> BuildWheel(Node panel, const std::string& name, const Words& title, Hue hue) {
    const Ref<SceneObject> root = Group(panel, name, At::Center(WaitingX, 50.0F));
    Ribbon(root, title, At::Center(0.0F, 650.0F), hue);

    Ref<Wheel> wheel = root->Add<Wheel>();
    // Eased towards the end: at 0.12 of the time the curve has already reached 0.17, and it
    // flattens out later to arrive at exactly 1.
    wheel->spinCurve = Curve{{0.0F, 0.0F}, {0.12F, 0.17F, 2.5F, 2.5F}, {1.0F, 1.0F}};
    wheel->wheel = Group(root, "Ring", At::Center());

    const auto prizes = LoadJson<std::vector<WheelPrize>>(Paths::Content() / "wheels" / (name + ".json"));
    // Eight prizes give steps of 45 degrees. An empty list gives infinity, so both loops are
    // skipped and the wheel has neither wedges nor pegs.
    const float step = 360.0F / static_cast<float>(prizes.size());
    for (const WheelPrize& prize : prizes) {
        // The number of pieces so far is read before the new one is pushed, so it is the index of
        // this prize: the first stands at 0, then -45, -90 and so on for eight prizes.
        wheel->wheelPieces.push_back(
            BuildPiece(wheel->wheel, prize, -step * static_cast<float>(wheel->wheelPieces.size())));
    }

    Picture(wheel->wheel, "wheel/rim_" + name, At::Center());
    // Starts half a step off, so that the pegs fall between the wedges and not on their middles:
    // with eight prizes at 22.5, 67.5 and on to 337.5. They come after the rim in order to lie on
    // top of it.
    for (float angle = step / 2.0F; angle < 360.0F; angle += step) {
        const Vec3 place = AngleAxis(angle, Axis::Forward) * Axis::Up * PegRadius;
        AddContactCircle(Picture(wheel->wheel, "wheel/peg", At::Center(place.x, place.y)), 24.0F);
    }

    Picture(root, "wheel/hub", At::Center());
    wheel->selector = BuildPointer(root);
    return wheel;
}

} // namespace

Ref<WheelOfFortunePanel> BuildWheelPanel(Node parent) {
    Ref<WheelOfFortunePanel> panel = AddPanel<WheelOfFortunePanel>(parent, "WheelOfFortunePanel");
    Backdrop(panel);
    Spin(Picture(panel, "ui/sun_rays", At::Center(0.0F, 50.0F).Size(1900.0F), Palette::White.WithAlpha(0.7F)), 40.0F);
    Audience(panel, 2);

    panel->standardWheel = BuildWheel(panel, "standard", Term("Wheel/Daily"), Hue::Red);
    panel->epicWheel = BuildWheel(panel, "epic", Term("Wheel/Epic"), Hue::Purple);

    const Place below = At::Center(0.0F, -570.0F).Size(680.0F, 180.0F);
    // Size gives a changed copy here, and the epic button below still uses the original. Both
    // buttons share one middle, so only one of them should be visible at a time.
    panel->spinButton = PrimaryButton(panel, Term("Wheel/Spin"), "retry", below.Size(560.0F, 190.0F));
    panel->epicSpinButton = RewardedButton(panel, Term("Wheel/EpicSpin"), below);
    panel->noThanksButton = NoThanks(panel, At::Center(0.0F, -735.0F));
    PopIn(panel->spinButton);
    PopIn(panel->epicSpinButton);
    return panel;
}

} // namespace Jestrum::Scenes
