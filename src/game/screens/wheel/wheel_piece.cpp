/*
 * Turns the prize that a piece inherits into what the player sees: a picture, a background and a
 * number. The kind of prize picks one of two paths, and both end in the same choice among three
 * sprites by rank. A card brings its rank with it, while coins get theirs from the amount.
 */
#include "game/screens/wheel/wheel_piece.h"

#include "engine/core/log.h"

namespace Jestrum::WheelOfFortune {
namespace {

using Engine::SpriteHandle;

constexpr int ManyCoins = 250;
constexpr int LotsOfCoins = 500;

const SpriteHandle& ByRarity(CardRarity rarity, const SpriteHandle& common, const SpriteHandle& rare,
                             const SpriteHandle& epic) {
    switch (rarity) {
    case CardRarity::Common: return common;
    case CardRarity::Rare: return rare;
    case CardRarity::Epic: return epic;
    }
    // Reached only by a number cast to the enum that is none of its three names.
    throw Engine::ArgumentOutOfRangeError("cardRarity", rarity);
}

// Ranks coins on the scale of the cards, so that both kinds of prize share the backgrounds. A
// limit counts as reached: 249 is common, 250 and 499 are rare, 500 is epic.
CardRarity WorthOf(int coins) {
    if (coins >= LotsOfCoins) {
        return CardRarity::Epic;
    }
    return coins >= ManyCoins ? CardRarity::Rare : CardRarity::Common;
}

} // namespace

void WheelPiece::InitializePiece() {
    switch (type) {
    case WheelPieceType::Coin: return InitMoneyPiece();
    case WheelPieceType::Card: return InitCardPiece();
    }
    throw Engine::ArgumentOutOfRangeError("type", type);
}

void WheelPiece::InitMoneyPiece() {
    prizeImage->SetSprite(ByRarity(WorthOf(addAmount), coinSprite, multipleCoinSprite, lotsOfCoinSprite));
    ShowBackground(WorthOf(addAmount));
    amountText->SetText(std::to_string(addAmount));
}

void WheelPiece::InitCardPiece() {
    if (cardAmount == 1) {
        prizeImage->SetSprite(ByRarity(cardRarity, commonCardSprite, rareCardSprite, epicCardSprite));
    } else if (cardAmount == 2) {
        prizeImage->SetSprite(ByRarity(cardRarity, doubleCommonCardSprite, doubleRareCardSprite, doubleEpicCardSprite));
    } else if (cardAmount == 3) {
        prizeImage->SetSprite(ByRarity(cardRarity, tripleCommonCardSprite, tripleRareCardSprite, tripleEpicCardSprite));
    }

    ShowBackground(cardRarity);
    amountText->SetText(fmt::format("x{0}", cardAmount));
}

void WheelPiece::ShowBackground(Jestrum::WheelOfFortune::CardRarity worth) {
    wheelPieceImage->SetSprite(ByRarity(worth, wheelPieceImageCommon, wheelPieceImageRare, wheelPieceImageEpic));
}

} // namespace Jestrum::WheelOfFortune
