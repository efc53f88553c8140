#include "scenes/card_round/table_pieces.h"

#include "engine/assets/model.h"
#include "engine/physics/collider.h"
#include "engine/render/contact_shadow.h"
#include "game/core/card_round/deck.h"
#include "game/core/card_round/sweeper_arms.h"
#include "scenes/cards/card_looks.h"

namespace Jestrum::Scenes {

using namespace Engine;

namespace {

/// The top of a table's dressing.
constexpr float ClothHeight = 0.06F;

/// `side` is 1 for the left arm and -1 for the right.
Ref<SceneObject> AddArm(SceneObject& arms, float side, const SweeperReach& reach) {
    constexpr float RestZ = 0.7F;
    // The arm's object is what the sweep moves; its hand stands `shortfall` ahead of it.
    const auto arm = arms.AddChild("Arm", {-3.4F * side, 0.0F, RestZ - reach.shortfall});
    const Vec3 hand = Axis::Forward * reach.shortfall;

    const auto limb = arm->AddChild("Limb", hand, {0.0F, reach.isFromSides ? 90.0F * side : 0.0F, 0.0F});
    BuildModel(limb, "card_round/sweeper_arm")->SetLocalScale({side, 1.0F, 1.0F});
    limb->AddChild("Forearm")->Add<BoxCollider>(Vec3(0.5F, 1.2F, 3.0F), Vec3(-0.6F * side, 0.5F, -1.2F));

    // The palm pushes towards the player however the arm lies.
    arm->AddChild("Hand", hand)->Add<BoxCollider>(Vec3(1.2F, 1.2F, 0.5F), Vec3(0.0F, 0.5F, 0.5F));
    return arm;
}

} // namespace

void AddCardBody(SceneObject& card) {
    AddCardCollider(card);
    card.Add<RigidBody>();
}

Ref<Deck> AddDeck(SceneObject& parent, Vec2 place, float yaw, Template<MemeCard> card) {
    constexpr float Height = Deck::CardSpacing * (Deck::CardCount - 0.5F);

    const auto base = parent.AddChild("Deck", {place.x, ClothHeight, place.y}, {0.0F, yaw, 0.0F});
    base->Add<ContactShadow>()->size = {1.7F, 2.0F};

    const auto deck = base->AddChild("Cards", Axis::Up * Height, CardAngles::FaceUp)->Add<Deck>();
    deck->cardPrefab = std::move(card);
    return deck;
}

void AddTableCollider(SceneObject& level) {
    level.AddChild("Table top")->Add<BoxCollider>(Vec3(7.0F, 1.0F, 7.8F), Axis::Up * (ClothHeight - 0.5F));
}

Ref<CardTradeMiniGame::SweeperArms> AddSweeperArms(SceneObject& level, SweeperReach reach) {
    const auto object = level.AddChild("Sweeper arms");
    const auto arms = object->Add<CardTradeMiniGame::SweeperArms>();
    arms->leftArm = AddArm(*object, 1.0F, reach);
    arms->rightArm = AddArm(*object, -1.0F, reach);
    object->SetActive(false);
    return arms;
}

} // namespace Jestrum::Scenes
