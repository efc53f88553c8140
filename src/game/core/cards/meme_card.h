#pragma once

#include "game/core/cards/card.h"

namespace Jestrum {

/// A card on the table: in a deck, in a hand or played.
class MemeCard : public Card {};

} // namespace Jestrum
