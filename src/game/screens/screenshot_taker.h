#pragma once

#include <boost/describe/class.hpp>

#include <vector>

namespace Jestrum {

/// The sizes at which pictures for a store page are wanted. It is data for tools; the game never reads it.
struct ScreenshotTaker {
    struct Resolution {
        int width = 0;
        int height = 0;
        /// How many have been taken.
        int take = 0;
    };

    std::vector<Resolution> resolutions;
};
BOOST_DESCRIBE_STRUCT(ScreenshotTaker::Resolution, (), (width, height, take))
BOOST_DESCRIBE_STRUCT(ScreenshotTaker, (), (resolutions))

} // namespace Jestrum
