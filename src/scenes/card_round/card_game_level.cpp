#include "scenes/card_round/card_game_level.h"

#include "engine/assets/assets.h"
#include "engine/assets/model.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/core/card_round/card_controller.h"
#include "game/core/card_round/card_controller_opponent.h"
#include "game/core/card_round/deck.h"
#include "game/core/card_round/meme_card_gameplay_controller.h"
#include "game/core/card_round/question_controller.h"
#include "game/core/card_round/table_positions_manager.h"
#include "game/core/crowd/character.h"
#include "game/core/levels/prefab_name_looker.h"
#include "game/core/levels/resource_system.h"
#include "scenes/card_round/opponent_search.h"
#include "scenes/card_round/round_framing.h"
#include "scenes/card_round/table_pieces.h"
#include "scenes/cards/card_looks.h"
#include "scenes/effects.h"
#include "scenes/theme/motion.h"
#include "scenes/theme/theme.h"

namespace Jestrum::Scenes {

using namespace Engine;
using namespace Theme;
using MemeCardGame::MemeCardGameplayController;

namespace {

/// The same for every shot, so that the question, which rides on the camera, keeps its place on the screen.
constexpr float FieldOfView = 52.0F;

/// A view along +z. Much of the level is placed by where it appears in one.
struct Shot {
    Vec3 position;
    float pitch;

    Quat Rotation() const { return Euler(pitch, 0.0F, 0.0F); }

    /// The length of a canvas unit at that distance.
    static float UnitAt(float distance) {
        return 2.0F * distance * std::tan(glm::radians(FieldOfView / 2.0F)) / Canvas::ReferenceSize.y;
    }

    /// `onScreen` canvas units from the middle of the picture, `distance` in front of the camera.
    Vec3 PointAt(Vec2 onScreen, float distance) const {
        return position + Rotation() * Vec3(onScreen * UnitAt(distance), distance);
    }

    /// An object that faces the camera, `onScreen` canvas units from the middle of the picture.
    Ref<SceneObject> AddMarker(SceneObject& level, std::string name, Vec2 onScreen, float distance,
                               Quat turn = Quat()) const {
        const auto marker = level.AddChild(std::move(name));
        marker->SetLocalPosition(PointAt(onScreen, distance));
        marker->SetLocalRotation(Rotation() * turn);
        return marker;
    }

    HeldOnScreen::Shot Held() const { return {position, Rotation(), FieldOfView}; }

