/*
 * Builds the looks of cards, both the solid ones on a table and the flat ones on a canvas. The
 * shine, badge and glow are stored as builder functions in a `CardEffectsData`, one set for each
 * kind, whose scales and poses fit the same builders to both. `Looks` makes these sets, the meshes
 * and the first material together, and a card keeps them alive through its `effectsData`.
 * `AddCardLooks` and `BuildCard2D` fetch them first, then add the renderers and a flip-book that
 * starts switched off.
 */
#include "scenes/cards/card_looks.h"

#include "engine/assets/assets.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "game/core/cards/card_effects.h"
#include "game/core/cards/duplicate_stamp.h"
#include "game/core/cards/sprite_sequence.h"
#include "scenes/cards/card_mesh.h"
#include "scenes/effects.h"
#include "scenes/theme/theme.h"
#include "widgets/effects/image_sequence_widget.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;
using CardBasics::CardEffectsData;

namespace {

constexpr float StampTilt = 14.0F;
constexpr Vec2 StampSize{340.0F, 120.0F};

Ref<SpriteRenderer> AddSprite(const Ref<SceneObject>& object, Vec2 size, SpriteHandle sprite = {}) {
    const auto renderer = object->Add<SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->size = size;
    return renderer;
}

/// Shows its sprite for the first `share` of every `period`, through `pose`, which gets the progress of that part.
Ref<TweenAnimation> AddFlash(const Ref<SpriteRenderer>& sprite, float period, float share, float brightness,
                             std::function<void(SceneObject&, float)> pose) {
    sprite->color.a = 0.0F;
    const auto flash = [=](float time) {
        const float progress = Progress(time, share);
        // The factor 1.6 cuts off the top of the sine, so the sprite stays at full `brightness`
        // from about 0.21 to 0.79 of its progress and fades only at the ends. With a period of 2.4
        // and a share of 0.3, it shows for 0.72 seconds and is dark for 1.68.
        sprite->color.a = brightness * Clamp01(1.6F * std::sin(progress * Pi));
        pose(*sprite->Object(), progress);
    };
    const auto factory = [=](SceneObject& object) {
        return TweenValue(object, 0.0F, 1.0F, period, flash).SetEase(Ease::Linear).SetLoops(Tween::Forever);
    };
    return sprite->Object()->Add<TweenAnimation>(factory, false);
}

/// A glint runs down the picture, and two corners twinkle after it.
Ref<ShinnyEffect> BuildShine(SceneObject& root) {
    constexpr float Period = 2.4F;
    // The glint is 0.6 tall, so at either end it reaches 0.27 + 0.3 = 0.57 from the middle, just
    // inside the picture's half height of 0.585.
    static constexpr float GlintTravel = 0.27F;

    const auto shine = root.Add<ShinnyEffect>();
    shine->animationInterval = 0.35F;
    const auto face = root.AddChild("Face", {}, OnCardFace);

    const auto glint = AddSprite(face->AddChild("Glint"), {0.85F, 0.6F}, Assets::LoadSprite("fx/card_glint"));
    shine->animations.push_back(AddFlash(glint, Period, 0.3F, 0.5F, [](SceneObject& object, float progress) {
        object.SetLocalPosition({0.0F, Lerp(GlintTravel, -GlintTravel, progress), 0.0F});
    }));

    for (const Vec3& corner : {Vec3(0.4F, 0.55F, -0.01F), Vec3(-0.4F, -0.53F, -0.01F)}) {
        const auto twinkle = AddSprite(face->AddChild("Twinkle", corner), Vec2(0.3F), Assets::LoadSprite("fx/sparkle"));
        // The twinkle has the glint's period and share, so whatever gap lies between their starts
        // stays the same in every loop.
        shine->animations.push_back(AddFlash(twinkle, Period, 0.3F, 1.0F, [](SceneObject& object, float progress) {
            object.SetLocalScale(std::sin(progress * Pi));
            object.SetLocalEuler({0.0F, 0.0F, 90.0F * progress});
        }));
    }
    return shine;
}

Ref<CardOutline> BuildOutline(SceneObject& root) {
    const auto outline = root.Add<CardOutline>();
    outline->rareColor = Color::Hex(0xFFC84A, 0.6F);
    outline->epicColor = Color::Hex(0xF08BFF, 0.6F);
    // At this rate and these lifetimes, between 78 and 130 halos are alive at once. One born on
    // the card's border reaches up to 0.15 past it.
    outline->ps = Effects::Add(root, {.isLooping = true,
                                      .rate = 130.0F,
                                      .shape = EmitterShape::Rectangle,
                                      .shapeSize = {CardSize.x, CardSize.z, 0.0F},
                                      .lifetime = {0.6F, 1.0F},
                                      .speed = {0.02F, 0.1F},
                                      .size = {0.24F, 0.3F},
                                      .endScale = 0.5F,
                                      .fadeIn = 0.3F,
                                      .fadeOut = 0.6F,
                                      .sprite = Assets::LoadSprite("fx/halo"),
                                      .followsObject = true});
    return outline;
}

Ref<CardRarityEffect> BuildBadge(SceneObject& root) {
    const auto badge = root.Add<CardRarityEffect>();
    badge->spriteRenderer = AddSprite(root, {0.64F, 0.22F});
    badge->spriteRenderer->sortingOrder = 1;
    badge->commonSprite = Assets::LoadSprite("card_faces/badge_common");
    badge->rareSprite = Assets::LoadSprite("card_faces/badge_rare");
    badge->epicSprite = Assets::LoadSprite("card_faces/badge_epic");
    return badge;
}

PackSelectionGame::RarityTextureLookup TexturesByRarity(const std::string& prefix) {
    return {{Rarity::Common, Assets::LoadTexture(prefix + "common")},
            {Rarity::Rare, Assets::LoadTexture(prefix + "rare")},
            {Rarity::Epic, Assets::LoadTexture(prefix + "epic")}};
}

CardEffectsData SolidCardEffects() {
    CardEffectsData data;
    data.backFrontTextures = TexturesByRarity("card_faces/");
    data.shinnyEffectPrefab = BuildShine;
    data.rarityEffectPrefab = BuildBadge;
    data.rarityEffectLocalPosition = {0.0F, 0.05F, -0.63F};
    data.outlinePrefab = BuildOutline;
    // Behind the card, so that the glow never veils the picture.
    data.outlineLocalPos = {0.0F, -0.05F, 0.0F};
    data.outlineLocalScale = Vec3(1.0F);
    return data;
}

/// The same effects, stood upright and grown to a card on a canvas.
CardEffectsData FlatCardEffects() {
    // 400 canvas units to one unit of the solid card. The height agrees, as 1.3 * 400 = 520, so
    // one even scale serves both axes.
    const Vec3 scale(FlatCardSize.x / CardSize.x);

    CardEffectsData data;
    data.shinnyEffectPrefab = BuildShine;
    data.shinnyEffectLocalRot = CardAngles::FacingViewer;
    data.shinnyEffectLocalScale = scale;

    // The scale is captured by value because the builder is called after this function has
    // returned.
    data.rarityEffectPrefab = [scale](SceneObject& root) {
        root.SetLocalScale(scale);
        return BuildBadge(root);
    };
    // The badge's middle lies on the card's top edge, 260 units up, so half of it stands out above
    // the card.
    data.rarityEffectLocalPosition = {0.0F, FlatCardSize.y / 2.0F, 0.0F};
    data.rarityEffectLocalRotation = {};

    data.outlinePrefab = [](SceneObject& root) {
        // On a canvas the order of siblings decides what covers what, so going first does here
        // what the lowered position does for the solid card's glow.
        root.SetAsFirstSibling();
        return BuildOutline(root);
    };
    data.outlineLocalRot = {};
    data.outlineLocalScale = scale;
    return data;
}

// The order of the members matters: `material` reads a texture out of `solidEffects`, which must
// be initialised before it.
struct SharedLooks {
    CardEffectsData solidEffects = SolidCardEffects();
    CardEffectsData flatEffects = FlatCardEffects();
    MeshHandle mesh = MakeCardMesh();
    MeshHandle blankMesh = MakeBlankCardMesh();
    MaterialHandle material = MakeMaterial({.texture = solidEffects.backFrontTextures.at(Rarity::Common)});
};

/// It lasts as long as any card does.
std::shared_ptr<const SharedLooks> Looks() {
    // A weak pointer, so that the cache itself keeps nothing loaded. Once the last holder is gone,
    // `lock` returns null and the next card builds everything again.
    static std::weak_ptr<const SharedLooks> cache;
    std::shared_ptr<const SharedLooks> looks = cache.lock();
    if (!looks) {
        looks = std::make_shared<SharedLooks>();
        cache = looks;
    }
    return looks;
}

// Used for both kinds of card. The word is a child of the picture, so it tilts along with it, in a
// box of 280 by 80 units.
Ref<SceneObject> AddStampPicture(Node parent, const Place& place) {
    const auto stamp = Picture(parent, "ui/stamp", place.Size(StampSize).Tilt(StampTilt));
    Title(stamp, Term("Common/Duplicate"), At::Fill(30.0F, 20.0F, 30.0F, 20.0F), 58.0F);
    return stamp->Object();
}

} // namespace

