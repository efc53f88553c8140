/*
 * Declares a component that is its own prize data: it inherits the fields of the prize and draws
 * itself from them in OnCreate. The text, the images and the sprites must be set by then. The base
 * is public, so the fields can be written from outside, but the pictures follow such a change only
 * after another call of InitializePiece.
 */
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/wheel/wheel_prize.h"

namespace Jestrum::WheelOfFortune {

/// One piece of a wheel. It picks its picture and its background by the worth of its prize.
class WheelPiece : public Engine::Component, public WheelPrize {
public:
    Engine::Ref<Engine::Text> amountText;
    Engine::Ref<Engine::Image> prizeImage;
    // For coins the amount picks among these three: below 250, from 250, and from 500.
    Engine::SpriteHandle coinSprite;
    Engine::SpriteHandle multipleCoinSprite;
    Engine::SpriteHandle lotsOfCoinSprite;
    Engine::SpriteHandle commonCardSprite;
    Engine::SpriteHandle rareCardSprite;
    Engine::SpriteHandle epicCardSprite;
    // Double and triple pictures serve prizes of two and three cards; the rarity then picks within
    // the set.
    Engine::SpriteHandle doubleCommonCardSprite;
    Engine::SpriteHandle doubleRareCardSprite;
    Engine::SpriteHandle doubleEpicCardSprite;
    Engine::SpriteHandle tripleCommonCardSprite;
    Engine::SpriteHandle tripleRareCardSprite;
    Engine::SpriteHandle tripleEpicCardSprite;

    Engine::Ref<Engine::Image> wheelPieceImage;
    Engine::SpriteHandle wheelPieceImageCommon;
    Engine::SpriteHandle wheelPieceImageRare;
    Engine::SpriteHandle wheelPieceImageEpic;

    WheelPieceType Type() const { return type; }
    int ChanceMultiplier() const { return chanceMultiplier; }
    int AddAmount() const { return addAmount; }
    // Qualified, as the property bears the name of its type.
    Jestrum::WheelOfFortune::CardRarity CardRarity() const { return cardRarity; }
    int CardAmount() const { return cardAmount; }

    void InitializePiece();

private:
    void OnCreate() override { InitializePiece(); }

    void InitMoneyPiece();
    void InitCardPiece();
    void ShowBackground(Jestrum::WheelOfFortune::CardRarity worth);
};

} // namespace Jestrum::WheelOfFortune
