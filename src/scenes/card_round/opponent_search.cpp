/*
 * Adds an opponent search to a level: a full-screen picture of rivals and two sets of opponents
 * seated at the table. AddOpponentSearch is the way in. It builds the screen once, then makes an
 * avatar and an opponent for each number in both sets and stores them on the screen. The screen
 * and the opponents start switched off, and an opponent's model waits until its object is first
 * switched on.
 */
#include "scenes/card_round/opponent_search.h"

#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "game/core/card_round/card_controller_opponent.h"
#include "game/core/crowd/character.h"
#include "scenes/card_round/table_pieces.h"
#include "scenes/cards/card_looks.h"
#include "scenes/crowd.h"
#include "scenes/theme/stage.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;
using Versus::SearchingVersusScreen;

namespace {

// Shared by both sets, so two opponents switched on at once would stand inside each other.
constexpr Vec3 OpponentSeat{0.0F, 0.0F, 4.6F};
constexpr Vec3 FacingThePlayer{0.0F, 180.0F, 0.0F};

/// Builds its object's looks when that is first switched on: of a level's twelve opponents, only one is ever seen.
class LateLooks : public Component {
public:
    // `build` must not be empty, as OnCreate calls it unchecked.
    explicit LateLooks(std::function<void()> build) : _build(std::move(build)) {}

private:
    void OnCreate() override { _build(); }

    std::function<void()> _build;
};

Ref<MemeCard> BuildOpponentCard(SceneObject& root) {
    AddCardBody(root);
    return BuildCard<MemeCard>(root);
}

/// A fan in front of the figure's chest, low enough to leave the face free.
Ref<CardControllerOpponent> AddOpponentHand(SceneObject& figure) {
    const auto object = figure.AddChild("Hand", {0.0F, 0.45F, 1.75F}, {-32.0F, 0.0F, 0.0F});
    object->SetLocalScale(0.66F);
    for (const float side : {-1.0F, 0.0F, 1.0F}) {
        // The outer cards sit 0.1 lower, and the z steps of 0.06 keep overlapping cards out of one
        // plane: the left slot is at (-0.62, -0.1, -0.06).
        const auto slot = object->AddChild("Slot", {0.62F * side, -0.1F * std::abs(side), 0.06F * side});
        // The right-hand turn applies first: the card faces the viewer, then leans by 16 degrees,
        // outwards on either side.
        slot->SetLocalRotation(Euler(0.0F, 0.0F, -16.0F * side) * Euler(CardAngles::FacingViewer));
    }

    const auto hand = object->Add<CardControllerOpponent>();
    // Hung on the figure rather than the hand, so the hand's tilt and 0.66 scale don't reach it.
    // The figure is turned by 180 degrees, so x = -1.95 here is 1.95 in the level, the player's
    // deck's side.
    hand->opponentDeck = AddDeck(figure, {-1.95F, 3.7F}, 170.0F, BuildOpponentCard);
    return hand;
}

Ref<OpponentCharacter> AddOpponent(SceneObject& level, const std::string& name) {
    const auto object = level.AddChild(name, OpponentSeat, FacingThePlayer);
    // Must come before LateLooks is added, or the model would be built at once.
    object->SetActive(false);

    const auto figure = object->Add<OpponentCharacter>();
    figure->dropEase = FigureDrop;
    figure->opponentCardController = AddOpponentHand(*object);
    // Captures by value, as it runs long after this function has returned. Until then
    // `skinnedMeshRenderer` is not set.
    object->Add<LateLooks>(
        [figure, name] { figure->skinnedMeshRenderer = AddModel(figure->Object(), "figures/" + name); });
    return figure;
}

/// A picture on a round plate, which is its child so that the two grow together.
Ref<Image> AddAvatar(Node parent, std::string_view picture, const Place& place, Color rim) {
    const auto avatar = Picture(parent, picture, place);
    // A negative margin makes the ring overhang the picture: 15.4 units a side on one 220 wide.
    Picture(avatar, "card_round/avatar_ring", At::Fill(-RectOf(*avatar)->Size().x * 0.07F), rim);
    return avatar;
}

void AddRoulette(SearchingVersusScreen& screen) {
    const Node root = screen.Object();
    MakeScreen(root, Layer::Notice);
    Backdrop(root);
    Rays(root, At::Center(0.0F, 0.0F).Size(2000.0F), Palette::White.WithAlpha(0.5F));
    Audience(root, 3);

    const auto rivals = Group(root, "Rivals", At::Center(0.0F, 410.0F));
    PopIn(rivals);
    screen.imageLeft = AddAvatar(rivals, "avatars/opponent_a_6", At::Center(-370.0F).Size(220.0F), Palette::Paper);
    screen.imageRight = AddAvatar(rivals, "avatars/opponent_a_2", At::Center(370.0F).Size(220.0F), Palette::Paper);
    screen.imageCenter = AddAvatar(rivals, "avatars/opponent_a_1", At::Center().Size(350.0F), Palette::Fail);

    const auto caption = Title(root, Term("CardRound/Searching"), At::Center(0.0F, 710.0F).Size(960.0F, 120.0F), 76.0F);
    Pulse(caption);
    screen.searchingText = caption->Object();

    const auto versus = Group(root, "Versus", At::Center(0.0F, -40.0F));
    PopIn(versus, 0.1F);
    Sway(Picture(versus, "ui/badge_rare", At::Center().Size(290.0F)), 8.0F);
    Title(versus, Term("CardRound/Versus"), At::Center().Size(220.0F, 170.0F).Tilt(6.0F), 130.0F);

    const auto player = Group(root, "Player", At::Center(0.0F, -430.0F));
    PopIn(player, 0.2F);
    AddAvatar(player, "card_round/player", At::Center().Size(350.0F), Palette::Go);
    Ribbon(player, Term("CardRound/You"), At::Center(0.0F, -220.0F).Size(440.0F, 140.0F), Hue::Green);
}

} // namespace

Ref<SearchingVersusScreen> AddOpponentSearch(SceneObject& level) {
    const auto screen = level.AddChild("Opponent search")->Add<SearchingVersusScreen>();
    AddRoulette(*screen);
    screen->Object()->SetActive(false);

    // Numbers start at 1 as in the asset names, so `opponent_a_1` is at index 0. An avatar and its
    // opponent share an index. MarkDeckPlaces reads the first opponent, so a set can't be empty.
    for (int number = 1; number <= FiguresInASet; ++number) {
        const std::string name = fmt::format("opponent_a_{}", number);
        screen->avatars.push_back(Assets::LoadSprite("avatars/" + name));
        screen->opponents.push_back(AddOpponent(level, name));

        const std::string newName = fmt::format("opponent_b_{}", number);
        screen->newAvatars.push_back(Assets::LoadSprite("avatars/" + newName));
        screen->newOpponents.push_back(AddOpponent(level, newName));
    }
    return screen;
}

} // namespace Jestrum::Scenes
