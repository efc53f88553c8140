/*
 * Builds the card-pack store under one root: the shelf with its sign, the point where a pack is
 * opened, four boxes and a button for each. The StoreController on the root receives them all,
 * along with the cameras and the room of the main scene, and is then handed to the gameplay
 * controller. The scene must therefore already hold its cameras, room and gameplay controller.
 * Packs are scaled down for the store, and the distances around the opening point shrink with
 * them.
 */
#include "scenes/store/store_scene.h"

#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/card_pack/pack_selection_tutorial_ui.h"
#include "game/screens/store/pack_box.h"
#include "game/screens/store/store_canvas.h"
#include "game/screens/store/store_controller.h"
#include "scenes/card_pack/card_pack_scene.h"
#include "scenes/theme/theme.h"

namespace Jestrum::Scenes {
namespace {

using namespace Engine;
using namespace Theme;
using PackSelectionGame::CardPack;
using Store::PackBox;

constexpr float PackScale = 0.6F;
// Half the distance between the columns: box centres are 2.36 apart, so colliders 2.2 wide leave a
// gap of 0.16.
constexpr float ColumnX = 1.18F;
// The camera looks from negative z, so the lower tier stands 0.87 nearer to it than the upper one,
// like the front step of a stair.
constexpr Vec3 LowerTier{0.0F, 0.0F, -0.45F};
constexpr Vec3 UpperTier{0.0F, 2.1F, 0.42F};

/// Every room's store camera stands here, relative to the counter.
constexpr Vec3 CameraPosition{0.0F, 5.2F, -10.0F};
constexpr Vec3 CameraAngles{20.0F, 0.0F, 0.0F};

Template<CardPack> StoreSized(Template<CardPack> build) {
    // The closure owns the builder, because it runs long after this call has returned. The scale
    // is set before the build, so a builder that set its root's scale itself would override it.
    return [build = std::move(build)](SceneObject& root) {
        root.SetLocalScale(PackScale);
        return build(root);
    };
}

Ref<PackBox> AddBox(SceneObject& store, Rarity rarity, Color color, Vec3 position) {
    // The name also forms the key of the box's label, so a rarity sold here needs a term of the
    // same name under "Store/".
    const std::string name = EnumName(rarity);
    const Ref<SceneObject> object = store.AddChild(name + " box", position);
    AddModel(object, "store/box", {{"box", color}});
    // Raised by half its height, so that it stands on the box's origin and spans 0 to 1.6.
    object->Add<BoxCollider>(Vec3(2.2F, 1.6F, 0.95F), Vec3(0.0F, 0.8F, 0.0F));
    Title(WorldCanvas(object->Find("label"), "Label", {380.0F, 84.0F}, 1.9F), Term("Store/" + name), At::Fill(), 66.0F);

    const Ref<PackBox> box = object->Add<PackBox>();
    box->rarity = rarity;
    box->cardPackPrefab = StoreSized(BuildDisplayPack);
    box->packLocalStartPosition = {-0.56F, 0.94F, 0.0F};
    box->packOffset = {0.56F, 0.0F, 0.0F};
    box->packLocalRotation = {14.0F, -18.0F, 0.0F};
    box->packOutPosition = object->AddChild("Pack out", {0.0F, 0.9F, -0.28F});
    return box;
}

/// Hangs below the front of its box.
Ref<StoreCanvas> AddButton(SceneObject& buttons, const PackBox& box) {
    constexpr Vec2 Size{360.0F, 136.0F};
    const Ref<Canvas> canvas = WorldCanvas(buttons, EnumName(box.rarity) + " button", Size, 1.85F);
    // The box's local position can be used as it is because the boxes and the buttons' parent
    // share the store root's origin. For the common box, (-1.18, 2.1, 0.42) gives (-1.18, 1.94,
    // -0.43).
    canvas->Object()->SetLocalPosition(box.Object()->LocalPosition() + Vec3(0.0F, -0.16F, -0.85F));
    // The camera's own tilt, so that the button faces it squarely.
    canvas->Object()->SetLocalEuler(CameraAngles);

    const Ref<StoreCanvas> tag = canvas->Object()->Add<StoreCanvas>();
    const ThemedButton button = TextButton(canvas, "", "coin", At::Center().Size(Size), Hue::Green);
    // The tag gets its own sprites for the button's states below, so the button's built-in
    // transition is turned off.
    button->transition = Transition::None;
    tag->button = button;
    tag->buttonImage = button->Object()->Get<Image>();
    tag->priceText = CaptionOf(button);
    tag->priceText->EditStyle().size = 76.0F;
    tag->coin = button->Object()->Find("icons/coin");

    // One parent for the icon and the word, so that they can be shown or hidden together.
    tag->rewardedIcon = Group(button, "Ad");
    Icon(tag->rewardedIcon, "ad", At::Left(72.0F, 8.0F).Size(88.0F));
    Title(tag->rewardedIcon, Term("Store/Free"), At::Fill(120.0F, 28.0F, 28.0F, 14.0F), 68.0F);

    tag->sufficientSprite = Assets::LoadSprite("ui/button_green");
    tag->inSufficientSprite = Assets::LoadSprite("ui/button_grey");
    tag->rewardedSprite = Assets::LoadSprite("ui/button_yellow");
    tag->alwaysRewardedSprite = tag->rewardedSprite;
    return tag;
}

Ref<SceneObject> AddOpeningPoint(SceneObject& store) {
    // Straight ahead of the camera. Pack and distance shrink by the same factor, so the pack fills
    // as much of the view as a full-sized one at PackViewDistance.
    const Vec3 position = CameraPosition + Euler(CameraAngles) * Axis::Forward * PackViewDistance * PackScale;
    const Ref<SceneObject> point = store.AddChild("Pack open point", position, CameraAngles);

    // The hint floats just in front of the pack, where only the store's camera sees it.
    constexpr float HintNearness = 0.9F;
    // At 0.9 of the distance, 0.9 of the width covers the same part of the view, so the hint still
    // lines up with the pack.
    const Ref<Canvas> hint = WorldCanvas(point, "Hint", {1080.0F, 1920.0F}, PackViewWidth * PackScale * HintNearness);
    hint->Object()->SetLocalPosition(Axis::Forward * PackViewDistance * PackScale * (HintNearness - 1.0F));
    AddTearHint(*hint->Object());
    return point;
}

} // namespace

void BuildStore(MainScene& scene) {
    SceneObject& root = *SceneObject::Create("Store");
    const Ref<SceneObject> sign = BuildModel(root, "store/shelf")->Find("sign");
    Title(WorldCanvas(sign, "Sign", {720.0F, 160.0F}, 3.3F), Term("Store/Sign"), At::Fill(), 124.0F,
          Theme::Palette::Gold);

    const auto store = root.Add<Store::StoreController>();
    store->cameraController = scene.cameras;
    store->idleEnvironmentController = scene.room;
    store->cardPackPrefab = StoreSized(BuildCardPack);
    store->packOpenPosition = AddOpeningPoint(root);
    store->cardCount = 3;

    const Vec3 side = Axis::Right * ColumnX;
    store->commonPackBox = AddBox(root, Rarity::Common, Theme::Palette::Common, UpperTier - side);
    store->rarePackBox = AddBox(root, Rarity::Rare, Theme::Palette::Rare, UpperTier + side);
    store->epicPackBox = AddBox(root, Rarity::Epic, Theme::Palette::Epic, LowerTier - side);
    store->surprisePackBox = AddBox(root, Rarity::Surprise, Theme::Palette::Surprise, LowerTier + side);

    store->storeCanvas = root.AddChild("Buttons");
    // The buttons come after the boxes, since each reads its box's rarity and position.
    store->commonButton = AddButton(*store->storeCanvas, *store->commonPackBox);
    store->rareButton = AddButton(*store->storeCanvas, *store->rarePackBox);
    store->epicButton = AddButton(*store->storeCanvas, *store->epicPackBox);
    store->surpriseButton = AddButton(*store->storeCanvas, *store->surprisePackBox);
    // Hides the four buttons at once through their parent, while the boxes stay in view.
    store->storeCanvas->SetActive(false);

    scene.gameplay->storeController = store;
}

} // namespace Jestrum::Scenes
