#pragma once

#include <string>

namespace Jestrum {
class ReplayOfferUI;
}

namespace Jestrum::Scenes {

/// Lays the offer out on its object, which fills a screen, and wires its buttons. The ribbon that says what is on
/// offer hangs `ribbonHeight` above the middle.
void DressReplayOffer(ReplayOfferUI& offer, const std::string& prizeTerm, const std::string& acceptTerm,
                      float ribbonHeight);

} // namespace Jestrum::Scenes
