#include "scenes/collection_book.h"

#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_animation.h"
#include "game/core/book/collection_book_controller.h"
#include "game/core/cards/sprite_sequence.h"
#include "game/core/flow/gameplay_controller.h"
#include "scenes/cards/card_looks.h"
#include "scenes/effects.h"
#include "scenes/theme/theme.h"
#include "scenes/touch_layers.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;

namespace {

constexpr float HingeHeight = 0.2F;
/// The tab of the open rarity stands out of the book, larger and in its full colour; the others sink behind the page.
constexpr float ClosedTabSink = 0.035F;
constexpr float OpenTabScale = 1.06F;
constexpr float ClosedTabShade = 0.55F;
constexpr float PageMiddleX = 0.735F;
constexpr Vec2 SlotSpacing{0.455F, 0.58F};
constexpr float CardScale = 0.42F;
/// Canvas units across a card; about what it measures on the screen.
constexpr float SlotCanvasWidth = 250.0F;
/// A card's picture is drawn here at about a third of its width in pixels, so half of them are plenty.
constexpr int PictureHalvings = 1;

/// The page leans away from the camera, which shortens the button: at this height it still makes a large target. The
/// word goes below the icon, as the button is narrow.
Ref<Button> AddOpenButton(Node face, Hue hue) {
    const ThemedButton button = TextButton(face, "", "", At::Bottom(0.0F, 96.0F).Size(236.0F, 172.0F), hue);
    Icon(button, "ad", At::Center(0.0F, 34.0F).Size(84.0F));
    Title(button, Term("Book/Open"), At::Center(0.0F, -36.0F).Size(204.0F, 66.0F), 54.0F);
    return button;
}

Ref<CollectionBookItem> AddSlot(SceneObject& page, int index) {
    const Vec2 offset = Vec2(index % 3 - 1, 1 - index / 3) * SlotSpacing;
    const auto slot = page.AddChild("Slot", {PageMiddleX + offset.x, 0.016F, offset.y - 0.125F}, CardAngles::FaceUp);
    slot->SetLocalScale({CardScale, 0.2F, CardScale});
    slot->SetActive(false);

    const auto item = slot->Add<CollectionBookItem>();
    item->pictureHalvings = PictureHalvings;
    item->card = slot->AddChild("Face");
    AddCardLooks(*item, *item->card);

    item->blank = slot->AddChild("Locked", {}, {90.0F, 180.0F, 0.0F});
    const auto face = WorldCanvas(item->blank, "Face", Vec2(1.0F, CardSize.z) * SlotCanvasWidth, CardSize.x);
    Tile(face, At::Fill(), Color::Hex(0x4527BD));
    Picture(face, "ui/glow", At::Top(0.0F, -82.0F).Size(220.0F), Theme::Palette::Surprise);
    Picture(face, "ui/card_yellow", At::Top(-24.0F, -78.0F).Size(112.0F).Tilt(14.0F), Color::Hex(0x7B5CFF));
    Picture(face, "ui/card_red", At::Top(24.0F, -78.0F).Size(112.0F).Tilt(-12.0F), Color::Hex(0x9C84FF));
    Icon(face, "lock", At::Top(0.0F, -94.0F).Size(88.0F));
    item->commonButton = AddOpenButton(face, Hue::Blue);
    item->rareButton = AddOpenButton(face, Hue::Yellow);
    item->epicButton = AddOpenButton(face, Hue::Purple);
    return item;
}

Ref<CollectionBookPage> BuildPage(SceneObject& root) {
    root.name = "Page";
    root.SetLocalPosition(Axis::Up * HingeHeight);
    BuildModel(root, "book/page");

    const auto page = root.Add<CollectionBookPage>();
    for (int index = 0; index < CollectionBookPage::SlotCount; ++index) {
        page->Items.at(index) = AddSlot(root, index);
    }
    const auto heading = root.AddChild("Heading", {PageMiddleX, 0.012F, 0.87F}, LyingFlat);
    page->pageText = Title(WorldCanvas(heading, "Text", {700.0F, 110.0F}, 1.18F), "", At::Fill(), 84.0F);
    return page;
}

/// `column` runs from -1 to 1 along the top of the right-hand page.
Ref<CollectionBookTab> AddTab(SceneObject& book, const char* term, Color color, float column) {
    const auto tab = book.AddChild("Tab", {PageMiddleX + column * 0.475F, 0.1F, 1.13F});
    tab->Add<BoxCollider>(Vec3(0.47F, 0.1F, 0.32F));

    const auto face = tab->AddChild("Face", {}, LyingFlat);
    const auto tile = Tile(WorldCanvas(face, "Canvas", {270.0F, 190.0F}, 0.46F), At::Fill(), color);
    Title(tile, Term(term), At::Fill(18.0F, 70.0F, 18.0F, 24.0F), 52.0F);

    const auto marked = tab->Add<CollectionBookTab>();
    marked->face = face;
    marked->tile = tile;
    marked->openColor = color;
    // The others keep their hue, so that each still names its rarity, but sink into the shade of the book.
    marked->closedColor = color * ClosedTabShade + Palette::Ink * (1.0F - ClosedTabShade);
    marked->closedOffset = {0.0F, -0.02F, -ClosedTabSink};
    marked->openScale = OpenTabScale;
    return marked;
}

Ref<SceneObject> AddTutorialArrow(SceneObject& book) {
    const auto arrow = book.AddChild("Arrow", Axis::Up * 2.0F);
    const auto picture = arrow->Add<SpriteRenderer>();
    picture->sprite = Assets::LoadSprite("icons/down");
    picture->color = Theme::Palette::Gold;
    picture->size = Vec2(2.2F);
    picture->facesViewer = true;
    arrow->Add<TweenAnimation>([](SceneObject& object) {
        return TweenLocalMoveY(object, 2.8F, 0.5F).SetEase(Ease::InOutSine).SetLoops(Tween::Forever, LoopType::Yoyo);
    });
    arrow->SetActive(false);
    return arrow;
}

} // namespace

