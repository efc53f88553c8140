#include "scenes/table_games/table_games.h"

#include "engine/assets/model.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "game/core/card_round/sweeper_arms.h"
#include "game/minigames/card_trade/ordering.h"
#include "scenes/card_round/table_pieces.h"
#include "scenes/cards/card_looks.h"
#include "scenes/table_games/table_game_pieces.h"
#include "scenes/touch_layers.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;
using namespace CardTradeMiniGame;

namespace {

constexpr float ViewWidth = 5.6F;
constexpr float TurntableZ = 0.95F;
constexpr float TurntableTop = 0.145F;
/// Thrown cards pile up in steps of a hundredth, so they are pressed thinner than that.
constexpr Vec3 CardScale{1.0F, 0.3F, 1.0F};
/// The rival's small buttons swell this much when pressed, and are lit from beyond this share of that.
constexpr float RivalsPopScale = 1.6F;
constexpr float SwollenShare = 1.1F;
/// The player's buttons wear it while a press would not count, as the game's other buttons turn grey when disabled.
constexpr Color RestingCap = Color::Hex(0x8C86A3);
/// The grey cap is drawn around the coloured one, and below the face.
constexpr Vec3 RestingCapScale{1.03F, 1.02F, 1.03F};

struct ButtonLooks {
    const char* tag;
    const char* icon;
    Color color;
    float x;
};

constexpr ButtonLooks CancelLooks{"Cancel", "close", Theme::Palette::Fail, -1.55F};
constexpr ButtonLooks MoreLooks{"More", "plus", Theme::Palette::Gold, 0.0F};
constexpr ButtonLooks AcceptLooks{"Accept", "check", Theme::Palette::Go, 1.55F};

Ref<TradeCard> BuildTradeCard(SceneObject& root) {
    Ref<TradeCard> card = BuildCard<TradeCard>(root);
    AddCardBody(root);
    root.SetLayer(TouchLayer::Card);
    root.SetLocalScale(CardScale);
    return card;
}

/// Returns the cap, which has a child where a fingertip hovers. Only the player's buttons take touches.
Ref<SceneObject> AddButton(SceneObject& row, const ButtonLooks& looks, bool isPlayers) {
    const auto socket = row.AddChild("Button", Axis::Right * looks.x);
    const auto cap = BuildModel(socket, "table_games/button", {{"cap", looks.color}});
    cap->AddChild("Hover", Axis::Up * 0.45F);

    const auto face = WorldCanvas(cap->AddChild("Top", Axis::Up * 0.31F, LyingFlat), "Face", Vec2(220.0F), 1.1F);
    if (!isPlayers) {
        // Lit while a press swells it, so that the rival's answer is seen from across the table.
        const auto glow = Picture(face, "ui/glow", At::Center().Size(400.0F), looks.color);
        ShowWhile(glow, [cap, rest = cap->LocalScale().x] { return cap->LocalScale().x > rest * SwollenShare; });
        Icon(face, looks.icon, At::Center().Size(150.0F));
        return cap;
    }
    Icon(face, looks.icon, At::Center(0.0F, 36.0F).Size(96.0F));
    Title(face, Term(fmt::format("Trade/{}", looks.tag)), At::Center(0.0F, -42.0F).Size(176.0F, 64.0F), 54.0F);

    cap->tag = looks.tag;
    cap->SetLayer(TouchLayer::Button);
    cap->Add<BoxCollider>(Vec3(1.4F, 0.6F, 1.3F))->isTrigger = true;
    return cap;
}

/// Returns the arm that presses them, which is switched off.
Ref<ArmController> AddButtonsAndArm(SceneObject& level, bool isPlayers) {
    const auto row = level.AddChild("Buttons", {0.0F, MatHeight, isPlayers ? -2.72F : 3.12F});
    row->SetLocalScale(isPlayers ? 1.0F : 0.42F);
    BuildModel(row, "table_games/button_sockets");

    const auto buttons = row->Add<ButtonController>();
    buttons->popScale = isPlayers ? 1.0F : RivalsPopScale;
    buttons->clearButton = AddButton(*row, CancelLooks, isPlayers);
    buttons->moreButton = AddButton(*row, MoreLooks, isPlayers);
    buttons->acceptButton = AddButton(*row, AcceptLooks, isPlayers);

    const auto object = isPlayers ? level.AddChild("Player's arm", {0.72F, 0.6F, -3.3F}, {0.0F, -12.0F, 0.0F})
                                  : level.AddChild("Rival's arm", {-1.75F, 0.5F, 2.3F}, {0.0F, 160.0F, 0.0F});
    const ModelPalette rival{{"skin", Color::Hex(0xC98A5B)}, {"sleeve", Theme::Palette::Fail}};
    BuildModel(object, "table_games/pointing_arm", isPlayers ? ModelPalette() : rival)
        ->SetLocalScale(isPlayers ? 1.0F : 0.8F);
    object->SetActive(false);

    const auto arm = object->Add<ArmController>();
    arm->buttonController = buttons;
    arm->cancelButton = buttons->clearButton->Find("Hover");
    arm->moreButton = buttons->moreButton->Find("Hover");
    arm->acceptButton = buttons->acceptButton->Find("Hover");
    return arm;
}

Ref<SceneObject> AddTurntable(SceneObject& level) {
    const auto dropZone = level.AddChild("Drop zone", Axis::Forward * (TurntableZ + 0.3F));
    dropZone->SetLayer(TouchLayer::Table);
    dropZone->Add<BoxCollider>(Vec3(5.6F, 2.0F * TurntableTop, 4.2F));

    const auto table = level.AddChild("Turntable", Axis::Forward * TurntableZ);
    BuildModel(table, "table_games/turntable");
    return table;
}

Ref<TradeHandController> AddPlayerHand(SceneObject& level, SceneObject& table) {
    const auto object = table.AddChild("Player's hand", {0.0F, 0.0F, -2.15F}, CardAngles::FaceUp);
    const auto fan = object->Add<Ordering>();
    fan->radiusCircle = 20.0F;
    fan->distanceBetweenCard = 0.74F;
    fan->heightDiff = 0.03F;
    // Straight above the hand, so that the cards lean along the arc. Its cards end a little above the buttons, which
    // read whole.
    fan->middlePointRef = object->AddChild("Middle", Axis::Up * 0.3F);

    const auto hand = object->Add<TradeHandController>();
    hand->cardPrefab = BuildTradeCard;
    hand->arm = AddButtonsAndArm(level, true);
    return hand;
}

Ref<TradeOpponentController> AddOpponentHand(SceneObject& level, SceneObject& table) {
    // Out of sight in the tallest window; its cards fly in from there.
    const auto hand =
        table.AddChild("Rival's hand", {0.0F, 6.0F, 8.0F}, CardAngles::FaceUp)->Add<TradeOpponentController>();
    hand->cardPrefab = BuildTradeCard;
    hand->arm = AddButtonsAndArm(level, false);
    // Narrow enough that its cards land clear of the offer down the table's right side.
    hand->leftDown = level.AddChild("Rival's corner", {-0.8F, TurntableTop + 0.02F, TurntableZ + 0.72F});
    hand->rightUp = level.AddChild("Rival's corner", {0.8F, TurntableTop + 0.02F, TurntableZ + 0.95F});

    // An even trade is 50. It gives a little beyond what it accepts, so that a bold player can empty its hand.
    hand->acceptMax = 58.0F;
    hand->acceptRandomness = 6.0F;
    hand->addMax = 62.0F;
    return hand;
}

/// Touches on the player's buttons count only in the player's turn, which does not begin while the rival's arm or card
/// is still on its way: till then the buttons stand grey, so that no press is lost unseen.
void AddRestingLooks(const Ref<TradeHandler>& referee) {
    const ButtonController& buttons = *referee->playerHand->arm->buttonController;
    for (const Ref<SceneObject>& cap : {buttons.clearButton, buttons.moreButton, buttons.acceptButton}) {
        const auto grey = BuildModel(cap, "table_games/button", {{"cap", RestingCap}});
        grey->name = "Resting";
        grey->SetLocalScale(RestingCapScale);
        ShowWhile(grey, [referee, sweepers = referee->sweepers->Object()] {
            return sweepers->IsActiveSelf() && !referee->IsPlayerTurn();
        });
    }
}

/// From above, the room's shadows are out of sight, and the cards need their draw calls.
void AddTradingLight(SceneObject& level, const Ref<SceneObject>& sweepers) {
    const auto light = level.AddChild("Light", {}, Light::DefaultAngles)->Add<Light>();
    light->castsShadows = false;
    ShowWhile(light, [sweepers] { return sweepers->IsActiveSelf(); });
}

Ref<TradeInputHandler> AddInput(SceneObject& level) {
    const auto input = level.Add<TradeInputHandler>();
    input->layerMaskCard = MaskOf(TouchLayer::Card);
    input->layerMaskButton = MaskOf(TouchLayer::Button);
    input->layerMaskTable = MaskOf(TouchLayer::Table);
    input->leftDown = level.AddChild("Player's corner", {-1.05F, TurntableTop + 0.02F, TurntableZ - 0.95F});
    input->rightUp = level.AddChild("Player's corner", {1.05F, TurntableTop + 0.02F, TurntableZ - 0.72F});
    // What an inch of screen covers at the height of a lifted card, which keeps the card under the finger: a little
    // less than a 2.7th of the view's width on the table.
    input->dragSpeed = ViewWidth / 2.9F;
    return input;
}

} // namespace

Ref<CardTradeGameplayController> BuildTradeLevel(SceneObject& root) {
    AddMat(root, "trade_mat", Color::Hex(0x0C6B66));
    AddTableCollider(root);

    const auto referee = root.Add<TradeHandler>();
    referee->table = AddTurntable(root);
    referee->playerHand = AddPlayerHand(root, *referee->table);
    referee->opponentHand = AddOpponentHand(root, *referee->table);
    // The hands stop above the player's buttons, and the won cards in front of them, in sight.
    referee->sweepers = AddSweeperArms(root, {.shortfall = 3.0F, .isFromSides = true});
    AddTradingLight(root, referee->sweepers->Object());
    AddRestingLooks(referee);

    const auto controller = root.Add<CardTradeGameplayController>();
    controller->tradeHandler = referee;
    controller->inputHandler = AddInput(root);
    controller->inputHandler->tradeHandler = referee;
    controller->tradeCamera = AddTableCamera(root, 0.42F, ViewWidth);
    return controller;
}

} // namespace Jestrum::Scenes
