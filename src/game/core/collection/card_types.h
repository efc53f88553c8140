#pragma once

#include "utilities/engine_serialized_dictionary.h"

#include <boost/describe/enum.hpp>

namespace Jestrum {

/// No card is a `Surprise`: that names the store's surprise pack.
enum class Rarity { Common, Rare, Epic, Surprise };
BOOST_DESCRIBE_ENUM(Rarity, Common, Rare, Epic, Surprise)

/// The moods that cards express and questions call for.
enum class CardType { Happy, Depressed, Shy, Cringe, Anxious, Shocked, Angry };
BOOST_DESCRIBE_ENUM(CardType, Happy, Depressed, Shy, Cringe, Anxious, Shocked, Angry)

/// A weight for each mood that applies.
using CardTypeLookUp = Korvath::Utilities::EngineSerializedDictionary<CardType, int>;

} // namespace Jestrum