void AddCardLooks(Card& card) {
    AddCardLooks(card, *card.Object());
}

void AddCardLooks(Card& card, SceneObject& face) {
    const std::shared_ptr<const SharedLooks> looks = Looks();
    // The pointer leads to the effects but shares ownership of the whole `SharedLooks`, so the
    // meshes and the other set live on with it.
    card.effectsData = {looks, &looks->solidEffects};
    card.dressedMesh = looks->mesh;

    card.meshRenderer = face.Add<MeshRenderer>();
    card.meshRenderer->mesh = looks->blankMesh;
    // The three entries are for the slots of `dressedMesh`: frame, back and picture. The blank
    // mesh that is shown first has only slot 0, and reads the back's half of the texture.
    card.meshRenderer->materials = {looks->material, looks->material, looks->material};
    card.meshRenderer->castsShadow = false;
    card.meshRenderer->receivesShadow = false;

    // This puts it at 0.015 above the card's middle: over the still picture at 0.008, yet under
    // the frame at 0.02, which goes on covering its edges.
    const auto flipBook = face.AddChild("Flip-book", Axis::Up * (CardPictureHeight + 0.007F), OnCardFace);
    card.spriteSequence = flipBook->Add<SpriteSequence>();
    card.spriteSequence->spriteRenderer = AddSprite(flipBook, CardPictureSize);
    card.spriteSequence->spriteRenderer->sortingOrder = -1;
    flipBook->SetActive(false);
}

