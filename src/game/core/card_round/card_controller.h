#pragma once

#include "engine/core/event.h"
#include "game/core/card_round/player_card.h"
#include "game/core/card_round/table_cards.h"

namespace Engine {
class ParticleSystem;
}

namespace Jestrum {

namespace CardTradeMiniGame {
class SweeperArms;
}

class CameraController;
class CardControllerOpponent;
class CharacterController;
class Deck;
class QuestionController;

/// One meme-card game. Each turn the player answers the question with one of three cards, the opponent answers with
/// one of its own, and the crowd laughs at both; the higher total after the last turn wins.
///
/// The game's cards are one shuffled list: the player's hands come from its start, three to a turn, and the opponent's
/// cards from its end. A short list wraps round.
class CardController : public Engine::Component {
public:
    using Emojis = std::vector<Engine::Ref<Engine::ParticleSystem>>;

    static constexpr float PlayerCardMoveToTableDuration = 0.75F;
    static constexpr float PlayerCardReactionDuration = 4.5F;
    static constexpr float OpponentCardMoveToTableDuration = 0.75F;
    static constexpr float OpponentCardReactionDuration = 4.5F;
    static constexpr float CardDrawDuration = 1.0F;
    static constexpr float WaitBeforeBarFillDuration = 0.5F;
    static constexpr float BarFillDuration = 1.5F;

    Engine::Ref<QuestionController> questionController;
    Engine::Ref<CardTradeMiniGame::SweeperArms> sweepers;
    Engine::Ref<PlayerHand> playerHand;
    Engine::Ref<Deck> playerDeck;
    /// A played card takes the pose and the scale of its side's marker.
    Engine::Ref<Engine::SceneObject> playerCardRevealTransform;
    Engine::Ref<Engine::SceneObject> opponentCardRevealTransform;
    /// The bottom of the trade variant's pile.
    Engine::Ref<Engine::SceneObject> cardCollectTransform;
    float handShowZ = 0.0F;
    float handHideZ = 0.0F;
    float showHandDuration = 0.75F;

    Engine::Template<Engine::ParticleSystem> epicExplosionPrefab;
    Engine::Template<Engine::ParticleSystem> rareExplosionPrefab;
    /// A play is reported when the hand's best and worst card are at least this far apart.
    float obviousHandThreshold = 12.0F;
    Emojis playerSadEmojis;
    Emojis playerFunnyEmojis;
    Emojis opponentSadEmojis;
    Emojis opponentFunnyEmojis;

    Engine::Event<bool /*isWin*/> OnCardGameFinished;

    void SetInitialCardIds(std::vector<int> ids) { _firstLevelArray = std::move(ids); }
    /// The very first level is played with the initial cards instead, and so is one without any cards.
    void SetAvailableCards(const std::vector<int>& ids);
    void SetCameraController(const Engine::Ref<CameraController>& cameras) { _cameraController = cameras; }
    void SetOpponentCardController(const Engine::Ref<CardControllerOpponent>& hand) { _cardControllerOpponent = hand; }
    void SetCharacterController(const Engine::Ref<CharacterController>& crowd) { _characterController = crowd; }
    /// Decides whether this game is the trade variant, in which the winner takes the opponent's played cards.
    void SetAbValue();

    void DrawInitialCards();
    void ShowPlayerHand(bool show);
    void SelectCard(PlayerCard& card);
    /// Starts a turn, unless one is running. A card played while the hand is still being dealt is played once the
    /// deal is done, so that the deal and the turn do not both fill the hand.
    void PlayCard(PlayerCard& card);
    /// Replaces the hand with cards of the collection, the rarest that it has.
    void ShufflePlayerHand();
    /// Abandons the game.
    void ResetMinigame();
    /// Moves the stored question position past this game's questions, once a game: a won game of the trade variant
    /// does so as the sweep begins, in the write that counts the level, and its result only finds it done.
    void CountQuestionsPlayed();
    void InternetConnectionChanged(bool hasConnection);

