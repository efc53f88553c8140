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

/// `side` is -1 for the player and 1 for the rival.
void AddTrader(Node shelf, std::string_view avatar, const char* term, Color color, float side) {
    const auto tag = Tile(shelf, At::Center(290.0F * side, -6.0F).Size(330.0F, 136.0F), color);
    Title(tag, Term(term), At::Center(-14.0F * side, 4.0F).Size(210.0F, 112.0F), 48.0F);
    Picture(shelf, avatar, At::Center(460.0F * side, -4.0F).Size(150.0F));
}

/// Returns the needle, which leans left as the trade gets better for the player.
Ref<SceneObject> AddGauge(Node shelf) {
    AddTrader(shelf, "card_round/player", "Trade/YouAhead", Theme::Palette::Sky, -1.0F);
    AddTrader(shelf, "avatars/opponent_a_4", "Trade/RivalAhead", Theme::Palette::Fail, 1.0F);

    const auto gauge = Picture(shelf, "table_games/gauge", At::Bottom(0.0F, 90.0F).Size(300.0F, 185.0F));
    return Picture(gauge, "table_games/needle", At::Bottom(0.0F, 30.0F).Size(49.0F, 148.0F).Pivot(0.5F, 1.0F / 6.0F))
        ->Object();
}

/// A note across the turntable, for as long as it says something: above the drag hint, which ends below it.
Ref<Text> AddAdvice(Node screen) {
    const auto note = Tile(screen, At::Center(0.0F, 70.0F).Size(780.0F, 160.0F));
    Ref<Text> advice = Label(note, "", At::Fill(30.0F, 20.0F, 30.0F, 10.0F), 48.0F);
    PopIn(note);
    ShowWhile(note, [advice] { return !advice->GetText().empty(); });
    return advice;
}

/// From the top of a card in the hand, so that the glove below the finger tip stays above the buttons.
Ref<SceneObject> AddDragHint(Node screen) {
    const auto hint =
        Group(screen, "Hint", At::Center(-80.0F, -265.0F))->Add<Tovarin::UI::Widgets::TutorialDragDropWidget>();
    hint->tapImage = Picture(hint, "ui/ring", At::Center().Size(130.0F));
    hint->handImage = Hand(hint, At::Center());
    hint->dropTarget = Group(hint, "Target", At::Center(80.0F, 205.0F));
    hint->Object()->SetActive(false);
    return hint->Object();
}

/// Hanging from the rival's avatar onto the table, beside the rival's signs: close to where its cards and signs are,
/// and clear of its name tag, the needle and every button.
void AddRivalBubble(Node shelf, CardTradeMiniGame::UI::CardTradeMiniGameUI& screen) {
    screen.rivalWords = Bubble(shelf, "", At::Center(375.0F, -226.0F).Size(280.0F, 170.0F), 85.0F, TailSide::Top);
    screen.noCardImage = screen.rivalWords->Object()->Parent();
    PopIn(screen.noCardImage);
    screen.noCardImage->SetActive(false);

    // For the empty hand.
    const auto shake = screen.noCardImage->Add<AutoAnimation>();
    shake->rotation.zEnabled = true;
    shake->rotation.z = {{0.0F, 0.0F}, {0.25F, 5.0F}, {0.75F, -5.0F}, {1.0F, 0.0F}};
    shake->loop = true;
    shake->speed = 2.86F;
    screen.noCardAnimation = shake;
}

} // namespace

void BuildTradeScreen(SceneObject& gameplayPanel) {
    const auto [screen, shelf] = AddTableGameScreen<CardTradeMiniGame::UI::CardTradeMiniGameUI>(gameplayPanel, "Trade");
    screen->needle = AddGauge(shelf);
    screen->infoText = AddAdvice(screen);
    screen->tutorial = AddDragHint(screen);
    AddRivalBubble(shelf, *screen);

    // Down the table's right side, below the rival's words.
    const Place offer = At::Center(405.0F, 255.0F).Size(260.0F, 140.0F);
    screen->shuffleButton = RewardedButton(screen, Term("Trade/Shuffle"), offer);
    screen->forceTradeButton = RewardedButton(screen, Term("Trade/Force"), offer);
    screen->getTwoMoreEpicButton =
        RewardedButton(screen, Term("Trade/TwoEpics"), At::Center(-368.0F, 485.0F).Size(320.0F, 140.0F));
}

} // namespace Jestrum::Scenes
