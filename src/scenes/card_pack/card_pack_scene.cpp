/*
 * Builds packs of cards and what goes with them: a pack that can be torn open, one for show, the
 * cards, the burst of light behind them and the hint for the tear. A pack that opens is made of
 * two meshes, so that the strip can bend and fall while the body slides away on its own. The cards
 * and the burst are handed to the pack as functions that build them. The flat canvases and the
 * solid pack are matched through the shared view constants, so a change to one of these shifts the
 * hints against the foil.
 */
#include "scenes/card_pack/card_pack_scene.h"

#include "engine/assets/assets.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/spline.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/ui_tweens.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/card_pack/card_pack_effect_canvas.h"
#include "game/screens/card_pack/card_pack_opener.h"
#include "game/screens/card_pack/card_pack_spline_follower.h"
#include "game/screens/card_pack/pack_card.h"
#include "game/screens/card_pack/pack_selection_tutorial_ui.h"
#include "scenes/card_pack/pack_mesh.h"
#include "scenes/cards/card_looks.h"
#include "scenes/effects.h"
#include "scenes/theme/motion.h"
#include "scenes/theme/theme.h"

namespace Jestrum::Scenes {
namespace {

using namespace Engine;
using namespace PackSelectionGame;
using namespace Theme;

// The width of this canvas spans PackViewWidth at the pack, so one unit of the pack is 1080 /
// 2.05, or about 527 canvas units.
constexpr Vec2 ViewCanvas{1080.0F, 1920.0F};
/// Canvas units to a unit of the pack.
constexpr float CanvasScale = ViewCanvas.x / PackViewWidth;
// How far behind the pack the burst hangs. BuildBurst sizes its canvas by this depth and
// BuildCardPack places it there, so both have to use the same value.
constexpr float BurstDepth = 0.55F;

MaterialHandle Foil(std::string_view picture) {
    // Two-sided, as the strip curls while it is torn and would have holes wherever its back turned
    // to the player.
    return MakeMaterial({.texture = Assets::LoadTexture(picture), .blend = BlendMode::Cutout, .isTwoSided = true});
}

Ref<CardPack> AddPack(SceneObject& root) {
    root.name = "Card pack";
    const Ref<CardPack> pack = root.Add<CardPack>();
    pack->commonMaterial = Foil("packs/common");
    pack->rareMaterial = Foil("packs/rare");
    pack->epicMaterial = Foil("packs/epic");
    pack->surpriseMaterial = Foil("packs/surprise");
    return pack;
}

Ref<MeshRenderer> AddFoil(CardPack& pack, SceneObject& object, MeshHandle mesh) {
    const Ref<MeshRenderer> renderer = object.Add<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->receivesShadow = false;
    renderer->castsShadow = false;
    // No material is set here. The list lets the pack reach all its foil parts, so that the strip
    // and the body can wear the same picture.
    pack.meshRenderers.push_back(renderer);
    return renderer;
}

void AddStrip(CardPack& pack, CardPackOpener& opener) {
    // The strip has its origin on the tear line, and both of its splines start out from that
    // height.
    const Vec3 rest(0.0F, PackMesh::TearLine, 0.0F);
    const Ref<SceneObject> strip = pack.Object()->AddChild("Strip", rest);

    // The corner curls along the spline's -z. Tilted, that is upwards as well as towards the player.
    opener.packTopSpline = strip->AddChild("Tear", {}, {42.0F, 0.0F, 0.0F})->Add<Spline>();
    // Three points in a straight line across the full width, so the strip is flat until a point is
    // moved.
    opener.packTopSpline->points = {{-PackMesh::HalfWidth, 0.0F, 0.0F}, Vec3(0.0F), {PackMesh::HalfWidth, 0.0F, 0.0F}};
    AddFoil(pack, *strip, PackMesh::Strip());
    strip->Add<SplineBend>()->spline = opener.packTopSpline;

    opener.dropper = strip->Add<CardPackSplineFollower>();
    opener.dropper->speed = 2.7F;
    // The path hangs on the pack and not on the strip, which moves along it and would otherwise
    // drag its own path with it.
    opener.dropper->spline = pack.Object()->AddChild("Fall", rest)->Add<Spline>();
    // The strip first hops up by 0.25, then drops away to the lower right.
    opener.dropper->spline->points = {Vec3(0.0F), {0.1F, 0.25F, -0.05F}, {0.5F, 0.1F, -0.1F}, {2.4F, -1.9F, -0.1F}};
}

Ref<CardPackOpener> AddOpener(CardPack& pack) {
    const Ref<CardPackOpener> opener = pack.Object()->Add<CardPackOpener>();
    opener->inchNormalizer = 0.62F;
    opener->secondNodeXDelta = 0.34F;
    opener->openDetectThreshold = 0.1F;
    opener->moveDownAmount = 3.2F;
    opener->moveDownTime = 0.65F;
    AddStrip(pack, *opener);

    // The body slides along its parent's z axis, which therefore points down.
    const Ref<SceneObject> rail = pack.Object()->AddChild("Rail", {}, {90.0F, 0.0F, 0.0F});
    // Turns back the rail's quarter turn, so that the body still stands upright although its
    // parent's axes are tipped over.
    opener->packBottom = rail->AddChild("Body", {}, {-90.0F, 0.0F, 0.0F});
    AddFoil(pack, *opener->packBottom, PackMesh::Body());
    return opener;
}

Ref<PackCard> BuildPackCard(SceneObject& root) {
    root.name = "Pack card";
    root.SetLocalScale(1.12F);
    const Ref<PackCard> card = root.Add<PackCard>();
    DressPackCard(*card);
    // Has to come after DressPackCard, as the renderer used here belongs to the looks that it
    // adds.
    card->meshRenderer->castsShadow = false;
    card->meshRenderer->receivesShadow = false;
    return card;
}

/// The angles at which a card stands upright and faces -z, leaning a little to one side.
Vec3 UprightCard(float lean) {
    // The right-hand rotation applies first: the card is turned to the viewer and only then tipped
    // about the forward axis. In the other order the lean would be about an axis that the first
    // turn has moved.
    return ToEuler(AngleAxis(lean, Axis::Forward) * Euler(CardAngles::FacingViewer));
}

Ref<CardPackEffectCanvas> BuildBurst(SceneObject& root) {
    root.name = "Burst";
    // What stands farther away must be larger to fill the same view: 2.05 * (3.9 + 0.55) / 3.9 is
    // about 2.34. A canvas unit here thus looks as large as one at the pack.
    const float width = PackViewWidth * (PackViewDistance + BurstDepth) / PackViewDistance;
    const Ref<Canvas> canvas = WorldCanvas(root, "Canvas", ViewCanvas, width);

    // Starts fully clear and fades in over 0.3 seconds. It is larger than the canvas both ways, so
    // that its edges stay outside the picture on screens of another shape.
    const Ref<Image> shade = Block(canvas, At::Center().Size(3000.0F), Color::Hex(0x3A1F9E, 0.0F));
    shade->Object()->Add<TweenAnimation>([shade](SceneObject&) { return TweenFade(shade, 1.0F, 0.3F); });

    const Ref<SceneObject> sun = Group(canvas, "Sun", At::Center().Size(2300.0F));
    const auto pop = sun->Add<Tovarin::UI::Widgets::JapaneseSunPop>();
    pop->parentCanvasGroup = sun->Add<CanvasGroup>();
    // Only the two layers of rays are given to the pop. The glows below are not on its list, but
    // they lie under the same CanvasGroup.
    pop->sunImages = {Picture(sun, "ui/sun_rays", At::Fill(), Color::Hex(0xD66BFF, 0.9F)),
                      Picture(sun, "ui/sun_rays", At::Fill(400.0F), Theme::Palette::White.WithAlpha(0.5F))};
    Picture(sun, "ui/glow", At::Fill(), Theme::Palette::Surprise.WithAlpha(0.8F));
    Picture(sun, "ui/glow", At::Fill(450.0F), Color::Hex(0xFFF0B0));

    // The hand of the tear hint goes at the first touch, but its words stay until the strip comes off.
    const Ref<Text> tear = Title(canvas, Term("Pack/Tear"), At::Center(0.0F, -650.0F).Size(960.0F, 130.0F), 84.0F);
    // The pack is looked up at each check because this builder knows nothing above its own root.
    // The burst must therefore hang somewhere below a CardPack, and that pack must have an opener.
    ShowWhile(tear, [tear] { return tear->Object()->GetInParents<CardPack>()->packOpener->IsOpening(); });

    const Ref<Text> next = Title(canvas, Term("Pack/Next"), At::Center(0.0F, -600.0F).Size(900.0F, 120.0F), 84.0F);
    Pulse(next);
    ShowWhile(next, [next] { return next->Object()->GetInParents<CardPack>()->CanSwipe(); });

    Effects::Add(root.AddChild("Sparkles", {0.0F, 0.0F, -0.1F}), Effects::Sparkles({2.2F, 3.4F, 0.0F}))->Play();

    const Ref<CardPackEffectCanvas> burst = root.Add<CardPackEffectCanvas>();
    burst->sunPop = pop;
    return burst;
}

} // namespace

void DressPackCard(PackCard& card) {
    AddCardLooks(card);
    card.stampPrefab = AddDuplicateStamp;
    card.movementAmount = -3.4F;
    card.outOfPackEase = Ease::InBack;
    card.outOfScreenMovementTime = 0.35F;
}

Ref<CardPack> BuildDisplayPack(SceneObject& root) {
    const Ref<CardPack> pack = AddPack(root);
    // One mesh on the root itself is enough, since no part of this pack has to move on its own.
    AddFoil(*pack, root, PackMesh::Whole());
    return pack;
}

Ref<CardPack> BuildCardPack(SceneObject& root) {
    const Ref<CardPack> pack = AddPack(root);
    // The opener adds the strip and the body as children of the pack and lists their renderers on
    // it, so the pack component must exist first.
    pack->packOpener = AddOpener(*pack);
    pack->packCardLookup = LoadJson<PackCardLookup>(Paths::Content() / "Packs/contents.json");

    pack->packCardPrefab = BuildPackCard;
    // Small shifts and unlike leans make the three cards look like a loose stack, with the edges
    // of the lower ones showing. Each place goes with the rotation at the same index below, so the
    // two lists should stay equally long.
    pack->cardPositions = {{0.0F, 0.02F, -0.06F}, {0.01F, 0.01F, -0.06F}, {-0.01F, 0.0F, -0.06F}};
    pack->cardRotations = {UprightCard(1.5F), UprightCard(-3.0F), UprightCard(4.0F)};
    pack->zOffset = 0.06F;
    pack->scaleUpTime = 0.22F;
    pack->scaleUpAmount = 0.22F;
    pack->scaleDownTime = 0.6F;
    pack->scaleDownEase = Ease::InOutSine;
    pack->bumpDelay = 0.3F;

    pack->goUpAmount = 0.6F;
    pack->goUpTime = 0.16F;
    pack->cameraPointMovementUpAmount = 1.1F;
    pack->cameraPointMovementUpTime = 0.4F;
    pack->cameraPointMovementUpEase = Ease::OutCubic;
    pack->cameraPointMovementTime = 0.7F;
    pack->cameraPointMovementEase = Ease::InOutCubic;

    pack->effectCanvasPrefab = BuildBurst;
    pack->effectCanvasPosition = {0.0F, 0.0F, BurstDepth};
    return pack;
}

Ref<PackSelectionTutorialUI> AddTearHint(SceneObject& canvas) {
    const Ref<SceneObject> root = Group(canvas, "Tear hint");

    // A spot 0.08 inside the left edge and 0.08 above the tear line, turned from pack units into
    // canvas units; 0.08 comes to about 42.
    const Vec2 corner = Vec2(-PackMesh::HalfWidth + 0.08F, PackMesh::TearLine + 0.08F) * CanvasScale;
    const Ref<Image> hand = Hand(root, At::Center(corner.x, corner.y));

    const Ref<PackSelectionTutorialUI> hint = root->Add<PackSelectionTutorialUI>();
    hint->rectTransform = RectOf(*hand);
    // The same corner that the hand is laid out at and that its sweep starts from; the three must
    // agree, or the hand would jump.
    hint->startPosition = corner;
    hint->tutorialTween = hand->Object()->Add<TweenAnimation>(
        [corner](SceneObject& object) {
            // The hand rests, sweeps to the mirrored corner at the same height and rests again,
            // which makes a round of 0.25 + 0.8 + 0.25 = 1.3 seconds. The corner is captured by
            // value because it is a local of a function that has returned by the time the tween
            // plays.
            return Sequence::Create(object)
                .AppendInterval(0.25F)
                .Append(TweenAnchoredPosition(RectOf(object), {-corner.x, corner.y}, 0.8F).SetEase(Ease::InOutCubic))
                .AppendInterval(0.25F)
                .SetLoops(Tween::Forever);
        },
        false);
    return hint;
}

} // namespace Jestrum::Scenes