    void PlayFunnyEmojiPlayer() { PlayAll(playerFunnyEmojis); }
    void PlaySadEmojiPlayer() { PlayAll(playerSadEmojis); }
    void PlayFunnyEmojiOpponent() { PlayAll(opponentFunnyEmojis); }
    void PlaySadEmojiOpponent() { PlayAll(opponentSadEmojis); }

    /// The hand is up and one of its cards can be played.
    bool IsWaitingForPlay() const { return !_isDealing && !_isTurnRunning && _isShuffleOn; }
    const std::vector<Engine::Ref<PlayerCard>>& PlayerCards() const { return _playerCards; }
    int CurrentRound() const { return _currentRound; }
    /// From the judging of the opponent's card to that of the player's next one.
    bool IsOpponentCardJudged() const { return _isOpponentCardJudged; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    // The hand
    MemeCardHandle& CardAt(int position);
    CardList TakeNextHand();
    Engine::Routine DealOpeningHand();
    Engine::Routine DealHand(CardList hand);
    void DrawPlayerCard(Engine::Vec3 restPosition, Engine::Quat restRotation, const MemeCardHandle& properties);
    void ChangeCards();
    void SetHandClickable(bool isClickable);
    CardList ChooseBetterHand();
    Engine::Routine OfferShuffleAfterAWhile();

    // A turn
    void StartTurn(Engine::Ref<PlayerCard> card);
    Engine::Routine PlayTurn(Engine::Ref<PlayerCard> card);
    void MoveCardToTable(PlayerCard& card);
    void JudgePlayerCard();
    void PlayOpponentCard();
    /// Stores the game as won in the frame in which the last turn's points decide it.
    void WinAhead();
    void JudgeOpponentCard();
    Engine::Routine ClearTable();
    Engine::Routine FinishRound();
    Engine::Routine SweepTable();
    void ShowCardsEarnedFinished();
    void FinishGame();
    void ResetScore();

    // What the room makes of a card
    void SetPlayerFill();
    void SetOpponentCardAndFill();
    void PlayerFillReaction() { FillReaction(_playerFill, false); }
    void OpponentFillReaction() { FillReaction(_opponentFill, true); }
    void PlayCardPopUp(const MemeCard& card);
    void OpponentCardPopUp();
    void FillReaction(int points, bool isOpponent);
    static void PlayAll(const Emojis& emojis);
    void SendCardAccuracyEvent(const PlayerCard& playedCard) const;

    std::vector<int> _firstLevelArray;
    Engine::Ref<CharacterController> _characterController;
    Engine::Ref<CardControllerOpponent> _cardControllerOpponent;
    Engine::Ref<CameraController> _cameraController;
    PlayerHand::Slots _cardTransforms;

    CardList _memeList;
    /// The position in the list of the player's next card.
    int _cardNumber = 0;
    /// The position of the opponent's next card, counted from the end; 1 is the last.
    int _opponentCardNumber = 0;

    std::vector<Engine::Ref<PlayerCard>> _playerCards;
    Engine::Ref<PlayerCard> _currentSelectedCard;
    Engine::Ref<PlayerCard> _playedCard;
    /// Whether the hand's cards take taps; a card drawn into the hand takes it over.
    bool _isHandClickable = true;
    bool _isDealing = false;
    /// From a play to the next question, and whenever no game is dealt: before the first deal, after the last turn and
    /// after a reset.
    bool _isTurnRunning = true;
    /// A card played during a deal, waiting for the deal to end.
    Engine::Ref<PlayerCard> _pendingPlay;
    /// The hand is up and the player has not chosen yet.
    bool _isShuffleOn = false;

    int _playerFill = 0;
    int _opponentFill = 0;
    int _playerTotalFill = 0;
    int _opponentTotalFill = 0;
    int _currentRound = 1;
    bool _isOpponentCardJudged = false;
    bool _areQuestionsCounted = false;

    bool _isTradeAb = false;
    /// What a won game of the trade variant has given, for the sweep and the cards' panel to show.
    std::vector<int> _wonCards;
    Engine::Vec3 _cardCollectPosition;
    CardPile _pile;
};

} // namespace Jestrum
