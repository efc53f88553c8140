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

constexpr bool IsBonusGame(MiniGamePrefabType type) {
    return type == MiniGamePrefabType::CardScratchGame || type == MiniGamePrefabType::PackSelectionGame;
}

} // namespace Jestrum