Ref<BoxCollider> AddCardCollider(SceneObject& card) {
    return card.Add<BoxCollider>(CardSize);
}

Ref<DuplicateStamp> AddDuplicateStamp(SceneObject& card) {
    const auto object = card.AddChild("Stamp");
    // The canvas spreads the stamp's 340 units over the card's width of 1. At the end scale of
    // 0.95 and tilted by 14 degrees, the stamp still spans about 1.0, so it just fits across the
    // card.
    const auto canvas = WorldCanvas(object, "Canvas", StampSize, CardSize.x);
    canvas->sortingOrder = 1;
    AddStampPicture(canvas, At::Center());

    const auto stamp = object->Add<DuplicateStamp>();
    stamp->stampPosition = {0.0F, 0.07F, 0.3F};
    stamp->stampEuler = OnCardFace;
    stamp->startScale = 2.6F;
    stamp->endScale = 0.95F;
    stamp->scaleTime = 0.3F;
    // The ease starts slowly and is fastest at the end, so the stamp lands with a blow: halfway
    // through the time, the scale has only come down from 2.6 to about 2.4.
    stamp->scaleEase = Ease::InCubic;
    stamp->Hide();
    return stamp;
}

// `BuildCard` asks once for each card, as it builds it, so a later change of the window's size
// does not reach that card through here.
int TableCardPictureHalvings() {
    return Canvas::IsDrawnAtHalfOrLess() ? 1 : 0;
}

Ref<Card2D> BuildCard2D(SceneObject& root) {
    const std::shared_ptr<const SharedLooks> looks = Looks();
    // One factor does for both sides, as the picture has the card's proportions: 0.9 of 400 by 520
    // is 360 by 468.
    const Place picture = At::Center().Size(FlatCardSize * CardPictureSize.x);
    root.name = "Card";
    Put(root, At::Center().Size(FlatCardSize));

    const auto card = root.Add<Card2D>();
    card->effectsData = {looks, &looks->flatEffects};
    card->outlineTexture = TexturesByRarity("card_faces/frame_");
    card->disappearTime = 0.5F;
    card->disappearEase = Ease::InBack;

    // Later siblings cover earlier ones, so the order of these groups counts: the flip-book hides
    // the still picture, the frame covers the edges of both, and the stamp lies over them all.
    card->memeImage = Group(root, "Picture", picture)->Add<Image>();
    const auto flipBook = Group(root, "Flip-book", picture);
    flipBook->Add<Image>();
    card->imageSequence = flipBook->Add<Tovarin::UI::Widgets::ImageSequenceWidget>();
    flipBook->SetActive(false);
    card->outlineImage = Group(root, "Frame")->Add<Image>();

    // Halfway from the card's middle to its lower edge.
    card->stamp = AddStampPicture(root, At::Center(0.0F, -130.0F));
    card->stamp->SetActive(false);
    return card;
}

} // namespace Jestrum::Scenes
