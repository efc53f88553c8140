#include "scenes/table_games/table_games.h"

#include "game/minigames/card_trade/card_trade_mini_game_ui.h"
#include "game/screens/auto_animation.h"
#include "scenes/table_games/table_game_pieces.h"
#include "widgets/tutorial/tutorial_widgets.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;
using namespace CardTradeMiniGame;

namespace {

/// Returns the needle, which leans left as the trade gets better for the player.
Ref<SceneObject> AddGauge(Node screen) {
    Plate(screen, At::Top(0.0F, -280.0F).Size(800.0F, 136.0F));
    const auto gauge = Picture(screen, "table_games/gauge", At::Top(0.0F, -255.0F).Size(300.0F, 185.0F));
    AlignRight(Title(gauge, Term("Trade/YouAhead"), At::Left(-125.0F, -24.0F).Size(220.0F, 110.0F), 48.0F,
                     Theme::Palette::Common));
    AlignLeft(Title(gauge, Term("Trade/RivalAhead"), At::Right(125.0F, -24.0F).Size(220.0F, 110.0F), 48.0F,
                    Color::Hex(0xFF9DA0)));
    return Picture(gauge, "table_games/needle", At::Bottom(0.0F, 30.0F).Size(49.0F, 148.0F).Pivot(0.5F, 1.0F / 6.0F))
        ->Object();
}

Ref<SceneObject> AddDragHint(Node screen) {
    const auto hint =
        Group(screen, "Hint", At::Center(-80.0F, -440.0F))->Add<Tovarin::UI::Widgets::TutorialDragDropWidget>();
    hint->tapImage = Picture(hint, "ui/ring", At::Center().Size(130.0F));
    hint->handImage = Hand(hint, At::Center());
    hint->dropTarget = Group(hint, "Target", At::Center(80.0F, 330.0F));
    hint->Object()->SetActive(false);
    return hint->Object();
}

void AddEmptyHandNotice(CardTradeMiniGame::UI::CardTradeMiniGameUI& screen) {
    const auto words = Bubble(screen.Object(), Term("Trade/NoCards"), At::Center(0.0F, 330.0F).Size(640.0F, 170.0F));
    screen.noCardImage = words->Object()->Parent();
    Picture(screen.noCardImage, "emoji/depressed", At::Bottom(0.0F, -130.0F).Size(170.0F));

    const auto shake = screen.noCardImage->Add<AutoAnimation>();
    shake->rotation.zEnabled = true;
    shake->rotation.z = {{0.0F, 0.0F}, {0.25F, 5.0F}, {0.75F, -5.0F}, {1.0F, 0.0F}};
    shake->loop = true;
    shake->speed = 2.86F;
    screen.noCardAnimation = shake;
}

} // namespace

void BuildTradeScreen(SceneObject& gameplayPanel) {
    const auto screen =
        AddTableGameScreen<CardTradeMiniGame::UI::CardTradeMiniGameUI>(gameplayPanel, "Card trade", "Trade/Info");
    screen->needle = AddGauge(screen);
    screen->infoText = Title(screen, "", At::Center(0.0F, 10.0F).Size(820.0F, 170.0F), 60.0F);
    screen->tutorial = AddDragHint(screen);
    AddEmptyHandNotice(*screen);

    const Place offer = At::Center(368.0F, 490.0F).Size(320.0F, 130.0F);
    screen->shuffleButton = RewardedButton(screen, Term("Trade/Shuffle"), offer);
    screen->forceTradeButton = RewardedButton(screen, Term("Trade/Force"), offer);
    screen->getTwoMoreEpicButton =
        RewardedButton(screen, Term("Trade/TwoEpics"), At::Center(-368.0F, 490.0F).Size(320.0F, 130.0F));
}

} // namespace Jestrum::Scenes
