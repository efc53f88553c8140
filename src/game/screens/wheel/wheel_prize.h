#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace Jestrum::WheelOfFortune {

enum class WheelPieceType { Coin, Card };
BOOST_DESCRIBE_ENUM(WheelPieceType, Coin, Card)

enum class CardRarity { Common, Rare, Epic };
BOOST_DESCRIBE_ENUM(CardRarity, Common, Rare, Epic)

/// What a piece pays and how likely it is, as assets/wheels gives it.
struct WheelPrize {
    WheelPieceType type = WheelPieceType::Coin;
    /// Its weight in the draw; 0 or less is never drawn.
    int chanceMultiplier = 1;
    int addAmount = 0;
    CardRarity cardRarity = CardRarity::Common;
    int cardAmount = 0;
};
BOOST_DESCRIBE_STRUCT(WheelPrize, (), (type, chanceMultiplier, addAmount, cardRarity, cardAmount))

} // namespace Jestrum::WheelOfFortune
