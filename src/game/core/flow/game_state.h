#pragma once

#include <boost/describe/enum.hpp>

namespace Jestrum {

/// Each state has one screen of its own; `None` has none.
enum class GameState {
    None,
    Loading,
    Menu,
    MainGameplay,
    CardsEarned,
    FinishSuccess,
    FinishRewarded,
    FinishNewCards,
    FinishFail,
    LeaderBoardTime,
    WheelOfFortune,
};
BOOST_DESCRIBE_ENUM(GameState, None, Loading, Menu, MainGameplay, CardsEarned, FinishSuccess, FinishRewarded,
                    FinishNewCards, FinishFail, LeaderBoardTime, WheelOfFortune)

} // namespace Jestrum
