/*
 * Offers the playtest bot the moves that make sense in the level being played, each with a weight
 * and a place on the screen. AddLevelMoves tries the level types in turn, and AddMovesIfPlaying
 * passes the active game to the AddMovesIn overload for its type. The overloads read the game's
 * state and add taps or strokes to the Moves, but change nothing in the game itself. Unwise moves
 * mostly keep a small weight instead of being left out.
 */
#include "moves.h"

#include "game/core/card_round/card_controller.h"
#include "game/core/card_round/meme_card_gameplay_controller.h"
#include "game/core/card_round/player_card.h"
#include "game/core/card_round/question_controller.h"
#include "game/core/card_round/round_scoring.h"
#include "game/core/data/global_save_data.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/minigames/card_memory/card_memory_gameplay_controller.h"
#include "game/minigames/card_scratch/card_scratch_manager.h"
#include "game/minigames/card_scratch/card_scratch_object.h"
#include "game/minigames/card_trade/card_trade_gameplay_controller.h"
#include "game/minigames/match/match_game_controller.h"
#include "game/minigames/pack_selection/pack_selection_game.h"

#include "engine/render/camera.h"

namespace Playtest {

using namespace Engine;
using namespace Jestrum;

namespace {

// The usual weights of a move; many others are multiples of these.
constexpr float Good = 6.0F;
constexpr float Poor = 1.0F;

void AddMovesIn(Moves& moves, const MemeCardGame::MemeCardGameplayController& game) {
    if (!game.cardController->IsWaitingForPlay()) {
        return;
    }
    const auto fit = [&](const Ref<PlayerCard>& card) {
        return RoundScoring::CheckIfSharedType(card->GetCardTypeLookUp(), game.questionController->GetQuestionTypes());
    };
    const auto& hand = game.cardController->PlayerCards();
    // The hand must not be empty here, as std::ranges::max needs at least one element. Among
    // equally good cards the first one wins.
    const Ref<PlayerCard> best = std::ranges::max(hand, {}, fit);
    for (const Ref<PlayerCard>& card : hand) {
        // Slow enough to be offered a new hand now and then.
        moves.AddTap("play card", card == best || card->isSelected ? 0.6F : 0.1F, PointOf(*card));
    }
}

// WeighTrade fills these by position, so their order must stay: throw, more, accept.
struct TradeWeights {
    float throwCard = Poor;
    float more = Poor;
    float accept = Poor;
};

/// The bot trades in three tempers by turns. Greed empties the rival's hand, and stubbornness ends in a deadlock.
TradeWeights WeighTrade(const CardTradeMiniGame::TradeHandler& referee) {
    constexpr float Eager = 5.0F * Good;
    const CardTradeMiniGame::TradeOpponentController& rival = *referee.opponentHand;
    const bool wouldAdd = referee.CurrentValue() <= rival.addMax;
    const bool wouldAccept = referee.CurrentValue() <= rival.acceptMax - rival.acceptRandomness;
    const bool hasThrown = referee.CurrentValue() < 99.0F;

    // The level count picks the temper, so 7 % 3 = 1 is the stubborn one. Case 0 asks for more at
    // weight 30 while the rival would add, otherwise throws, and leans to accepting once the rival
    // has no card. Case 1 is keen to throw until something counts as thrown, then mostly asks for
    // more. The last case throws until the rival would accept, then accepts.
    switch (GlobalSaveData::realLevelCount % 3) {
    case 0: return {wouldAdd ? Poor : Eager, wouldAdd ? Eager : Poor, rival.HasCard() ? Poor : Good};
    case 1: return {hasThrown ? 2.0F * Poor : Eager, Good, Poor};
    default: return {wouldAccept ? Poor : Good, Poor, wouldAccept ? Good : Poor};
    }
}

void AddMovesIn(Moves& moves, const CardTradeMiniGame::CardTradeGameplayController& game) {
    const CardTradeMiniGame::TradeHandler& referee = *game.tradeHandler;
    if (!referee.IsPlayerTurn()) {
        return;
    }
    const TradeWeights weights = WeighTrade(referee);
    const bool hasCard = referee.playerHand->HasCard();
    // back() needs a card in the hand, so the throw is offered just when there is one.
    if (hasCard) {
        const Vec2 card = PointOf(*referee.playerHand->MyHand().back());
        moves.AddStroke("throw", moves.WayOn(weights.throwCard), {card, PointOf(*referee.table)}, 12);
    }
    const auto& buttons = *referee.playerHand->arm->buttonController;
    moves.AddTap("accept", weights.accept, PointOf(*buttons.acceptButton));
    moves.AddTap("more", weights.more, PointOf(*buttons.moreButton));
    // With nothing left to throw, haggling could go on for ever.
    moves.AddTap("cancel", hasCard ? 0.1F : moves.WayOn(std::max(weights.more / 2.0F, Good)),
                 PointOf(*buttons.clearButton));
}

void AddMovesIn(Moves& moves, const CardMemoryMiniGame::CardMemoryGameplayController& game) {
    if (!game.memoryHandler->IsInputActive()) {
        return;
    }
    const auto& cards = game.memoryHandler->Cards();
    // The card that already lies open, if there is one; otherwise `open` is the end of the list
    // and no card counts as a partner.
    const auto open =
        std::ranges::find_if(cards, [](const auto& card) { return card->IsTouchable() && card->IsOpen(); });
    for (const auto& card : cards) {
        if (card->IsTouchable()) {
            // The end has to be ruled out before `open` is read. The open card shares its own ID,
            // so it is ruled out as well.
            const bool isPartner = open != cards.end() && card != *open && card->ID() == (*open)->ID();
            moves.AddTap(isPartner ? "find partner" : "turn card", isPartner ? 3.0F * Good : Poor, PointOf(*card));
        }
    }
}

void AddMovesIn(Moves& moves, const MatchGame::MatchGameController& game) {
    // Offers each pair of pieces that are both still without a link. In an inactive game the loop
    // does not start.
    for (std::size_t meme = 0; game.IsActive() && meme < game.memeObjects.size(); ++meme) {
        for (std::size_t emoji = 0; emoji < game.emojiObjects.size(); ++emoji) {
            if (!game.memeObjects[meme]->hasLink && !game.emojiObjects[emoji]->hasLink) {
                const Vec2 from = PointOf(*game.memeObjects[meme]);
                const Vec2 to = PointOf(*game.emojiObjects[emoji]);
                // correctOrder gives the index of the right emoji for a meme. cmp_equal compares
                // it with the unsigned index without a sign conversion.
                const bool isRight = std::cmp_equal(game.CurrentLevel().correctOrder[meme], emoji);
                // Through the gap between the columns, where the finger crosses no other piece.
                const float middle = (from.x + to.x) / 2.0F;
                // The right link has just twice the weight of a wrong one. With four free memes
                // and four free emojis, and one right emoji to each meme, that is 8 against 12 in
                // total, so wrong answers get played too.
                moves.AddStroke("link", isRight ? 2.0F * Poor : Poor, {from, {middle, from.y}, {middle, to.y}, to}, 5);
            }
        }
    }
}

// Returns eight screen points that cross the card from side to side while they move along its z
// axis, from (-0.4, -0.55) to (0.4, 0.55) in the card's own space.
std::vector<Vec2> ZigZagOver(const SceneObject& card) {
    constexpr int Lines = 7;
    std::vector<Vec2> points;
    for (int line = 0; line <= Lines; ++line) {
        // The cast keeps the division from being one of integers, which would give 0 for all lines
        // but the last.
        const Vec3 edge(line % 2 == 0 ? -0.4F : 0.4F, 0.0F, std::lerp(-0.55F, 0.55F, static_cast<float>(line) / Lines));
        points.emplace_back(Camera::Main()->WorldToScreenPoint(card.TransformPoint(edge)));
    }
    return points;
}

void AddMovesIn(Moves& moves, const CardScratchGame::CardScratchManager& game) {
    for (const auto& card : Scene::FindAll<CardScratchGame::CardScratchObject>()) {
        if (game.IsPicking() && card->CanBeSelected()) {
            // A low weight makes it unlikely that a selected card is tapped again.
            moves.AddTap("pick", card->isSelected ? 0.1F : Poor, PointOf(*card));
        } else if (game.isScratchStarted && card->IsBeingScratched()) {
            std::vector<Vec2> path = ZigZagOver(*card->Object());
            // One random shift for the whole path keeps its shape, while repeated strokes run over
            // slightly different parts of the card.
            const Vec2 wobble = moves.Random().InsideUnitCircle() * OnScreen(0.02F, 0.02F);
            for (Vec2& point : path) {
                point += wobble;
            }
            moves.AddStroke("scratch", Good, path, 6);
        }
    }
}

// Does nothing if the active gameplay is of another type. A new level type needs its own
// AddMovesIn overload and a call in AddLevelMoves.
template <class Controller>
void AddMovesIfPlaying(Moves& moves) {
    if (const auto game = GameManager::Instance()->gameplayController->ActiveGameplay().As<Controller>()) {
        AddMovesIn(moves, *game);
    }
}

} // namespace

void AddLevelMoves(Moves& moves) {
    if (GameManager::Instance()->CurrentGameState() != GameState::MainGameplay) {
        return;
    }
    AddMovesIfPlaying<MemeCardGame::MemeCardGameplayController>(moves);
    AddMovesIfPlaying<CardTradeMiniGame::CardTradeGameplayController>(moves);
    AddMovesIfPlaying<CardMemoryMiniGame::CardMemoryGameplayController>(moves);
    AddMovesIfPlaying<MatchGame::MatchGameController>(moves);
    AddMovesIfPlaying<CardScratchGame::CardScratchManager>(moves);

    // Pack selection is looked up in the scene, not through the active gameplay, and the tap goes
    // to a fixed place on the screen.
    for (const auto& row : Scene::FindAll<PackSelectionGame::PackSelectionGame>()) {
        if (row->IsPicking()) {
            moves.AddTap("pick pack", Poor, OnScreen(0.5F, 0.4F));
        }
    }
}

} // namespace Playtest
