#pragma once

#include "sdk/core/ventrix/event_enums.h"

namespace Tovarin::Ventrix::Events::JSONConverters {

/// How the service spells an enumeration: one word for each value, from 0 upwards.
struct Spelling {
    const char* typeName;
    std::span<const std::string_view> words;
};

Spelling SpellingOf(Sdk::MarketName);
Spelling SpellingOf(Sdk::GameType);
Spelling SpellingOf(Sdk::AdType);
Spelling SpellingOf(Sdk::ATTStatus);
Spelling SpellingOf(Sdk::DiffType);
Spelling SpellingOf(Sdk::ProgressType);
Spelling SpellingOf(Sdk::UpgradeType);
Spelling SpellingOf(Sdk::NetworkReachability);

} // namespace Tovarin::Ventrix::Events::JSONConverters
