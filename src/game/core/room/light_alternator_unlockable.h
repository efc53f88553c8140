#pragma once

#include "game/core/room/bulb_alternator.h"

namespace Jestrum {

/// The blinking bulbs of a room object.
class LightAlternatorUnlockable : public BulbAlternator {
public:
    Engine::Color firstBulbColor;
    Engine::Color secondBulbColor;
    int firstBulbIndex = 5;
    int secondBulbIndex = 6;

private:
    std::array<Bulb, 2> Bulbs() const override {
        return {Bulb{firstBulbIndex, firstBulbColor}, Bulb{secondBulbIndex, secondBulbColor}};
    }
};

} // namespace Jestrum