void BuildCollectionBook(const MainScene& scene) {
    const auto root = SceneObject::Create("Collection book");
    BuildModel(root, "book/book");

    const auto book = root->Add<CollectionBookController>();
    book->idleEnvironmentController = scene.gameplay->idleEnvironmentController;
    book->pageTemplate = BuildPage;
    book->currentPagePos = root->AddChild("Open pose", {}, {0.0F, 0.0F, 3.0F});
    book->previousPagePos = root->AddChild("Turned pose", {}, {0.0F, 0.0F, 178.0F});
    book->nextPagePos = root->AddChild("Waiting pose");
    book->commonFontColor = Theme::Palette::Common;
    book->rareFontColor = Theme::Palette::Rare;
    book->epicFontColor = Color::Hex(0xD08CFF);
    book->commonTab = AddTab(*root, "Book/Common", Theme::Palette::Common, -1.0F);
    book->rareTab = AddTab(*root, "Book/Rare", Theme::Palette::Rare, 0.0F);
    book->epicTab = AddTab(*root, "Book/Epic", Theme::Palette::Epic, 1.0F);
    book->arrow = AddTutorialArrow(*root);
    book->clickMeParticle =
        Effects::Add(root->AddChild("Sparkles", Axis::Up * 0.8F), Effects::Sparkles({3.0F, 1.0F, 2.0F}));
    book->clickMeParticle->settings.playOnEnable = false;

    root->SetLayer(TouchLayer::Book);
    root->Add<BoxCollider>(Vec3(3.4F, 1.0F, 2.6F));
    book->bookLayer = MaskOf(TouchLayer::Book);
    scene.gameplay->collectionBook = book;
}

} // namespace Jestrum::Scenes
