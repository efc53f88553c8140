#include "scenes/card_round/card_game_screen.h"

#include "engine/core/type_name.h"
#include "game/core/card_round/meme_card_gameplay_controller.h"
#include "game/core/card_round/screen/card_cheer.h"
#include "game/core/card_round/screen/funny_bar_old.h"
#include "game/core/card_round/screen/funny_bar_ui.h"
#include "game/core/card_round/screen/meme_card_mini_game_ui.h"
#include "game/core/card_round/screen/question_ui.h"
#include "scenes/card_round/round_framing.h"
#include "scenes/theme/theme.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;

namespace {

/// Both meters hang just above the question, which keeps its place in the framed picture.
constexpr float MeterY = 685.0F;
constexpr float BarHeight = 62.0F;
constexpr Color PlayerColor = Palette::Go;
constexpr Color OpponentColor = Palette::Fail;
/// Degrees: a cheer leans towards the side of the meter whose card raised it.
constexpr float CheerLean = 6.0F;

/// `side` is -1 for the player and 1 for the opponent. The bars grow towards each other.
Ref<UI::FunnyBarOld> AddOldBar(Node screen, float side, const Words& name, Color color) {
    const auto object = Group(screen, "Laugh bar", At::Center(262.0F * side, 0.0F));
    const auto bar = object->Add<UI::FunnyBarOld>();

    bar->fillSlider = ProgressBar(object, At::Center(-35.0F * side).Size(410.0F, BarHeight), color);
    bar->fillSlider->direction = side < 0.0F ? Slider::Direction::LeftToRight : Slider::Direction::RightToLeft;
    bar->emojiImage = Picture(object, "emoji/tears_of_joy", At::Center(195.0F * side, 6.0F).Size(112.0F))->Object();
    bar->nameText = Title(object, name, At::Center(-35.0F * side, 62.0F).Size(320.0F, 66.0F), 52.0F);

    object->SetActive(false);
    return bar;
}

Ref<Text> AddCounter(Node meter, float side, Color color) {
    const auto tile = Tile(meter, At::Center(440.0F * side).Size(150.0F, 96.0F), color);
    return Title(tile, "0", At::Fill(8.0F), 60.0F);
}

Ref<FunnyBarUI> AddLaughMeter(MemeCardMiniGameUI& screen, Node framed) {
    constexpr Vec2 BarSize{760.0F, BarHeight};

    // Both forms move as one.
    const auto meters = Group(framed, "Laugh meters", At::Center(0.0F, MeterY).Size(0.0F));
    const auto object = Group(meters, "Laugh meter", At::Center());
    const auto meter = object->Add<FunnyBarUI>();
    PopIn(object);

    ProgressBar(object, At::Center().Size(BarSize), OpponentColor)->SetValue(1.0F);
    meter->slider = ProgressBar(object, At::Center().Size(BarSize), PlayerColor);
    meter->slider->Object()->Get<Image>()->SetEnabled(false);

    meter->playerPointText = AddCounter(object, -1.0F, PlayerColor);
    meter->opponentPoint = AddCounter(object, 1.0F, OpponentColor);
    AlignLeft(Title(object, Term("CardRound/You"), At::Center(-200.0F, 62.0F).Size(300.0F, 66.0F), 52.0F));
    screen.opponentNameText = AlignRight(Title(object, "", At::Center(200.0F, 62.0F).Size(300.0F, 66.0F), 52.0F));

    const auto handle = Group(meter->slider, "Handle", At::Center().Size(0.0F));
    meter->slider->handleRect = RectOf(*handle);
    meter->goingLeft = Icon(handle, "left", At::Center(-90.0F).Size(70.0F));
    meter->goingRight = Icon(handle, "right", At::Center(90.0F).Size(70.0F));
    meter->emoji = Picture(handle, "emoji/tears_of_joy", At::Center().Size(112.0F))->Object();

    meter->playerOldFunnyBar = AddOldBar(meters, -1.0F, Term("CardRound/You"), PlayerColor);
    meter->opponentOldFunnyBar = AddOldBar(meters, 1.0F, "", OpponentColor);
    return meter;
}

/// The rarity's name in its colour, over a band that says whose card it was.
Ref<CanvasGroup> AddCheer(SceneObject& screen, const Words& words, Color color, float lean) {
    // Over the crowd, clear of the two played cards below it even at its largest.
    const auto place = AddZoomedPlace(screen, "Cheer", At::Center(0.0F, 100.0F).Size(900.0F, 330.0F));
    const auto cheer = Group(place, "Cheer", At::Fill());
    cheer->SetLocalScale(0.8F);
    Picture(cheer, "card_round/cheer", At::Fill(), color);
    Title(cheer, words, At::Center(0.0F, 30.0F).Size(660.0F, 150.0F), 130.0F);

    const auto side = cheer->Add<CardCheer>();
    side->band = Tile(cheer, At::Center(0.0F, -95.0F).Size(560.0F, 92.0F), PlayerColor);
    side->sideText = Title(side->band, "", At::Fill(20.0F, 8.0F, 20.0F, 8.0F), 58.0F);
    side->playerColor = PlayerColor;
    side->opponentColor = OpponentColor;
    side->lean = lean;
    return cheer->Add<CanvasGroup>();
}

/// The pieces that stay with the question, which rides on the camera: they keep their place on a wider screen and rise
/// with the crowd on a taller one. Those that belong to something else in the room go in a zoomed place.
Ref<SceneObject> AddFramedPicture(SceneObject& screen) {
    return AddZoomedPicture(screen, "Framed picture", RoundFraming::TallerOnly);
}

void AddQuestionOverlay(Node screen) {
    const auto overlay = Group(screen, "Question overlay")->Add<UI::QuestionUI>();
    overlay->insidePanel = Panel(overlay, At::Center(0.0F, 470.0F).Size(820.0F, 300.0F))->Object();
    overlay->questionText = Label(overlay->insidePanel, "", At::Fill(50.0F), 60.0F);
    overlay->insidePanel->SetActive(false);
}

} // namespace

void BuildCardGameScreen(SceneObject& gameplayPanel) {
    const auto root = gameplayPanel.AddChild("Meme-card game");
    MakeScreen(root);

    const auto screen = root->Add<MemeCardMiniGameUI>();
    screen->miniGameClassName = FullTypeName(typeid(MemeCardGame::MemeCardGameplayController));
    screen->gameInfoText = "CardRound/Info";
    screen->homeButton = IconButton(root, "home", At::TopLeft(100.0F, -100.0F));
    const auto framed = AddFramedPicture(*root);
    screen->funnyBarUI = AddLaughMeter(*screen, framed);
    AddQuestionOverlay(framed);

    screen->amazingText = AddCheer(*root, Term("CardRound/EpicCard"), Palette::Epic, CheerLean);
    screen->greatText = AddCheer(*root, Term("CardRound/RareCard"), Palette::Rare, CheerLean);

    // Between the banner and the hand, as low as a finger needs it, so that it covers none of the cards.
    const auto shuffle = Group(root, "Shuffle", At::Bottom(0.0F, 217.5F).Size(500.0F, 130.0F));
    screen->shuffleHandButton = RewardedButton(shuffle, Term("CardRound/Shuffle"), At::Fill());
}

} // namespace Jestrum::Scenes
