#pragma once

#include "game/core/room/bulb_alternator.h"

namespace Jestrum::PackSelectionGame {

/// The blue and red bulbs of the pack booth.
class LightAlternator : public BulbAlternator {
public:
    static constexpr int BlueMaterialIndex = 5;
    static constexpr int RedMaterialIndex = 6;

    Engine::Color blueFadedColor;
    Engine::Color redFadedColor;

private:
    std::array<Bulb, 2> Bulbs() const override {
        return {Bulb{BlueMaterialIndex, blueFadedColor}, Bulb{RedMaterialIndex, redFadedColor}};
    }
};

} // namespace Jestrum::PackSelectionGame
