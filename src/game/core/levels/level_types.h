#pragma once

#include <boost/describe/enum.hpp>

namespace Jestrum {

/// The level templates: the meme-card game in five settings, then the other mini-games.
enum class MiniGamePrefabType {
    CardGameRoom,
    CardGamePool,
    CardGameComedyClub,
    CardGamePark,
    CardGameParty,
    PackSelectionGame,
    CardScratchGame,
    CardTradeMiniGame,
    MatchGame,
    CardMemoryGame,
};
BOOST_DESCRIBE_ENUM(MiniGamePrefabType, CardGameRoom, CardGamePool, CardGameComedyClub, CardGamePark, CardGameParty,
                    PackSelectionGame, CardScratchGame, CardTradeMiniGame, MatchGame, CardMemoryGame)

enum class BonusLevelType { PackOpen, Scratch };
BOOST_DESCRIBE_ENUM(BonusLevelType, PackOpen, Scratch)

/// A game of meme cards against an opponent, in one of its settings.
constexpr bool IsCardRound(MiniGamePrefabType type) {
    switch (type) {
    case MiniGamePrefabType::CardGameRoom:
    case MiniGamePrefabType::CardGamePool:
    case MiniGamePrefabType::CardGameComedyClub:
    case MiniGamePrefabType::CardGamePark:
    case MiniGamePrefabType::CardGameParty: return true;
    default: return false;
    }
}

constexpr bool IsBonusGame(MiniGamePrefabType type) {
    return type == MiniGamePrefabType::CardScratchGame || type == MiniGamePrefabType::PackSelectionGame;
}

} // namespace Jestrum
