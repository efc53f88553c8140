#include "scenes/table_games/table_games.h"

#include "engine/physics/collider.h"
#include "game/minigames/card_memory/card_memory_mini_game_ui.h"
#include "scenes/cards/card_looks.h"
#include "scenes/table_games/table_game_pieces.h"
#include "scenes/touch_layers.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;
using namespace CardMemoryMiniGame;

namespace {

Ref<MemoryCard> BuildMemoryCard(SceneObject& root) {
    Ref<MemoryCard> card = BuildCard<MemoryCard>(root);
    card->asideScale = 0.66F;
    AddCardCollider(root);
    root.SetLayer(TouchLayer::Card);
    root.SetLocalEuler(CardAngles::FaceDown);
    return card;
}

/// On an arc so wide that it is straight.
Ref<CardTradeMiniGame::Ordering> AddRow(SceneObject& table, float z) {
    const auto row = table.AddChild("Row", Axis::Forward * z)->Add<CardTradeMiniGame::Ordering>();
    row->radiusCircle = 1000.0F;
    row->distanceBetweenCard = 1.1F;
    row->middlePointRef = row->Object();
    row->isRotate = false;
    return row;
}

Ref<Text> AddPraise(Node screen, const char* term, Color color) {
    Ref<Text> word = Title(screen, Term(term), At::Center(0.0F, 300.0F).Size(820.0F, 220.0F).Tilt(6.0F), 170.0F, color);
    word->Object()->SetLocalScale(0.8F);
    return word;
}

} // namespace

Ref<CardMemoryGameplayController> BuildMemoryLevel(SceneObject& root) {
    AddMat(root, "memory_mat", Color::Hex(0xA8325E));

    const auto table = root.AddChild("Cards", {0.0F, MatHeight + 0.05F, 0.0F});
    const auto handler = table->Add<MemoryHandler>();
    handler->cardPrefab = BuildMemoryCard;
    handler->layerMaskCard = MaskOf(TouchLayer::Card);
    handler->ordererUpperLine = AddRow(*table, 0.3F);
    handler->ordererLowerLine = AddRow(*table, -1.15F);
    handler->rowWidth = 5.3F;
    handler->maxScale = 1.45F;
    handler->firstShowTime = 1.5F;

    const auto controller = root.Add<CardMemoryGameplayController>();
    controller->memoryHandler = handler;
    controller->minigameCamera = AddTableCamera(root, 0.4F, 5.9F);
    return controller;
}

void BuildMemoryScreen(SceneObject& gameplayPanel) {
    const auto screen = AddTableGameScreen<CardMemoryMiniGameUI>(gameplayPanel, "Card memory", "Memory/Info");
    screen->description = AddRulesPlate(screen, "Memory/Info");
    screen->greatText = AddPraise(screen, "CardRound/Great", Theme::Palette::Rare);
    screen->amazingText = AddPraise(screen, "CardRound/Amazing", Theme::Palette::Surprise);
}

} // namespace Jestrum::Scenes