    Ref<VirtualCamera> AddCamera(SceneObject& level, std::string name) const {
        const auto camera = AddMarker(level, std::move(name), {}, 0.0F)->Add<VirtualCamera>();
        camera->fieldOfView = FieldOfView;
        // The hand and the played cards stand on the bottom edge of the picture, so a taller screen shows more of the
        // room above them rather than the floor under the table.
        camera->extraHeightBelow = 0.0F;
        camera->zoom = RoundFraming::Zoom;
        return camera;
    }
};

constexpr Shot GameShot{{0.0F, 9.4F, -11.2F}, 28.0F};
constexpr Shot CardsShot{{0.0F, 8.6F, -11.7F}, 27.0F};
constexpr Shot CrowdShot{{0.0F, 9.0F, -12.6F}, 23.2F};

constexpr Vec2 PlayerDeckPlace{1.95F, -1.5F};
constexpr Vec3 QuestionStackPlace{-1.3F, 0.0F, 0.6F};
constexpr float QuestionStackYaw = -8.0F;
constexpr Vec2 QuestionSize{2.2F, 0.66F};

// The question

/// The card is `width` canvas units wide in the game's shot.
Ref<QuestionCardTransforms> AddQuestionPose(SceneObject& level, Vec2 onScreen, float distance, float width,
                                            float tilt) {
    const auto marker = GameShot.AddMarker(level, "Question pose", onScreen, distance, Euler(0.0F, 0.0F, tilt));
    const auto pose = marker->Add<QuestionCardTransforms>();
    pose->cardTransform = marker->AddChild("Card");
    pose->cardTransform->SetLocalScale(width * Shot::UnitAt(distance) / QuestionSize.x);
    pose->textTransform = marker->AddChild("Text");
    return pose;
}

void AddQuestionCard(QuestionController& questions, const Ref<SceneObject>& stack) {
    const auto closed = stack->AddChild("Top", {0.0F, 0.23F, 0.0F}, {-90.0F, 180.0F, 0.0F});
    questions.cardClosedTransform = closed->Add<QuestionCardTransforms>();

    const auto object = questions.Object()->AddChild("Question card");
    object->SetPosition(closed->Position());
    object->SetRotation(closed->Rotation());

    questions.card = object->Add<QuestionCardTransforms>();
    questions.card->cardTransform = BuildModel(object, "card_round/question_card");
    questions.card->textTransform = questions.card->cardTransform->AddChild("Text", {0.0F, 0.0F, -0.025F});

    const auto canvas = WorldCanvas(questions.card->textTransform, "Canvas", {880.0F, 264.0F}, QuestionSize.x);
    canvas->sortingOrder = 2;
    questions.cardText = Title(canvas, "", At::Fill(48.0F, 34.0F, 48.0F, 32.0F), 68.0F, Palette::Ink);
    questions.cardText->EditStyle().outlineWidth = 0.0F;
    questions.cardText->EditStyle().shadowOffset = {};
    questions.cardText->EditStyle().lineHeight = 1.05F;
}

Ref<QuestionController> AddQuestions(SceneObject& level) {
    const auto questions = level.AddChild("Questions")->Add<QuestionController>();
    const PrefabNameData& content = ResourceSystem::Instance()->nameLooker->nameData;
    questions->totalQuestionCount = static_cast<int>(content.questionNameLookup.size());

    constexpr Vec2 UnravelPlace{0.0F, -290.0F};
    constexpr float UnravelDistance = 6.0F;
    questions->cardUnravelTransform = AddQuestionPose(level, UnravelPlace, UnravelDistance, 1000.0F, 3.0F);
    // Nearly as wide as the picture, so a taller screen's zoom would cut it at the sides, as it would the hand.
    questions->cardUnravelTransform->Object()->Add<HeldOnScreen>(GameShot.Held(), UnravelPlace, UnravelDistance,
                                                                 questions->cardUnravelTransform->cardTransform,
                                                                 RoundFraming::WiderOnly, RoundFraming::WiderOnly);
    constexpr Vec2 RestingPlace{0.0F, 508.0F};
    constexpr float RestingDistance = 3.0F;
    questions->cardUITransform = AddQuestionPose(level, RestingPlace, RestingDistance, 860.0F, 0.0F);
    // It rests under the laugh meter: both keep their size, and their place on a wider screen, where the zoom leaves
    // no room above the crowd; on a taller one they rise with the crowd's heads.
    questions->cardUITransform->Object()->Add<HeldOnScreen>(GameShot.Held(), RestingPlace, RestingDistance,
                                                            questions->cardUITransform->cardTransform,
                                                            RoundFraming::TallerOnly, RoundFraming::None);

    const auto stack = BuildModel(level, "card_round/question_stack");
    stack->SetLocalPosition(QuestionStackPlace);
    stack->SetLocalEuler({0.0F, QuestionStackYaw, 0.0F});
    AddQuestionCard(*questions, stack);
    return questions;
}

// The player's cards

Ref<MemeCard> BuildPlayerCard(SceneObject& root) {
    AddCardBody(root);
    return BuildCard<PlayerCard>(root);
}

/// In the hand's space, y is towards the camera and z is up the screen.
PlayerHand::Slots AddFan(SceneObject& hand, float spacing, float degrees, float drop) {
    PlayerHand::Slots slots;
    for (float side = -1.0F; Ref<SceneObject> & slot : slots) {
        const Vec3 position(spacing * side, 0.06F * side, -drop * std::abs(side));
        slot = hand.AddChild("Slot", position, CardAngles::FaceUp + Axis::Up * degrees * side);
        side += 1.0F;
    }
    return slots;
}

void AddPlayerHand(SceneObject& level, CardController& round) {
    constexpr float CardWidth = 300.0F;
    const float distance = CardSize.x / (CardWidth * Shot::UnitAt(1.0F));

    // High enough for the offer of a new hand to fit under the cards, and low enough to leave the opponent's in sight.
    constexpr Vec2 Place{0.0F, -426.0F};
    const auto rest = GameShot.AddMarker(level, "Hand's place", Place, distance, Euler(-90.0F, 0.0F, 0.0F));
    // A taller screen's zoom would cut the fan at the sides, so there the hand keeps its size and place.
    rest->Add<HeldOnScreen>(GameShot.Held(), Place, distance, rest, RoundFraming::WiderOnly, RoundFraming::WiderOnly);
    round.handShowZ = 0.0F;
    round.handHideZ = -7.0F;

    const auto object = rest->AddChild("Hand", Axis::Forward * round.handHideZ);
    round.playerHand = object->Add<PlayerHand>();
    round.playerHand->singleTapCardPositions = AddFan(*object, 1.04F, 5.0F, 0.06F);
    round.playerHand->doubleTapCardPositions = AddFan(*object, 0.88F, 9.0F, 0.1F);
    round.playerDeck = AddDeck(level, PlayerDeckPlace, 10.0F, BuildPlayerCard);
}

/// `side` is -1 for the player's card and 1 for the opponent's.
Ref<SceneObject> AddRevealPlace(SceneObject& level, float side) {
    constexpr float Distance = 10.0F;
    const Quat turn = Euler(0.0F, 0.0F, -4.0F * side) * Euler(CardAngles::FacingViewer);

    const Vec2 onScreen(245.0F * side, -470.0F);
    const auto place = CrowdShot.AddMarker(level, "Reveal", onScreen, Distance, turn);
    place->SetLocalScale(440.0F * Shot::UnitAt(Distance));
    // Side by side the two fill the design's width, so a taller screen's zoom would cut them at the sides: there they
    // keep their size and place, as the hand does.
    place->Add<HeldOnScreen>(CrowdShot.Held(), onScreen, Distance, place, RoundFraming::WiderOnly,
                             RoundFraming::WiderOnly);
    return place;
}

// Reactions

/// Above the card's place, and moving with it, but upright and of the level's scale.
CardController::Emojis AddEmojis(SceneObject& card, std::initializer_list<const char*> names, bool isFunny) {
    const auto object = card.AddChild("Emojis");
    object->SetPosition(card.Position() + Vec3(0.0F, 0.7F, 0.5F));
    object->SetRotation(Quat());
    object->SetLocalScale(1.0F / card.LocalScale().x);

    CardController::Emojis emojis;
    for (const char* name : names) {
        emojis.push_back(Effects::Add(object, {.duration = 2.4F,
                                               .burst = 1,
                                               .rate = isFunny ? 1.6F : 0.9F,
                                               .shapeSize = {1.6F, 0.2F, 0.0F},
                                               .spread = isFunny ? 34.0F : 14.0F,
                                               .lifetime = {1.1F, 1.5F},
                                               .speed = isFunny ? ParticleRange{3.0F, 4.0F} : ParticleRange{2.1F, 2.5F},
                                               .size = {0.4F, 0.62F},
                                               .gravity = isFunny ? 4.2F : 1.8F,
                                               .sprite = Assets::LoadSprite(std::string("emoji/") + name)}));
    }
    return emojis;
}

Template<ParticleSystem> Explosion(Color color, int starCount) {
    return [=](SceneObject& root) {
        // From behind the card, so that its picture stays clear.
        const auto burst = root.AddChild("Burst", {0.0F, -0.3F, 0.9F});
        burst->SetLocalScale(3.6F);

        ParticleSettings confetti = Effects::ConfettiBurst();
        confetti.playOnEnable = true;
        confetti.burst = starCount;
        Effects::Add(burst, confetti);

        ParticleSettings stars = Effects::StarBurst();
        stars.playOnEnable = true;
        stars.burst = starCount;
        stars.palette.push_back(color);
        return Effects::Add(burst, stars);
    };
}

void AddReactions(CardController& round) {
    const auto funny = {"tears_of_joy", "laughing", "rolling"};
    const auto sad = {"bored", "sleepy", "sad"};
    round.playerFunnyEmojis = AddEmojis(*round.playerCardRevealTransform, funny, true);
    round.playerSadEmojis = AddEmojis(*round.playerCardRevealTransform, sad, false);
    round.opponentFunnyEmojis = AddEmojis(*round.opponentCardRevealTransform, funny, true);
    round.opponentSadEmojis = AddEmojis(*round.opponentCardRevealTransform, sad, false);

    round.rareExplosionPrefab = Explosion(Palette::Rare, 20);
    round.epicExplosionPrefab = Explosion(Palette::Epic, 44);
}

/// Says what to do while the first question of a level waits for a card; by the second, the player knows.
void AddPlayPrompt(SceneObject& level, const Ref<CardController>& round) {
    const auto screen = level.AddChild("Prompt");
    MakeScreen(screen);
    // Just above the hand.
    const auto plate =
        Plate(AddZoomedPlace(*screen, "Prompt", At::Bottom(0.0F, 810.0F).Size(780.0F, 110.0F)), At::Fill());
    Title(plate, Term("CardRound/Info"), At::Fill(40.0F, 12.0F, 40.0F, 10.0F), 60.0F);
    PopIn(plate);
    ShowWhile(plate, [round] { return round->IsWaitingForPlay() && round->CurrentRound() == 1; });
}

Ref<CardController> AddRound(SceneObject& level) {
    const auto round = level.AddChild("Round")->Add<CardController>();
    AddPlayerHand(level, *round);
    round->playerCardRevealTransform = AddRevealPlace(level, -1.0F);
    round->opponentCardRevealTransform = AddRevealPlace(level, 1.0F);
    AddReactions(*round);
    AddPlayPrompt(level, round);

    round->cardCollectTransform = level.AddChild("Pile", {0.0F, 0.09F, -0.7F});
    round->sweepers = AddSweeperArms(level);
    AddTableCollider(level);
    return round;
}

void MarkDeckPlaces(SceneObject& level, const MemeCardGameplayController& game) {
    const OpponentCharacter& opponent = *game.searchingVersusScreen->opponents.front();

    const auto places = level.Add<TablePositionsManager>();
    places->opponentDeckPosition = opponent.opponentCardController->opponentDeck->Object()->Parent();
    places->playerDeckPosition = game.cardController->playerDeck->Object()->Parent();
    places->questionDeckPosition = game.questionController->cardClosedTransform->Object()->Parent();
}

void Dress(SceneObject& level, const CardGameSetting& setting) {
    BuildModel(level, setting.dressingModel);
    static_cast<LightSettings&>(*level.AddChild("Light", setting.lightPlace, setting.lightAngles)->Add<Light>()) =
        setting.light;
}

} // namespace

Template<BaseMiniGameplayController> CardGameLevel(const CardGameSetting& setting) {
    return [setting](SceneObject& level) {
        Dress(level, setting);

        const auto game = level.Add<MemeCardGameplayController>();
        game->startCamera = GameShot.AddCamera(level, "Game camera");
        game->cardsCamera = CardsShot.AddCamera(level, "Cards camera");
        game->crowdCamera = CrowdShot.AddCamera(level, "Crowd camera");
        game->searchingVersusScreen = AddOpponentSearch(level);

        game->cardController = AddRound(level);
        game->questionController = AddQuestions(level);
        game->cardController->questionController = game->questionController;
        game->questionController->cardController = game->cardController;
        MarkDeckPlaces(level, *game);
        return game;
    };
}

} // namespace Jestrum::Scenes
