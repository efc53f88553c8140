#pragma once

#include "game/core/data/global_save_data.h"
#include "game/core/levels/level_types.h"

namespace Jestrum::UI {

/// The term that heads a result: after a game against an opponent it names the winner, as "Level completed" alone
/// would not; after any other level it says how the level went.
inline const char* VerdictTerm(bool isWin) {
    if (IsCardRound(GlobalSaveData::LastGameType)) {
        return isWin ? "Result/YouWin" : "Result/YouLose";
    }
    return isWin ? "Result/Completed" : "Result/Failed";
}

} // namespace Jestrum::UI
