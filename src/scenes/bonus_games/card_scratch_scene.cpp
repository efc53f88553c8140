#include "scenes/bonus_games/card_scratch_scene.h"

#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "engine/core/type_name.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/paint_texture.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/minigames/card_scratch/card_scratch_manager.h"
#include "game/minigames/card_scratch/card_scratch_minigame_ui.h"
#include "game/minigames/card_scratch/card_scratch_object.h"
#include "game/minigames/card_scratch/scratch_brush.h"
#include "game/minigames/card_scratch/scratch_tutorial.h"
#include "scenes/bonus_games/replay_offer_scene.h"
#include "scenes/card_pack/card_pack_scene.h"
#include "scenes/cards/card_looks.h"
#include "scenes/effects.h"
#include "scenes/table_games/table_game_pieces.h"
#include "scenes/theme/motion.h"
#include "scenes/theme/stage.h"

namespace Jestrum::Scenes {
namespace {

using namespace CardScratchGame;
using namespace Engine;
using namespace Theme;

// These match the places printed on the mat.
constexpr Vec3 GridCenter{0.0F, 0.12F, -0.1F};
constexpr Vec2 GridStep{1.18F, 1.48F};

/// The foil hides the whole card, its frame too, which would tell the rarity, and reaches a little past it, so that no
/// edge of the card shows beside it from an angle.
constexpr float CoverMargin = 0.02F;
constexpr Vec2 CoverSize{CardSize.x + 2.0F * CoverMargin, CardSize.z + 2.0F * CoverMargin};
constexpr float CoverHeight = 0.045F;
constexpr int MaskPixels = 256;
/// A height on the screen, given from its middle at the shape of the design, as it is from the bottom in any window:
/// the cameras keep the table on the bottom edge.
constexpr float OnTable(float fromMiddle) {
    return fromMiddle + Canvas::ReferenceSize.y / 2.0F;
}
/// Lays a flat thing on a card, with its top at the top of the card's picture.
constexpr Vec3 OnCard{90.0F, 0.0F, 180.0F};

Ref<SpriteRenderer> AddCardSprite(SceneObject& card, std::string_view picture, Vec3 position, Vec2 size) {
    const auto sprite = card.AddChild(std::string(picture), position, OnCard)->Add<SpriteRenderer>();
    sprite->sprite = Assets::LoadSprite(picture);
    sprite->size = size;
    return sprite;
}

void AddCover(CardScratchObject& card, const MeshHandle& quad) {
    card.paintableTexture = std::make_shared<PaintTexture>(MaskPixels, MaskPixels, Color::White());
    card.scratchMesh = card.Object()->AddChild("Cover", Axis::Up * CoverHeight, OnCard)->Add<MeshRenderer>();
    card.scratchMesh->mesh = quad;
    card.scratchMesh->materials = {MakeMaterial({.texture = Assets::LoadTexture("scratch/cover"),
                                                 .mask = card.paintableTexture,
                                                 .blend = BlendMode::Cutout,
                                                 .isLit = false})};
    card.scratchMesh->castsShadow = false;
    card.epicCover = Assets::LoadTexture("scratch/cover_epic");
}

Ref<CardScratchObject> AddCard(SceneObject& parent, Vec3 position, const MeshHandle& coverQuad) {
    const Ref<SceneObject> object = parent.AddChild("Scratch card", position, CardAngles::FaceUp);
    object->Add<BoxCollider>(Vec3(1.08F, 2.0F * CoverHeight, 1.38F));

    const Ref<CardScratchObject> card = object->Add<CardScratchObject>();
    DressPackCard(*card);
    card->meshRenderer->receivesShadow = false;
    AddCover(*card, coverQuad);
    card->selectedIcon = AddCardSprite(*object, "scratch/picked", {-0.32F, 0.09F, -0.47F}, Vec2(0.5F));

    card->turnMark = AddCardSprite(*object, "scratch/turn_glow", Axis::Up * -0.03F, {1.4F, 1.7F})->Object();
    card->turnMark->Add<TweenAnimation>([](SceneObject& glow) {
        return TweenScale(glow, 1.04F, 0.5F).SetEase(Ease::InOutSine).SetLoops(Tween::Forever, LoopType::Yoyo);
    });
    card->turnMark->SetActive(false);
    return card;
}

void AddCards(CardScratchManager& game) {
    const auto coverQuad = std::make_shared<const Mesh>(Shapes::Quad(CoverSize));
    for (const float row : {1.0F, 0.0F, -1.0F}) {
        for (const float column : {-1.0F, 0.0F, 1.0F}) {
            const Vec3 position = GridCenter + Vec3(column * GridStep.x, 0.0F, row * GridStep.y);
            game.cardScratchObjects.push_back(AddCard(*game.Object(), position, coverQuad));
        }
    }
}

ParticleSettings FoilFlakes() {
    return {.isLooping = true,
            .rate = 90.0F,
            .shapeSize = {0.2F, 0.0F, 0.2F},
            .spread = 80.0F,
            .lifetime = {0.3F, 0.6F},
            .speed = {0.5F, 1.3F},
            .size = {0.025F, 0.06F},
            .spin = {-500.0F, 500.0F},
            .endScale = 0.4F,
            .drag = 1.5F,
            .flutter = 3.0F,
            .palette = {Color::White(), Color::Hex(0xB4BCDC), Color::Hex(0x8E97C4), Theme::Palette::Gold}};
}

void AddScratcher(CardScratchManager& game) {
    const Ref<SceneObject> scratcher = game.Object()->AddChild("Scratcher");
    game.scratcher = scratcher->Add<ScratchBrush>();
    game.scratcher->radius = 0.19F;
    game.dropletParticle = Effects::Add(scratcher->AddChild("Flakes", Axis::Up * 0.03F), FoilFlakes());

    // Held at a slant, with its edge under the finger.
    game.coin = scratcher->AddChild("Coin", {0.09F, 0.13F, 0.11F}, {-35.0F, 35.0F, 0.0F});
    game.coin->SetLocalScale(0.85F);
    AddModel(game.coin, "scratch/coin")->castsShadow = false;
    game.coin->SetActive(false);
}

Ref<VirtualCamera> AddCamera(SceneObject& root, std::string name, Vec3 target, float pitch, float distance) {
    const Vec3 angles(pitch, 0.0F, 0.0F);
    const Vec3 position = target - Euler(angles) * Axis::Forward * distance;
    const Ref<VirtualCamera> camera = root.AddChild(std::move(name), position, angles)->Add<VirtualCamera>();
    camera->fieldOfView = 45.0F;
    // The table reaches down to the bottom edge of the picture, so a taller screen shows more above it rather than
    // the floor under it.
    camera->extraHeightBelow = 0.0F;
    return camera;
}

Ref<ScratchTutorial> AddScratchHint(SceneObject& screen) {
    // Over the first of the three cards.
    const Vec2 start(-130.0F, OnTable(440.0F));
    const Ref<Image> hand = Hand(screen, At::Bottom(start.x, start.y));

    const Ref<ScratchTutorial> hint = hand->Object()->Add<ScratchTutorial>();
    hint->rectTransform = RectOf(*hand);
    hint->startPoint = start;
    hint->tutorialTween = hand->Object()->Add<TweenAnimation>(
        [start](SceneObject& object) {
            const Sequence zigzag = Sequence::Create(object);
            for (int stroke = 1; stroke <= 5; ++stroke) {
                const Vec2 end(stroke % 2 == 0 ? start.x : -start.x, start.y - 60.0F * static_cast<float>(stroke));
                zigzag.Append(TweenAnchoredPosition(RectOf(object), end, 0.24F).SetEase(Ease::InOutSine));
            }
            return zigzag.SetLoops(Tween::Forever, LoopType::Yoyo);
        },
        false);
    return hint;
}

} // namespace

Ref<BaseMiniGameplayController> BuildCardScratchLevel(SceneObject& root) {
    BuildModel(root, "scratch/mat");

    const Ref<CardScratchManager> game = root.Add<CardScratchManager>();
    AddCards(*game);
    AddScratcher(*game);
    game->cardMoveToRevealPositionDuration = 0.55F;
    game->hidePosition = root.AddChild("Hidden", {0.0F, 0.4F, -6.5F});

    game->startCamera = AddCamera(root, "Start camera", {0.0F, 1.5F, 1.5F}, 30.0F, 23.0F);
    game->minigameCamera = AddCamera(root, "Camera", GridCenter - Axis::Forward * 0.38F, 80.0F, 9.7F);

    // One card above two, close to the camera.
    SceneObject& camera = *game->minigameCamera->Object();
    game->revealPositions = {camera.AddChild("First", {0.0F, 0.66F, 5.25F}),
                             camera.AddChild("Second", {-0.57F, -0.76F, 5.15F}),
                             camera.AddChild("Third", {0.57F, -0.76F, 5.15F})};
    return game;
}

void BuildCardScratchScreen(SceneObject& gameplayPanel) {
    const Ref<SceneObject> root = gameplayPanel.AddChild("Card scratch screen");
    MakeScreen(root);
    StageFront(root, At::Bottom(0.0F, OnTable(TableNearEdge)));
    // The level opens on the crowd and moves down onto the table in a second: the curtain waits for it, as it would
    // come down across the faces on their way up the screen, but it is on its way down as the camera arrives, or the
    // first frame at rest would show the crowd cut by the screen's top edge.
    constexpr float CurtainLead = 0.1F;
    const Ref<SceneObject> shelf =
        Curtain(root, 615.0F, "", BaseMiniGameplayController::CameraMoveDuration - CurtainLead);

    const auto screen = root->Add<CardScratchMinigameUI>();
    screen->miniGameClassName = FullTypeName(typeid(CardScratchManager));
    screen->gameInfoText = "Scratch/Info";
    screen->scratchAmountLeftText = Title(shelf, "", At::Center(0.0F, -14.0F).Size(960.0F, 130.0F), 96.0F);
    Pulse(screen->scratchAmountLeftText, 1.04F);
    AddScratchHint(*root);

    screen->rewardedUI = Group(root, "Offer")->Add<CardScratchRewardedUI>();
    DressReplayOffer(*screen->rewardedUI, "Scratch/Offer", "Scratch/Accept", 712.0F);
}

} // namespace Jestrum::Scenes
