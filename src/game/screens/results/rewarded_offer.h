#pragma once

#include <functional>
#include <string>

namespace Jestrum::UI {

/// An offer of a rewarded ad that a screen makes on somebody else's behalf.
struct RewardedOffer {
    std::function<void(bool wasWatched)> callBack;
    std::string origin;
    std::string panelName;

    /// Tells whoever made the offer, once. They may make the next offer from inside the call.
    void Answer(bool wasWatched) {
        if (const auto answer = std::exchange(callBack, nullptr)) {
            answer(wasWatched);
        }
    }
};

} // namespace Jestrum::UI
