/*
 * Builds the memory game's table and its screen. The level lays a mat, two rows for the cards and
 * the slots for found pairs, gives them to a MemoryHandler on the "Cards" object, and hands that
 * handler and a camera to the controller on the root. The screen adds the shelf's decoration, the
 * rules sign and two words of praise.
 */
#include "scenes/table_games/table_games.h"

#include "engine/assets/assets.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/card_memory/card_memory_mini_game_ui.h"
#include "scenes/cards/card_looks.h"
#include "scenes/table_games/table_game_pieces.h"
#include "scenes/touch_layers.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;
using namespace CardMemoryMiniGame;

namespace {

// Shared by the cards laid aside and the slots that mark their places, so that a found card fits
// its slot.
constexpr float FoundCardScale = 0.66F;

Ref<MemoryCard> BuildMemoryCard(SceneObject& root) {
    Ref<MemoryCard> card = BuildCard<MemoryCard>(root);
    card->asideScale = FoundCardScale;
    AddCardCollider(root);
    // Has to be the layer in the handler's layerMaskCard, or touches would not find the card.
    root.SetLayer(TouchLayer::Card);
    root.SetLocalEuler(CardAngles::FaceDown);
    return card;
}

/// On an arc so wide that it is straight.
Ref<CardTradeMiniGame::Ordering> AddRow(SceneObject& table, float z) {
    const auto row = table.AddChild("Row", Axis::Forward * z)->Add<CardTradeMiniGame::Ordering>();
    // Three units from the middle, such an arc drops by only about 9 / 2000 = 0.0045.
    row->radiusCircle = 1000.0F;
    row->distanceBetweenCard = 1.1F;
    row->middlePointRef = row->Object();
    row->isRotate = false;
    return row;
}

/// Marks where the game lays the pairs that are found: from the middle outwards, left before right.
void AddPairSlots(const Ref<MemoryHandler>& game) {
    for (int pair = 0; pair < game->maxPairCount; ++pair) {
        // Pairs 0, 1, 2, 3, 4 get columns 0, -1, 1, -2, 2, and so stand at x = 0, -0.7, 0.7, -1.4,
        // 1.4.
        const int column = pair % 2 == 0 ? pair / 2 : -(pair + 1) / 2;
        const Vec3 position(0.7F * static_cast<float>(column), -0.02F, 1.75F);

        const auto slot = game->Object()->AddChild("Slot", position, LyingFlat)->Add<SpriteRenderer>();
        slot->sprite = Assets::LoadSprite("table_games/pair_slot");
        slot->size = Vec2(CardSize.x, CardSize.z) * FoundCardScale;
        // Slots are made for the largest round, and a smaller one shows just those it can fill:
        // with 6 cards, pairs 0 to 2 pass and pair 3 fails at 6 < 6. The lambda copies the
        // handler's reference, so it does not depend on this function's argument.
        ShowWhile(slot, [=] { return 2 * pair < std::ssize(game->Cards()); });
    }
}

Ref<Text> AddPraise(Node screen, const char* term, Color color) {
    Ref<Text> word = Title(screen, Term(term), At::Center(0.0F, 300.0F).Size(820.0F, 220.0F).Tilt(6.0F), 170.0F, color);
    word->Object()->SetLocalScale(0.8F);
    return word;
}

} // namespace

Ref<CardMemoryGameplayController> BuildMemoryLevel(SceneObject& root) {
    AddMat(root, "memory_mat", Color::Hex(0xA8325E));

    const auto table = root.AddChild("Cards", {0.0F, MatHeight + 0.05F, -0.4F});
    const auto handler = table->Add<MemoryHandler>();
    handler->cardPrefab = BuildMemoryCard;
    handler->layerMaskCard = MaskOf(TouchLayer::Card);
    handler->ordererUpperLine = AddRow(*table, 0.43F);
    handler->ordererLowerLine = AddRow(*table, -0.99F);
    // Narrower than the camera's view, because an open card rises towards the camera and grows.
    handler->rowWidth = 4.9F;
    handler->maxScale = 1.5F;
    handler->firstShowTime = 1.5F;
    AddPairSlots(handler);

    const auto controller = root.Add<CardMemoryGameplayController>();
    controller->memoryHandler = handler;
    controller->minigameCamera = AddTableCamera(root, 0.45F, 5.75F);
    return controller;
}

void BuildMemoryScreen(SceneObject& gameplayPanel) {
    const auto [screen, shelf] = AddTableGameScreen<CardMemoryMiniGameUI>(gameplayPanel, "Memory");
    ShelfFan(shelf, "robot", -430.0F);
    ShelfFan(shelf, "cat", 430.0F);

    const auto latecomers = Group(shelf, "Latecomers");
    ShelfFan(latecomers, "pig", -215.0F);
    ShelfFan(latecomers, "dino", 215.0F);
    ShelfFan(latecomers, "granny", 0.0F);
    screen->description = AddRulesSign(shelf, screen->gameInfoText);
    // These fans stand where the sign is, so they appear once it is gone. The sign's own flag is
    // asked, so hiding the whole screen does not count as removing the sign.
    ShowWhile(latecomers, [sign = screen->description] { return !sign->IsActiveSelf(); });

    screen->greatText = AddPraise(screen, "CardRound/Great", Theme::Palette::Rare);
    screen->amazingText = AddPraise(screen, "CardRound/Amazing", Theme::Palette::Surprise);
}

} // namespace Jestrum::Scenes
